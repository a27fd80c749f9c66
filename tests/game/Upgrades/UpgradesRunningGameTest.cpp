/*
 * Plays the upgrade features in the running main scene, from the start screen on, with presses
 * going through the UI driver as a finger's would. The tests check the layout of the upgrade
 * buttons, a fuel purchase carried into the next run, and earnings offered after a long pause.
 * Bank, upgrades and fuel are reached through their singletons, so each test loads to the start
 * screen before it reads them. State that changes over time is awaited with StepUntil under a
 * frame limit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/Upgrades/OfflineEarningsManager.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

using GameManagerTest::MainSceneRig;
using PressResult = Platform::UiDriver::PressResult;
using QVGameplay::OfflineEarningsPopUp;
using QVGameplay::SimpleBank;
using QVGameplay::UpgradeManager;

constexpr const char* FUEL_BUTTON = "UpgradeButton_fuel";
const std::vector<std::string> UPGRADE_BUTTONS{"UpgradeButton_engine", FUEL_BUTTON, "UpgradeButton_offline_earnings"};
// What else the start screen offers a finger; the cross-promotion widget keeps its place while it
// has no advert to show.
const std::vector<std::string> OTHER_START_BUTTONS{"PlayButton", "CustomiseButton"};
constexpr const char* AMBIENT_WIDGET = "CrossPromotionAmbient";
// 300 frames, the upper limit for each wait below; a condition not met by then fails the test
// instead of hanging it.
constexpr int POPUP_FRAMES = 60 * 5;

// Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x = 100
// and another starting at 100 are clear of each other.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b)
{
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

class UpgradesRunningGameTest : public ::testing::Test
{
protected:
    // A stage after the first-time one, so the run waits on the start screen.
    MainSceneRig m_rig{{.level = 0, .stage = 1}};

    // Returns a new driver on each call; all of them act on the rig's one application.
    Platform::UiDriver Driver() { return Platform::UiDriver(m_rig.App().App(), GameManagerTest::FRAME_SECONDS); }
    static SimpleBank& Bank() { return *SimpleBank::Instance(); }
    static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }

    bool Interactable(const std::string& name)
    {
        Platform::SceneObject* element = Driver().FindElement(name);
        const Platform::Button* button = element != nullptr ? element->GetComponent<Platform::Button>() : nullptr;
        // An element that is not found, or has no Button, counts as not interactable, so waiting
        // on a button that does not exist yet is fine.
        return button != nullptr && button->Interactable();
    }

    Platform::Rect RectOf(const std::string& name)
    {
        Platform::SceneObject* element =
            name == AMBIENT_WIDGET ? Platform::SceneObject::Find(name) : Driver().FindElement(name);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and an empty rectangle returned, so the calling test goes on without touching a
        // null pointer.
        EXPECT_NE(element, nullptr) << name;
        return element != nullptr ? Platform::RectangleTransform::Ensure(*element).WorldRect() : Platform::Rect{};
    }
};

TEST_F(UpgradesRunningGameTest, TheStartScreenShowsOneButtonPerUpgradeClearOfTheOtherButtons)
{
    m_rig.LoadToStartScreen();
    EXPECT_EQ(Upgrades().GetIndex(ProjectUpgradeManager::ENGINE_UPGRADE), 0);
    EXPECT_EQ(Upgrades().GetIndex(ProjectUpgradeManager::FUEL_UPGRADE), 1);
    EXPECT_EQ(Upgrades().GetIndex(ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE), 2);

    Platform::UiDriver driver = Driver();
    std::vector<std::string> everything = UPGRADE_BUTTONS;
    everything.insert(everything.end(), OTHER_START_BUTTONS.begin(), OTHER_START_BUTTONS.end());
    everything.emplace_back(AMBIENT_WIDGET);
    for (const std::string& name : UPGRADE_BUTTONS)
    {
        Platform::SceneObject* button = driver.FindElement(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->IsActiveInHierarchy()) << name;
        const std::optional<glm::vec2> centre = driver.ScreenCentre(name);
        ASSERT_TRUE(centre.has_value()) << name;
        // Nothing drawn over it takes the finger meant for it.
        Platform::SceneObject* hit = driver.TargetAt(*centre);
        ASSERT_NE(hit, nullptr) << name;
        // The topmost object under the finger may be a child of the button, such as its label, so
        // the nearest Button up the hierarchy is compared and not the object itself.
        EXPECT_EQ(hit->GetComponentInParent<Platform::Button>(), button->GetComponent<Platform::Button>())
            << name << " is covered by " << hit->Name();
        const Platform::Rect rect = RectOf(name);
        EXPECT_GT(rect.width, 0.0f) << name;
        for (const std::string& other : everything)
        {
            // A rectangle with any area overlaps itself, so the button's own name is skipped.
            if (other != name)
            {
                EXPECT_FALSE(Overlap(rect, RectOf(other))) << name << " overlaps " << other;
            }
        }
    }
}

TEST_F(UpgradesRunningGameTest, BuyingAFuelLevelOnTheStartScreenFillsABiggerTankNextRun)
{
    m_rig.LoadToStartScreen();
    // Read before the purchase, as the base for the comparison after the next run has started.
    const float tankBefore = FuelSystem::Instance()->FuelValue();
    const std::int64_t price = Upgrades().GetCost(ProjectUpgradeManager::FUEL_UPGRADE);
    ASSERT_GT(price, 0);

    // Without the coins the press buys nothing.
    Bank().AddMoney(price - 1);
    // The step lets the button react to the new balance before its state is read.
    m_rig.Step();
    EXPECT_FALSE(Interactable(FUEL_BUTTON));
    Driver().PressByName(FUEL_BUTTON);
    EXPECT_EQ(Upgrades().GetLevel(ProjectUpgradeManager::FUEL_UPGRADE), 0);
    EXPECT_EQ(Bank().Money(), price - 1);

    // Brings the balance to exactly the price, so this also covers the limit case: having just
    // enough is sufficient and leaves 0.
    Bank().AddMoney(1);
    m_rig.Step();
    ASSERT_EQ(Driver().PressByName(FUEL_BUTTON), PressResult::Pressed);
    EXPECT_EQ(Upgrades().GetLevel(ProjectUpgradeManager::FUEL_UPGRADE), 1);
    EXPECT_EQ(Bank().Money(), 0);
    EXPECT_GT(Upgrades().GetCost(ProjectUpgradeManager::FUEL_UPGRADE), price) << "the next level costs more";

    ASSERT_EQ(Driver().PressByName("PlayButton"), PressResult::Pressed);
    // The new tank is read only once the countdown is over and the run has begun.
    ASSERT_TRUE(m_rig.StepUntil([&] { return m_rig.Events().countdownFinished > 0; }, POPUP_FRAMES));
    const std::shared_ptr<ProjectLevel> level = LevelManager::Instance()->CurrentLevel();
    ASSERT_TRUE(level != nullptr);
    // One level bought adds the current level's fuelPerLevel once.
    EXPECT_FLOAT_EQ(FuelSystem::Instance()->StartFuel(), tankBefore + level->fuelPerLevel);
    EXPECT_GT(FuelSystem::Instance()->StartFuel(), tankBefore);
}

TEST_F(UpgradesRunningGameTest, ResumingAfterTwoHoursAwayOffersTheOfflineEarningsAndCollectingPaysThem)
{
    m_rig.LoadToStartScreen();
    Platform::Application& app = m_rig.App().App();
    const std::int64_t before = Bank().Money();

    // A short pause offers nothing.
    app.SetPaused(true);
    app.SetPaused(false);
    m_rig.Step();
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());

    // The rig's clock stands still: two hours away is the pause stamp lying two hours back.
    const auto& device = app.Service<Platform::LocalNotifications>();
    // The short pause above may have left entries in the history, so the count below starts at
    // this position.
    const std::size_t scheduledBefore = device.History().size();
    app.SetPaused(true);
    // The pause also set the reminder for when the most that can be collected is reached.
    const std::string most = std::to_string(
        OfflineEarningsManager::MaxEarnings(2 * 60 * 60 * 1000,
                                            Upgrades().GetValue(ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE)));
    const auto reminders = std::count_if(device.History().begin() + static_cast<std::ptrdiff_t>(scheduledBefore),
                                         device.History().end(), [&](const auto& entry) {
                                             // Both parts must match: a delay of 7200 seconds and
                                             // a message naming the largest amount. One without
                                             // the other would be a different notification.
                                             return entry.def.delaySeconds == 2 * 60 * 60 &&
                                                    entry.def.message.find(most) != std::string::npos;
                                         });
    EXPECT_EQ(reminders, 1) << "reminder of " << most;
    const std::int32_t stamp = Quorvin::GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, 0);
    ASSERT_GT(stamp, 0) << "the pause stamps the time away";
    // The stamp is in seconds, so 7200 is taken off. This has to happen between pause and resume:
    // the pause writes the stamp and the resume measures from it.
    Quorvin::SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, stamp - 2 * 60 * 60);
    app.SetPaused(false);
    ASSERT_TRUE(m_rig.StepUntil([] { return OfflineEarningsPopUp::IsShowing(); }, POPUP_FRAMES));

    const float perMinute = Upgrades().GetValue(ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE);
    // Takes seconds, whereas MaxEarnings above takes milliseconds.
    const std::int64_t expected = OfflineEarningsPopUp::ComputeAmount(2 * 60 * 60, perMinute);
    ASSERT_GT(expected, 0);
    // The collect button waits a moment before it takes a press.
    ASSERT_TRUE(m_rig.StepUntil([&] { return Interactable("CollectButton"); }, POPUP_FRAMES));
    ASSERT_EQ(Driver().PressByName("CollectButton"), PressResult::Pressed);
    ASSERT_TRUE(m_rig.StepUntil([] { return !OfflineEarningsPopUp::IsShowing(); }, POPUP_FRAMES));
    EXPECT_EQ(Bank().Money(), before + expected);

    // Collected once: resuming at once offers nothing more.
    app.SetPaused(true);
    app.SetPaused(false);
    m_rig.Step();
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(Bank().Money(), before + expected);
}

}
