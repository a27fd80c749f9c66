/*
 * Ticks the fuel system by hand to check burning, running dry, refilling and the size of the tank.
 * Most tests share a fixture that steps one frame first, then send the countdown event to start
 * the run and use Burn and Coast to spend simulated time. The last test builds its own application
 * with save data, because the tank's size depends on saved upgrade levels.
 */
#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/ProjectLevel.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

// Seconds per tick, so 50 ticks make one second.
constexpr float DT = 0.02f;

class FuelSystemTest : public ::testing::Test
{
protected:
    FuelSystemTest() : m_fuel(*FuelSystem::Instance()) { m_app.Step(); }

    // Frames of driving with the finger held, under way, engine running.
    void Burn(int frames, float signedSpeed = 5.0f, bool accelerating = true)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The order is time step, finger held, under way, starter turning, accelerating,
            // signed speed.
            m_fuel.Tick({DT, true, true, false, accelerating, signedSpeed});
        }
    }
    // Frames of the finger lifted at a signed speed.
    void Coast(int frames, float signedSpeed)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_fuel.Tick({DT, false, true, false, false, signedSpeed});
        }
    }

    // Must stay declared before m_fuel: members are built in this order, and the application has
    // to exist when Instance() is called.
    TestSupport::TestApp m_app;
    FuelSystem& m_fuel;
};

TEST_F(FuelSystemTest, BurnsOnlyWhileHeldUnderWayAndWithTheStarterOff)
{
    const float full = ProjectLevel::DEFAULT_BASE_FUEL;
    EXPECT_FLOAT_EQ(m_fuel.FuelValue(), full);
    GameplayEvents::SendCountdownFinishedEvent();
    ASSERT_TRUE(m_fuel.Started());
    struct Case
    {
        const char* name;
        FuelSystem::TickInput input;
        bool burns;
    };
    // The burning case comes first, so the later ones also show that the continuous consumption
    // time drops back to 0 as soon as burning stops.
    for (const Case& c : {Case{"held under way", {DT, true, true, false, true, 5.0f}, true},
                          Case{"finger up", {DT, false, true, false, true, 5.0f}, false},
                          Case{"before the run", {DT, true, false, false, true, 5.0f}, false},
                          Case{"starter turning", {DT, true, true, true, true, 5.0f}, false}})
    {
        const float before = m_fuel.Fuel();
        m_fuel.Tick(c.input);
        EXPECT_EQ(m_fuel.Fuel() < before, c.burns) << c.name;
        EXPECT_EQ(m_fuel.IsConsumingFuel(), c.burns) << c.name;
        EXPECT_EQ(m_fuel.ContinuousConsumptionTime() > 0.0f, c.burns) << c.name;
    }
    m_fuel.SetEnableFuelConsumption(false);
    const float before = m_fuel.Fuel();
    Burn(5);
    EXPECT_EQ(m_fuel.Fuel(), before);
}

TEST_F(FuelSystemTest, AnEmptyTankAtRestShowsThePopUpOnceAfterThreeCumulativeSeconds)
{
    GameplayEvents::SendCountdownFinishedEvent();
    // Fuel burns at about one unit a second, so a tank of 19 takes 19 / 0.02 = 950 ticks. The two
    // extra ticks cover rounding.
    Burn(static_cast<int>(m_fuel.StartFuel() / DT) + 2);
    ASSERT_TRUE(m_fuel.OutOfFuel());
    EXPECT_LE(m_fuel.Fuel(), 0.0f);
    EXPECT_EQ(m_fuel.GetFuelDelta() > 0.0f, false) << "the throttle reads 0 now";

    Coast(100, 0.0f);  // 2 s at rest
    Coast(50, 4.0f);   // rolling: the timer keeps its value
    Coast(50, -2.0f);  // rolling backwards counts as rest: 1 s more
    // The timer stands at about 2 + 1 = 3 s, right at the limit, with the pop-up still to come.
    // The next 10 ticks add 0.2 s and carry it over.
    EXPECT_EQ(m_fuel.OutOfFuelPopUpsShown(), 0);
    Coast(10, 0.0f);
    EXPECT_EQ(m_fuel.OutOfFuelPopUpsShown(), 1);
    EXPECT_FALSE(m_fuel.Started());
    // Another 6 s at rest, twice the limit, to show that the pop-up does not repeat.
    Coast(300, 0.0f);
    EXPECT_EQ(m_fuel.OutOfFuelPopUpsShown(), 1);
}

