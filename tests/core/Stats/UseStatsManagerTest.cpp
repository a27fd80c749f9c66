/*
 * Checks the use statistics over the life of an installation: first start, restarts, a changed
 * version, sessions, plays and a run with nothing registered in the hub. The tests signal pause
 * and resume, move the rig's clock by hand and then read the getters or the raw saved values. Time
 * passes only when a test advances it, so expected lengths are exact. A restart replaces the
 * manager, so it has to be fetched from the rig again afterwards.
 */
#include "core/Events/CoreEvents.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Utils/Application.h"

#include "core/Stats/FrameworkRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Keys = QVCore::SaveData::BucketUseStats;
using QVCore::Stats::UseStatsManager;
using ServicesTest::FrameworkRig;

const std::string RUNNING_VERSION = QVCore::Utils::Application::GetApplicationVersion();
// Must differ from the running version, or the version-change test would see an ordinary restart.
constexpr const char* OLDER_VERSION = "1.0.0.1000";

class UseStatsManagerTest : public ::testing::Test
{
protected:
    std::string SavedText(std::string_view key)
    {
        // GetString returns an optional, and one without a value becomes a readable text, so the
        // comparison fails with a clear message.
        return m_rig.SaveData().GetString(key, {}, std::string()).value_or("<null>");
    }

    // One foreground session of the given length, then back to the background.
    void Session(std::int64_t lengthMs)
    {
        // The resume comes first because it counts the session and sets its start; the pause then
        // adds the length to the accumulated time.
        m_rig.UseStats().DoOnApplicationPause(false);
        m_rig.Advance(lengthMs);
        m_rig.UseStats().DoOnApplicationPause(true);
    }

    FrameworkRig m_rig;
};

TEST_F(UseStatsManagerTest, FirstStartEverSetsInstallTimeAndVersionsAndCountsTheBootForNoVersion)
{
    const UseStatsManager& stats = m_rig.UseStats();
    EXPECT_EQ(stats.GetInstallTime(), FrameworkRig::START_MS);
    EXPECT_EQ(stats.GetNumberOfBoots(), 1);
    // The boot that first sees a version is not counted for it, so on a fresh install this counter
    // runs one behind the total.
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats.GetNumberOfSessions(), 0);
    EXPECT_EQ(SavedText(Keys::CURRENT_INSTALL_VERSION), RUNNING_VERSION);
    EXPECT_EQ(SavedText(Keys::ORIGINAL_INSTALL_VERSION), RUNNING_VERSION);
    EXPECT_FALSE(stats.GetHasBeenUpdated());
}

TEST_F(UseStatsManagerTest, RestartWithTheSameVersionGrowsBothBootCountersAndLeavesTheRestAlone)
{
    Session(2000);
    Session(3000);
    m_rig.Advance(60000);
    m_rig.Restart();

    const UseStatsManager& stats = m_rig.UseStats();
    EXPECT_EQ(stats.GetNumberOfBoots(), 2);
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(stats.GetNumberOfSessions(), 2);
    // Sessions have no such offset: both sessions of the very first boot already count for the
    // version.
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 2);
    EXPECT_EQ(stats.GetInstallTime(), FrameworkRig::START_MS);
    // The clock has moved by 2000 + 3000 + 60000, so this is 65000 ms, measured from the first
    // start and not from the restart.
    EXPECT_EQ(stats.GetTimeSinceInstallTime(), m_rig.Now() - FrameworkRig::START_MS);
    EXPECT_FALSE(stats.GetHasBeenUpdated());

    m_rig.Restart();
    EXPECT_EQ(m_rig.UseStats().GetNumberOfBoots(), 3);
    EXPECT_EQ(m_rig.UseStats().GetNumberOfBootsThisVersion(), 2);
}

