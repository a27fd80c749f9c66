/*
 * Starts the real boot scene and checks what start-up leaves behind: the load gate and its screen,
 * the localised loading text, the use statistics and the pending notifications. Each test calls
 * Boot, then steps frames or pauses and resumes the app. Time stamps come from a clock that
 * returns a fixture field, so a test moves epoch time by adding to that field; stepping frames
 * does not change it.
 */
#include "core/Bootstrap.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/GameCore/LoadGame/QVLoadScreen.h"
#include "core/Localisation/LocalisationManager.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "game/Scenes/BootScene.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/GameSettings.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{

using QVCore::Zazoruze;
using QVGameCore::LoadGame::QVLoadManager;

// At this frame time, the 150 frames of the first-boot wait come to 2.5 seconds.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The boot scene started as the app starts it, with a settable epoch clock.
class LoadGateStartupTest : public ::testing::Test
{
protected:
    // The event outlives a single test, so the listener is keyed by the fixture and must be
    // removed in TearDown; otherwise a later raise would write to a destroyed fixture.
    void SetUp() override
    {
        QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Add(this, [this] { ++m_closedEvents; });
    }
    void TearDown() override { QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Remove(this); }

    // A failed assertion here ends only this helper and not the calling test, so tests check the
    // pointers they need again.
    void Boot()
    {
        BootScene::Register();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
        ASSERT_TRUE(QVCore::Bootstrap::Instance());
    }

    Platform::ApplicationConfig Config()
    {
        Platform::ApplicationConfig config;
        // The lambda reads the field on every call, so a later change to m_nowMs is seen at once.
        config.epochMillisecondsClock = [this] { return m_nowMs; };
        return config;
    }

    Platform::LocalNotifications& Device() { return m_app->Service<Platform::LocalNotifications>(); }

    std::int64_t m_nowMs = 1700000000000;
    int m_closedEvents = 0;
    // Must stay declared after m_nowMs, because the app is built with a clock that reads that
    // field.
    TestSupport::TestApp m_app{Config()};
};

TEST_F(LoadGateStartupTest, StartUpBuildsTheGateUnderTheCanvasAndItOpensAtTheFirstBootTimeOut)
{
    Boot();
    Platform::SceneObject* gate = Platform::SceneObject::Find("QVLoadManager");
    ASSERT_NE(gate, nullptr);
    QVLoadManager* manager = gate->GetComponent<QVLoadManager>();
    ASSERT_NE(manager, nullptr);
    // A counted reference in place of a raw pointer lets the test ask later whether the screen has
    // been destroyed.
    Platform::Ref<Platform::SceneObject> screen = manager->GetLoadScreen();
    ASSERT_TRUE(screen);
    ASSERT_NE(screen->Parent(), nullptr);
    EXPECT_EQ(screen->Parent()->Name(), BootScene::CANVAS_OBJECT_NAME);
    ASSERT_NE(Zazoruze::GameCore(), nullptr);
    EXPECT_EQ(Zazoruze::GameCore()->ProgressManager().GetCurrentLevel(), 0);

    // The gate must still be shut after frame 149 and open in frame 150, which fixes the time-out
    // to the exact frame.
    m_app.Step(149, FRAME_SECONDS);
    EXPECT_EQ(m_closedEvents, 0);
    m_app.Step(1, FRAME_SECONDS);
    EXPECT_EQ(m_closedEvents, 1);
    EXPECT_FALSE(screen);
    // Both the screen and the gate object are gone by the end of the frame in which the gate
    // opens.
    EXPECT_EQ(Platform::SceneObject::Find("QVLoadManager"), nullptr);
    // Ten more frames show that the event is not raised a second time.
    m_app.Step(10, FRAME_SECONDS);
    EXPECT_EQ(m_closedEvents, 1);
}

