/*
 * Checks level counting against a three-entry table, first on the bare component, then through the
 * manager's events and saved values, and last through the widget's labels and bar. XP enters by
 * GiveXP, the manager announces the result through static events, and the widget's bar catches up
 * over later frames. Every test builds its application first, because the components are created
 * inside it and are held here only by raw pointers.
 */
#include "gameplay/Experience/Experience.h"

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"

#include "gameplay/Experience/ExperienceManager.h"
#include "gameplay/Experience/ExperienceWidget.h"
#include "gameplay/ExtrasRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::ExpData;
using QVGameplay::Experience;
using QVGameplay::ExperienceManager;
using QVGameplay::ExperienceWidget;

// Levels count from 0, so three entries give levels 0 to 2. The first number is the XP that ends a
// level, the second the reward: leaving level 0 takes 100 XP, and arriving at level 1 pays 10, the
// reward of the entry reached.
std::shared_ptr<const ExpData> Table()
{
    auto data = std::make_shared<ExpData>();
    data->levelData = {{100, 5}, {250, 10}, {500, 20}};
    return data;
}

// In accumulative mode the thresholds are running totals. Otherwise the XP spent on a level is
// subtracted and the next level counts from 0.
Experience* MakeExperience(bool accumulative)
{
    auto* xp = Platform::SceneObject::Create("XP")->AddComponent<Experience>();
    xp->SetXPData(Table());
    xp->SetAccumulativeXP(accumulative);
    return xp;
}

struct LevelCase
{
    bool accumulative;
    std::vector<int> gifts;
    std::vector<bool> gained;
    int level;
    int xp;
    float normalised;
};

TEST(ExperienceTest, GainsAtMostOneLevelPerGiftInBothModes)
{
    // With 120 XP the accumulative count stands 20 into the 150 between 100 and 250, while the
    // other mode keeps 20 of 250. A gift of 1000 still gains one level and the share is capped at
    // 1; a following gift of 0 collects the next level from XP already held. Reaching a threshold
    // exactly is enough, as 99 + 1 and 249 + 1 show.
    const LevelCase cases[] = {
        {true, {120}, {true}, 1, 120, 20.0f / 150.0f},
        {false, {120}, {true}, 1, 20, 20.0f / 250.0f},
        {true, {1000}, {true}, 1, 1000, 1.0f},
        {false, {1000}, {true}, 1, 900, 1.0f},
        {true, {1000, 0}, {true, true}, 2, 1000, 1.0f},
        {true, {99, 1}, {false, true}, 1, 100, 0.0f},
        {false, {100, 249, 1}, {true, false, true}, 2, 0, 0.0f},
    };
    for (const LevelCase& c : cases)
    {
        TestSupport::TestApp app;
        Experience* xp = MakeExperience(c.accumulative);
        std::vector<bool> gained;
        for (int gift : c.gifts)
        {
            gained.push_back(xp->GiveXP(gift));
        }
        // Reads the first gift, so each case needs at least one.
        SCOPED_TRACE(testing::Message() << "accumulative " << c.accumulative << ", first gift " << c.gifts[0]);
        EXPECT_EQ(gained, c.gained);
        EXPECT_EQ(xp->Level(), c.level);
        EXPECT_EQ(xp->CurrentXP(), c.xp);
        EXPECT_NEAR(xp->CurrentXPNormalized(), c.normalised, 1e-6f);
    }
}

TEST(ExperienceTest, TheLastLevelIsTheTopAndRestoredLevelsStayInTheTable)
{
    for (bool accumulative : {true, false})
    {
        TestSupport::TestApp app;
        Experience* xp = MakeExperience(accumulative);
        // Both starts lie inside the last level: (400 - 250) / 250 = 0.6 when accumulative, 100 /
        // 500 = 0.2 otherwise.
        xp->Init(2, accumulative ? 400 : 100);
        EXPECT_GT(xp->CurrentXPNormalized(), 0.0f);
        EXPECT_LT(xp->CurrentXPNormalized(), 1.0f);
        EXPECT_FALSE(xp->GiveXP(5000)) << "no entry above the last";
        EXPECT_EQ(xp->Level(), 2);
        EXPECT_EQ(xp->CurrentXPNormalized(), 1.0f);
        EXPECT_EQ(xp->GetReward(xp->Level()), 20);

        // Levels outside the table are clamped to its ends, here 7 to 2 and -3 to 0.
        xp->Init(7, 0);
        EXPECT_EQ(xp->Level(), 2);
        xp->Init(-3, 0);
        EXPECT_EQ(xp->Level(), 0);
        EXPECT_EQ(xp->MaxLevel(), 3);
    }
}

TEST(ExperienceTest, WithoutATableNothingIsCounted)
{
    TestSupport::TestApp app;
    auto* xp = Platform::SceneObject::Create("XP")->AddComponent<Experience>();
    EXPECT_FALSE(xp->GiveXP(50));
    EXPECT_EQ(xp->Level(), 0);
    EXPECT_EQ(xp->GetReward(0), 0);
    // Without a table there is no threshold to measure against, so only the range is checked, not
    // an exact value.
    EXPECT_GE(xp->CurrentXPNormalized(), 0.0f);
    EXPECT_LE(xp->CurrentXPNormalized(), 1.0f);
}

// The handlers capture this, so an object must stay where it was built. The lists are declared
// before the connections and therefore exist by the time a handler can run. Create it before
// giving XP, or the earlier events are missed.
struct ExperienceEvents
{
    std::vector<float> progress;
    std::vector<std::pair<int, int>> levelUps;
    Platform::EventConnection xp = ExperienceManager::XPChanged.Connect([this](float v) { progress.push_back(v); });
    Platform::EventConnection level = ExperienceManager::LevelUp.Connect(
        [this](std::int32_t newLevel, std::int32_t reward) { levelUps.emplace_back(newLevel, reward); });
};