TEST_F(FuelSystemTest, NoTimerWhileAnAdvertPlaysAndNoPopUpAfterACompletedStage)
{
    GameplayEvents::SendCountdownFinishedEvent();
    Burn(static_cast<int>(m_fuel.StartFuel() / DT) + 2);
    // A static flag that outlives the fixture, so it must be set back to false or later tests
    // would run with a stopped timer.
    FuelSystem::s_playingAd = true;
    Coast(300, 0.0f);
    EXPECT_EQ(m_fuel.DisplayPopupTimer(), 0.0f);
    FuelSystem::s_playingAd = false;

    GameplayEvents::SendStageCompleteEvent();
    // The advert is over and the tank still empty, so only the completed stage holds the pop-up
    // back here.
    Coast(300, 0.0f);
    EXPECT_EQ(m_fuel.OutOfFuelPopUpsShown(), 0);
}

TEST_F(FuelSystemTest, RefillsAddTheirShareOfTheFullTankUpToIt)
{
    GameplayEvents::SendCountdownFinishedEvent();
    const float full = m_fuel.StartFuel();
    Burn(static_cast<int>(full / DT) + 2);
    // Zero or slightly below, since the last burning tick can take more than was left. The refill
    // adds to this value, so half of a 19 tank gives 9.5 plus the overshoot.
    const float overshoot = m_fuel.Fuel();
    GameplayEvents::SendFuelRefilledEvent(0.5f);
    EXPECT_NEAR(m_fuel.Fuel(), 0.5f * full + overshoot, 1.0e-4f);
    EXPECT_FALSE(m_fuel.OutOfFuel());
    EXPECT_TRUE(m_fuel.Started());
    EXPECT_EQ(m_fuel.DisplayPopupTimer(), 0.0f);
    // Half a tank plus a whole one would be 1.5 tanks; the result is cut to one.
    GameplayEvents::SendFuelRefilledEvent(1.0f);
    EXPECT_FLOAT_EQ(m_fuel.Fuel(), full) << "never above the full tank";
    EXPECT_FLOAT_EQ(m_fuel.StartFuel(), full);
}

// The upgrade level and the level saved at the last completed level live in the game's save buckets:
// without them every saved read gives its default, which is why a bare application sees level 0.
TEST(FuelSystemUpgradeTest, TheTankGrowsByTheFuelUpgradesBoughtSinceTheLastCompletedLevel)
{
    struct Case
    {
        const char* name;
        int savedLevel;  // the "fuel" ladder's saved level when it is registered
        int boughtNow;   // levels bought through the manager afterwards
        int levelAtEndOfLevel;
        float full;
    };
    // Only the difference between the current level and the one at the last completed level
    // counts. 5 - 3 = 2 levels add 6 units, 19 + 6 = 25, whether they were saved or bought just
    // now. 4 - 4 = 0 adds nothing.
    for (const Case& c : {Case{"saved level 5, 3 at the last level", 5, 0, 3, 25.0f},
                          Case{"two bought since the last level", 3, 2, 3, 25.0f},
                          Case{"nothing since the last level", 4, 0, 4, 19.0f}, Case{"never upgraded", 0, 0, 0, 19.0f}})
    {
        TestSupport::TestApp app;
        auto saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        saveData->Initialise(Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>());
        QVCore::Zazoruze::InitialiseCoreZazoruze({saveData});
        // Both levels are written before the ladder is registered and before the fuel system is
        // first asked for, so that each finds them in place.
        Quorvin::SetInt(QVGameplay::UpgradeManager::UPGRADE_MANAGER_UPGRADE, c.savedLevel, FuelSystem::FUEL_UPGRADE);
        Quorvin::SetInt(BucketGameplay::FUEL_LEVEL_AT_EOL, c.levelAtEndOfLevel);

        QVGameplay::UpgradeManager& upgrades = *QVGameplay::UpgradeManager::Instance();
        ASSERT_TRUE(upgrades.Register(FuelSystem::FUEL_UPGRADE, QVGameplay::UpgradeData{}, 0)) << c.name;
        for (int i = 0; i < c.boughtNow; ++i)
        {
            upgrades.Upgrade(FuelSystem::FUEL_UPGRADE, false);
        }
        ASSERT_EQ(upgrades.GetLevel(FuelSystem::FUEL_UPGRADE), c.savedLevel + c.boughtNow) << c.name;

        FuelSystem& fuel = *FuelSystem::Instance();
        // The tank is filled on this frame, so it has to run before StartFuel is read.
        app.Step();
        EXPECT_FLOAT_EQ(fuel.FuelValue(), c.full) << c.name;
        EXPECT_FLOAT_EQ(fuel.StartFuel(), c.full) << c.name << ": the first frame fills the tank";
        GameplayEvents::SendCountdownFinishedEvent();
        EXPECT_FLOAT_EQ(fuel.Fuel(), c.full) << c.name;
    }
}

}