TEST_F(LoadGateStartupTest, TheBootScenesLoadingScreenShowsTheLocalisedLoadingText)
{
    Boot();
    QVLoadManager* manager = Platform::SceneObject::Find("QVLoadManager")->GetComponent<QVLoadManager>();
    ASSERT_TRUE(manager->GetLoadScreen());
    const auto* screen = manager->GetLoadScreen()->GetComponent<QVGameCore::LoadGame::QVLoadScreen>();
    ASSERT_NE(screen, nullptr);
    Platform::TextLabel* label = screen->GetLoadingText();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Owner().IsActiveInHierarchy());

    // The localised text is looked for only after one frame has passed.
    m_app.Step(1, FRAME_SECONDS);
    ASSERT_NE(Zazoruze::Localisation(), nullptr);
    const std::string expected =
        Zazoruze::Localisation()->GetLocalisedString(std::string(QVGameCore::LoadGame::QVLoadScreen::LOADING_TEXT_KEY));
    // Without this check, a missing key would give the fallback text on both sides and the
    // comparison below would still pass.
    EXPECT_NE(expected, QVLocalisation::Localisation::LocalisationManager::FALLBACK_TEXT);
    EXPECT_EQ(label->GetText(), expected);
}

TEST_F(LoadGateStartupTest, StartUpCountsTheBootAndCancelsLeftOverNotifications)
{
    // Scheduled before Boot, so to start-up it looks like a reminder left by an earlier run.
    Device().Schedule({.delaySeconds = 600, .title = "from an earlier run"});
    Boot();
    EXPECT_TRUE(Device().Pending().empty());

    ASSERT_NE(Zazoruze::Core(), nullptr);
    const auto useStats = Zazoruze::Core()->GetUseStats();
    ASSERT_NE(useStats, nullptr);
    EXPECT_EQ(useStats->GetNumberOfBoots(), 1);
    // The clock has not moved since the app was built, so the install time must equal it exactly.
    EXPECT_EQ(useStats->GetInstallTime(), m_nowMs);
}

TEST_F(LoadGateStartupTest, PauseAndResumeReachUseStatsAndNotifications)
{
    Boot();
    QVCore::CoreAccess* core = Zazoruze::Core();
    ASSERT_NE(core, nullptr);

    // Boot ran at the old time, so pausing now closes a session of exactly 5000 ms.
    m_nowMs += 5000;
    core->CreateLocalPushNotification(3600000, "Title", "Body", "key");
    m_app->SetPaused(true);
    EXPECT_EQ(core->GetLong(QVCore::SaveData::BucketUseStats::SESSION_FINISHED_TIME_STAMP, 0), m_nowMs);
    EXPECT_EQ(core->GetLong(QVCore::SaveData::BucketUseStats::ACCUMULATIVE_SESSION_TIME, 0), 5000);
    // The game's own reminder, then each entry with a delay of the offline default's list.
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    ASSERT_NE(settings, nullptr);
    std::size_t remote = 0;
    for (const auto& info : settings->pushNotificationInfos)
    {
        // Empty entries and those with a delay of zero or less are not scheduled, so they must not
        // be counted.
        remote += info && info->timeInMilliSeconds > 0 ? 1 : 0;
    }
    // And the game's maximum offline earnings reminder, when the settings carry one.
    const auto& project = settings->projectPushNotificationSettings;
    const std::size_t offline = project && project->maxOfflineEarnings ? 1 : 0;
    // The total follows the settings data: with three delayed entries and an offline reminder it
    // would be 1 + 3 + 1 = 5.
    EXPECT_EQ(Device().Pending().size(), 1u + remote + offline);

    // The minute spent paused must not belong to the session: resuming clears the reminders and
    // starts a new session at the current time.
    m_nowMs += 60000;
    m_app->SetPaused(false);
    EXPECT_TRUE(Device().Pending().empty());
    EXPECT_EQ(core->GetUseStats()->GetNumberOfSessions(), 1);
    EXPECT_EQ(core->GetUseStats()->GetSessionStartTime(), m_nowMs);
}

}
