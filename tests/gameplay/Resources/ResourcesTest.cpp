/*
 * Exercises named resource counters, the stepwise roll of a displayed number and the widget that
 * joins the two. ResourcesManager stores a changed value first and then fires
 * ResourceValueChanged; ChangeRecorder reads the store inside the event to prove that order. A
 * resource must be registered before it can be changed or spent, and again after a restart before
 * its saved value can be read. The widget listens for one resource and moves its label towards the
 * new value over several steps.
 */
#include "gameplay/Resources/ResourcesManager.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/ExtrasRig.h"
#include "gameplay/Resources/ResourcesWidget.h"
#include "gameplay/Utils/PreferenceStoreExtension.h"
#include "gameplay/Widgets/CounterWidget.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::ResourcesManager;
using QVGameplay::ResourcesWidget;

struct ChangeRecorder
{
    // Each change with the stored value seen by the listener, which must already be the new one.
    std::vector<std::pair<std::string, std::int64_t>> told;
    std::vector<std::int64_t> storedWhenTold;
    Platform::EventConnection connection =
        ResourcesManager::ResourceValueChanged.Connect([this](const std::string& resource, std::int64_t value) {
            told.emplace_back(resource, value);
            // The fallback of -1 tells a key that was never written from a stored 0.
            storedWhenTold.push_back(
                QVGameplay::PreferenceStoreExtension::GetLong(ResourcesManager::PreferenceKey(resource), -1));
        });
};

TEST(ResourcesManagerTest, CountersStartAtZeroAndSurviveARestart)
{
    GameplayTest::ExtrasRig rig;
    ChangeRecorder recorder;
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("gems");
    manager.RegisterResource("gems");
    EXPECT_EQ(recorder.told, (std::vector<std::pair<std::string, std::int64_t>>{{"gems", 0}}))
        << "a second registration changes nothing";

    manager.Add("gems", 40);
    manager.Add("gems", -15);
    manager.OverrideValue("gems", 5000000000);
    // The first entry is -1 because registering announces 0 without storing it. Then 40 less 15
    // leaves 25, and the last value is too large for 32 bits.
    EXPECT_EQ(recorder.storedWhenTold, (std::vector<std::int64_t>{-1, 40, 25, 5000000000}))
        << "the store is written before the event";

    rig.Restart();
    ResourcesManager& restarted = *ResourcesManager::Instance();
    EXPECT_EQ(restarted.GetResource("gems"), 0) << "unregistered ids read 0";
    // Registration is what loads the saved value; until then the id reads 0.
    restarted.RegisterResource("gems");
    EXPECT_EQ(restarted.GetResource("gems"), 5000000000);
}

TEST(ResourcesManagerTest, PurchasesSpendOnlyWhatIsThere)
{
    GameplayTest::ExtrasRig rig;
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("energy");
    manager.Add("energy", 30);

    // A price one above the balance is refused and takes nothing, while a price equal to the
    // balance is allowed and leaves 0.
    EXPECT_FALSE(manager.Purchase("energy", 31));
    EXPECT_EQ(manager.GetResource("energy"), 30);
    EXPECT_TRUE(manager.Purchase("energy", 12));
    EXPECT_EQ(manager.GetResource("energy"), 18);
    EXPECT_TRUE(manager.CanAfford("energy", 18));
    EXPECT_FALSE(manager.CanAfford("energy", 19));
    EXPECT_TRUE(manager.Purchase("energy", 18));
    EXPECT_EQ(manager.GetResource("energy"), 0);

    // Even a price of 0 fails for an unregistered id, and Add does not register it on the way.
    EXPECT_FALSE(manager.Purchase("unknown", 0)) << "nothing is spent from an unregistered id";
    manager.Add("unknown", 5);
    EXPECT_FALSE(manager.IsRegistered("unknown"));

    // One below the maximum plus 10 would overflow, so the sum stops at the maximum.
    manager.OverrideValue("energy", std::numeric_limits<std::int64_t>::max() - 1);
    manager.Add("energy", 10);
    EXPECT_EQ(manager.GetResource("energy"), std::numeric_limits<std::int64_t>::max());
}