// The mode is left at its default, which the expected 20 / 150 and the saved total of 130 show to
// be accumulative.
ExperienceManager* MakeManager(bool save)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("ExperienceManager");
    object->AddComponent<Experience>()->SetXPData(Table());
    auto* manager = object->AddComponent<ExperienceManager>();
    manager->SetSaveBetweenBoots(save);
    return manager;
}

TEST(ExperienceManagerTest, AnnouncesProgressAndLevelUpsWithTheNewEntrysReward)
{
    GameplayTest::ExtrasRig rig;
    ExperienceManager* manager = MakeManager(false);
    ExperienceEvents events;
    // 50 of 100 gives 0.5; 70 more makes 120, which enters level 1 and leaves 20 of 150.
    manager->GiveXP(50);
    manager->GiveXP(70);
    EXPECT_EQ(events.levelUps, (std::vector<std::pair<int, int>>{{1, 10}}));
    ASSERT_EQ(events.progress.size(), 2u);
    EXPECT_NEAR(events.progress[0], 0.5f, 1e-6f);
    EXPECT_NEAR(events.progress[1], 20.0f / 150.0f, 1e-6f);
    EXPECT_EQ(Quorvin::GetInt(ExperienceManager::CURRENT_XP, -1), -1) << "nothing saved unless asked";
}

TEST(ExperienceManagerTest, SavedLevelAndXPSurviveARestartOnlyWhenAsked)
{
    GameplayTest::ExtrasRig rig;
    MakeManager(true)->GiveXP(130);
    EXPECT_EQ(Quorvin::GetInt(ExperienceManager::CURRENT_LEVEL, -1), 1);
    EXPECT_EQ(Quorvin::GetInt(ExperienceManager::CURRENT_XP, -1), 130);

    rig.Restart();
    ExperienceManager* restored = MakeManager(true);
    EXPECT_EQ(restored->Level(), 1);
    EXPECT_EQ(restored->CurrentXP(), 130);

    rig.Restart();
    EXPECT_EQ(MakeManager(false)->Level(), 0);
}

struct WidgetRig
{
    // Declared first, so that the application is running when the initialisers below create scene
    // objects.
    GameplayTest::ExtrasRig rig;
    ExperienceManager* manager = MakeManager(false);
    Platform::TextLabel* level = Platform::SceneObject::Create("Level")->AddComponent<Platform::TextLabel>();
    Platform::TextLabel* next = Platform::SceneObject::Create("Next")->AddComponent<Platform::TextLabel>();
    Platform::Image* bar = Platform::SceneObject::Create("Bar")->AddComponent<Platform::Image>();
    ExperienceWidget* widget = nullptr;

    WidgetRig()
    {
        widget = Platform::SceneObject::Create("Widget")->AddComponent<ExperienceWidget>();
        widget->SetLevelText(level);
        widget->SetNextLevelText(next);
        widget->SetProgressImage(bar);
        widget->SetPrefix("Lv");
        widget->SetSuffix("!");
        rig.Step();
    }

    // One bar step: the widget waits 0.03 s of scaled time between steps.
    void Tick() { rig.Step(1, 0.03); }
};

TEST(ExperienceWidgetTest, BarEasesUpByAQuarterOfTheGapAndNeverLessThanTheStep)
{
    WidgetRig w;
    // Labels show the level plus one, so level 0 reads 1 and the level after it 2.
    EXPECT_EQ(w.level->GetText(), "Lv 1 !");
    EXPECT_EQ(w.next->GetText(), "Lv 2 !");
    EXPECT_EQ(w.bar->FillAmount(), 0.0f);

    w.manager->GiveXP(80);
    EXPECT_EQ(w.bar->FillAmount(), 0.0f) << "an animated change starts from the old value";
    // Each step adds a quarter of what is left to 0.8: 0.2, then 0.6 / 4 = 0.15, 0.45 / 4 = 0.1125
    // and 0.3375 / 4 = 0.084375.
    const float expected[] = {0.2f, 0.35f, 0.4625f, 0.546875f};
    for (float fill : expected)
    {
        w.Tick();
        EXPECT_NEAR(w.bar->FillAmount(), fill, 1e-5f);
    }
    for (int i = 0; i < 40; ++i)
    {
        w.Tick();
    }
    EXPECT_NEAR(w.bar->FillAmount(), 0.8f, 1e-6f);

    // A small rise moves by the smallest step rather than by a quarter of the gap.
    w.widget->SetValue(0.85f, true);
    // A quarter of the 0.05 gap would be 0.0125, below the smallest step of 0.02, so the bar goes
    // from 0.8 to 0.82.
    w.Tick();
    EXPECT_NEAR(w.bar->FillAmount(), 0.82f, 1e-5f);
}

TEST(ExperienceWidgetTest, ALevelUpRelabelsAndTheFallingBarSnaps)
{
    WidgetRig w;
    w.manager->GiveXP(90);
    for (int i = 0; i < 40; ++i)
    {
        w.Tick();
    }
    // 90 + 25 = 115 enters level 1, so the target falls from 0.9 to 15 / 150 = 0.1, and one step
    // takes the bar all the way down.
    w.manager->GiveXP(25);
    EXPECT_EQ(w.level->GetText(), "Lv 2 !");
    EXPECT_EQ(w.next->GetText(), "Lv 3 !");
    w.Tick();
    EXPECT_NEAR(w.bar->FillAmount(), 15.0f / 150.0f, 1e-6f);
    EXPECT_NEAR(w.widget->ShownValue(), w.widget->TargetValue(), 1e-6f);
}

}