TEST_F(UseStatsManagerTest, VersionChangeResetsThisVersionCountersAndKeepsTheOriginalVersion)
{
    // The state an older build leaves behind.
    m_rig.SaveData().SetString(Keys::CURRENT_INSTALL_VERSION, {}, OLDER_VERSION);
    m_rig.SaveData().SetString(Keys::ORIGINAL_INSTALL_VERSION, {}, OLDER_VERSION);
    m_rig.SaveData().SetInt(Keys::BOOT_COUNT, {}, 5);
    m_rig.SaveData().SetInt(Keys::BOOT_COUNT_THIS_VERSION, {}, 4);
    m_rig.SaveData().SetInt(Keys::SESSION_COUNT, {}, 9);
    m_rig.SaveData().SetInt(Keys::SESSION_COUNT_THIS_VERSION, {}, 8);
    // Restart saves the seeded values first, so the new manager finds an old version next to
    // counters that are already running.
    m_rig.Restart();

    const UseStatsManager& stats = m_rig.UseStats();
    EXPECT_EQ(stats.GetNumberOfBoots(), 6);
    // The total goes on from 5 to 6, while this count drops from 4 to 0, since this is the boot
    // that found the new version.
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats.GetNumberOfSessions(), 9);
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(SavedText(Keys::CURRENT_INSTALL_VERSION), RUNNING_VERSION);
    EXPECT_EQ(SavedText(Keys::ORIGINAL_INSTALL_VERSION), OLDER_VERSION);
    EXPECT_TRUE(stats.GetHasBeenUpdated());

    m_rig.Restart();
    EXPECT_EQ(m_rig.UseStats().GetNumberOfBootsThisVersion(), 1);
    // The flag is not limited to the boot that found the change; it still holds on the next boot
    // of the same version.
    EXPECT_TRUE(m_rig.UseStats().GetHasBeenUpdated());
}

TEST_F(UseStatsManagerTest, ResumeCountsASessionAndStartsItNow)
{
    m_rig.Advance(10000);
    m_rig.UseStats().DoOnApplicationPause(true);
    m_rig.Advance(30000);
    m_rig.UseStats().DoOnApplicationPause(false);

    EXPECT_EQ(m_rig.UseStats().GetNumberOfSessions(), 1);
    EXPECT_EQ(m_rig.UseStats().GetNumberOfSessionsThisVersion(), 1);
    // The resume comes 40000 ms after the start, and neither the 10 seconds before the pause nor
    // the 30 seconds in the background belong to the new session.
    EXPECT_EQ(m_rig.UseStats().GetSessionStartTime(), m_rig.Now());
    m_rig.Advance(250);
    EXPECT_EQ(m_rig.UseStats().GetTimeSinceSessionStartTime(), 250);
}

TEST_F(UseStatsManagerTest, PauseStoresTheFinishTimeAndAccumulatedTimeHoweverShortTheSession)
{
    m_rig.UseStats().DoOnApplicationPause(false);
    m_rig.Advance(800);
    const std::int64_t pausedAt = m_rig.Now();
    m_rig.UseStats().DoOnApplicationPause(true);

    EXPECT_EQ(m_rig.UseStats().GetLastSessionFinishedTimeStamp(), pausedAt);
    // The default of -1 keeps a missing entry from passing as a sum. At 800 ms the session is too
    // short to be reported, yet its time is still stored.
    EXPECT_EQ(m_rig.SaveData().GetLong(Keys::ACCUMULATIVE_SESSION_TIME, {}, -1), 800);
}

TEST_F(UseStatsManagerTest, OnlySessionsLongerThanOneSecondAreReported)
{
    struct Case
    {
        std::int64_t lengthMs;
        bool reported;
    };
    // The limit itself is excluded: 1000 ms gives no event and 1001 ms does.
    const Case cases[] = {{800, false}, {1000, false}, {1001, true}, {5000, true}};
    for (const Case& c : cases)
    {
        // The end time is passed in as an argument, so the clock stays put and the cases all
        // measure from the same session start.
        const std::int64_t start = m_rig.UseStats().GetSessionStartTime();
        EXPECT_EQ(m_rig.UseStats().MakeSessionLengthEvent(start + c.lengthMs).has_value(), c.reported)
            << c.lengthMs << " ms";
    }
}

TEST_F(UseStatsManagerTest, SessionLengthEventCarriesItsParametersInOrder)
{
    m_rig.UseStats().DoOnApplicationPause(false);
    const std::int64_t start = m_rig.Now();
    const std::optional<std::vector<UseStatsManager::EventParam>> event =
        m_rig.UseStats().MakeSessionLengthEvent(start + 4321);
    ASSERT_TRUE(event.has_value());

    // No framework canvas is registered, so neither a pop-up nor a screen is named.
    ASSERT_EQ(event->size(), 4u);
    EXPECT_EQ((*event)[0].name, "start_time");
    EXPECT_EQ((*event)[0].value, Dynamic(start));
    EXPECT_EQ((*event)[1].name, "end_time");
    EXPECT_EQ((*event)[1].value, Dynamic(start + 4321));
    EXPECT_EQ((*event)[2].name, "session_length");
    EXPECT_EQ((*event)[2].value, Dynamic(std::int64_t{4321}));
    // Checks the held type as well as the value, so the length has to stay a 64-bit integer.
    EXPECT_TRUE((*event)[2].value.IsInt64());
    EXPECT_EQ((*event)[3].name, "ad_showing");
    EXPECT_EQ((*event)[3].value, Dynamic(false));
}