TEST(CounterRollTest, StepsAQuarterOfTheGapAndEndsExactlyOnTheTarget)
{
    struct Case
    {
        std::int64_t from;
        std::int64_t to;
        std::int32_t speed;
        std::vector<std::int64_t> firstSteps;
        std::int64_t lastStep;
    };
    // Each step is the remaining gap divided by the speed, rounded towards zero but at least 1.
    // From 1000 to 1100 the gaps 100, 75, 57 and 43 give 25, 18, 14 and 10. A speed of 0 takes the
    // whole gap in one step.
    const Case cases[] = {
        {1000, 1100, 4, {25, 18, 14, 10, 8, 6}, 1},
        {1100, 1000, 4, {-25, -18, -14, -10}, -1},
        {0, 3, 4, {1, 1, 1}, 1},
        {0, 10, 0, {10}, 10},
        {5, 5, 4, {}, 0},
    };
    for (const Case& c : cases)
    {
        std::int64_t shown = c.from;
        std::vector<std::int64_t> steps;
        // The guard ends a roll that never arrives, and the check on the final value then fails
        // instead of the test hanging.
        for (int guard = 0; shown != c.to && guard < 1000; ++guard)
        {
            const std::int64_t next = QVGameplay::RollTowards(shown, c.to, c.speed);
            steps.push_back(next - shown);
            shown = next;
        }
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(shown, c.to);
        // Must hold before the next line, which takes that many elements from the front of the
        // vector.
        ASSERT_GE(steps.size(), c.firstSteps.size());
        EXPECT_EQ(std::vector<std::int64_t>(steps.begin(), steps.begin() + c.firstSteps.size()), c.firstSteps);
        EXPECT_EQ(steps.empty() ? 0 : steps.back(), c.lastStep);
    }
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(QVGameplay::RollTowards(LOWEST, HIGHEST, 1), HIGHEST) << "a gap wider than 64 bits";
    // The gap is 2^64 - 1. Half of it, rounded down, is 2^63 - 1, which taken from the highest
    // value leaves exactly 0.
    EXPECT_EQ(QVGameplay::RollTowards(HIGHEST, LOWEST, 2), 0);
    EXPECT_EQ(QVGameplay::FormatGroupedCount(1234567), "1,234,567");
    EXPECT_EQ(QVGameplay::FormatGroupedCount(-1000), "-1,000");
}

TEST(ResourcesWidgetTest, RollsTheNamedResourceWithSeparatorsAndHaptics)
{
    GameplayTest::ExtrasRig rig;
    rig.StartHaptics();
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("coins");
    manager.RegisterResource("gems");
    // Set before the widget exists, so its first step shows 1,000 at once instead of rolling up to
    // it.
    manager.OverrideValue("coins", 1000);

    auto* label = Platform::SceneObject::Create("Label")->AddComponent<Platform::TextLabel>();
    auto* widget = Platform::SceneObject::Create("Widget")->AddComponent<ResourcesWidget>();
    widget->SetResource("coins");
    widget->SetLabel(label);
    widget->SetPrefix("x");
    widget->SetHaptics(true, 0.06f);
    rig.Step(1, 0.03);
    EXPECT_EQ(label->GetText(), "x1,000");

    manager.Add("gems", 7);
    EXPECT_EQ(label->GetText(), "x1,000") << "another resource";
    const std::size_t pulsesBefore = rig.Pulses();
    manager.Add("coins", 100);
    const std::vector<std::string> seen = rig.WatchLabel(*label, 60, 0.03);
    ASSERT_GE(seen.size(), 6u);
    // These are the same steps as in the roll test: 25, 18, 14, 10 and 8 from 1,000.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"x1,000", "x1,025", "x1,043", "x1,057", "x1,067", "x1,075"}));
    EXPECT_EQ(seen.back(), "x1,100");
    // The first text seen is the starting value, so there is one roll step fewer than texts. At
    // 0.03 s a step, a pulse every 0.06 s falls on every second one.
    const std::size_t rollSteps = seen.size() - 1;
    EXPECT_NEAR(static_cast<double>(rig.Pulses() - pulsesBefore), rollSteps / 2.0, 1.0)
        << "one pulse per 0.06 s of rolling";

    manager.OverrideValue("coins", 1234567);
    // Passing false skips the roll, so the label is right without another step.
    widget->SetValue(1234567, false);
    EXPECT_EQ(label->GetText(), "x1,234,567");
}

}