TEST_F(UseStatsManagerTest, AccumulatedTimeSumsEachFinishedSessionOnceAndSurvivesARestart)
{
    Session(5000);
    m_rig.Advance(20000);
    Session(7000);

    // The 20 seconds in the background are left out: 5000 + 7000 = 12000.
    EXPECT_EQ(m_rig.SaveData().GetLong(Keys::ACCUMULATIVE_SESSION_TIME, {}, -1), 12000);
    // In the background no session runs, so reading does not count the last one again.
    m_rig.Advance(3000);
    EXPECT_EQ(m_rig.UseStats().GetAccumulativeSessionTime(), 12000);
    EXPECT_EQ(m_rig.UseStats().GetAccumulativeSessionTimeSeconds(), 12);

    m_rig.UseStats().DoOnApplicationPause(false);
    m_rig.Advance(1500);
    // While a session runs, the getter adds its elapsed time to the stored sum: 12000 + 1500.
    EXPECT_EQ(m_rig.UseStats().GetAccumulativeSessionTime(), 13500);
    // Seconds are cut, not rounded: 13500 ms gives 13.
    EXPECT_EQ(m_rig.UseStats().GetAccumulativeSessionTimeSeconds(), 13);

    m_rig.Restart();
    m_rig.Advance(400);
    // The restart came without a pause, so the 1500 ms of the running session were never stored.
    // The new boot begins at 12000 and adds its own 400 ms, because a session runs from start-up
    // even before a resume.
    EXPECT_EQ(m_rig.UseStats().GetAccumulativeSessionTime(), 12400);
}

TEST_F(UseStatsManagerTest, PlaysCountForThisBootAndInTotalAndRaiseTheEvent)
{
    int raised = 0;
    // The event is static and the handler refers to a local variable, so it must be removed before
    // the test returns. `this` is the key that Remove uses to find it.
    QVCore::Events::CoreEvents::newPlayRecorded.Add(this, [&raised] { ++raised; });
    m_rig.UseStats().RecordANewPlay();
    m_rig.UseStats().RecordANewPlay();
    QVCore::Events::CoreEvents::newPlayRecorded.Remove(this);

    EXPECT_EQ(raised, 2);
    EXPECT_EQ(m_rig.UseStats().GetNumberOfPlaysThisBoot(), 2);
    EXPECT_EQ(m_rig.UseStats().GetTotalNumberOfPlays(), 2);

    m_rig.Restart();
    // The count for this boot starts again at zero, while the total comes back from the save data.
    EXPECT_EQ(m_rig.UseStats().GetNumberOfPlaysThisBoot(), 0);
    EXPECT_EQ(m_rig.UseStats().GetTotalNumberOfPlays(), 2);
}

TEST_F(UseStatsManagerTest, InterstitialsWatchedIsReadFromTheAdvertLayersValue)
{
    m_rig.SaveData().SetInt(Keys::INTERSTITIALS_WATCHED, {}, 3);
    EXPECT_EQ(m_rig.UseStats().GetInterstitialsWatched(), 3);
}

TEST(UseStatsManagerWithoutSaveDataTest, ReadsGiveZeroAndTheSessionIsStillReported)
{
    // The rig still creates save data and passes it to the manager; only the registration in the
    // hub is left out, and that is enough to make the stored counts read as zero.
    FrameworkRig rig(false);
    UseStatsManager& stats = rig.UseStats();
    EXPECT_EQ(stats.GetNumberOfBoots(), 0);
    EXPECT_EQ(stats.GetInstallTime(), 0);
    // With no versions to read the flag comes out true, so on its own it does not prove that an
    // older version was installed.
    EXPECT_TRUE(stats.GetHasBeenUpdated());

    stats.DoOnApplicationPause(true);
    stats.DoOnApplicationPause(false);
    stats.RecordANewPlay();
    EXPECT_EQ(stats.GetNumberOfSessions(), 0);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 0);
    // This count does not depend on the save data, so the play shows here although the total stays
    // at 0.
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 1);
    EXPECT_TRUE(stats.MakeSessionLengthEvent(stats.GetSessionStartTime() + 2000).has_value());
}

}
