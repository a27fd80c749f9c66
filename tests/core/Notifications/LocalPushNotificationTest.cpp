/*
 * Checks how LocalPushNotification turns requests into entries of the device's notification
 * service, and when it cancels them. Requests go in directly, as a list, or through the Zazoruze
 * hub, and the tests then read the device's pending list, its history and its count of cancel-all
 * calls. The rig supplies both the device service and the object under test.
 */
#include "core/Debugging/PlatformLog.h"
#include "core/Utils/LocalPushNotification.h"
#include "core/Zazoruze.h"
#include "platform/device/LocalNotifications.h"

#include "core/Stats/FrameworkRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using QVCore::Utils::LocalPushNotification;
using ServicesTest::FrameworkRig;

class LocalPushNotificationTest : public ::testing::Test
{
protected:
    Platform::LocalNotifications& Device() { return m_rig.App().Service<Platform::LocalNotifications>(); }

    FrameworkRig m_rig;
    // This refers to an object obtained from m_rig, so m_rig has to be declared before it.
    LocalPushNotification& m_notifications = m_rig.Notifications();
};

TEST_F(LocalPushNotificationTest, InitialiseCancelsNotificationsLeftFromAnEarlierRun)
{
    // The entry goes straight to the device, as one from an earlier run would, so the object under
    // test never handed out its id. Clearing it therefore takes a cancel of the whole list.
    Device().Schedule({.delaySeconds = 600, .title = "left over"});
    m_notifications.Initialise();
    EXPECT_TRUE(Device().Pending().empty());
    EXPECT_EQ(Device().CancelAllCount(), 1u);
}

TEST_F(LocalPushNotificationTest, DelayIsTurnedIntoWholeSecondsAndNothingIsScheduledAtOrBelowZero)
{
    struct Case
    {
        std::int64_t delayMs;
        bool scheduled;
        std::int64_t delaySeconds;
    };
    // Milliseconds are divided by 1000 and the rest is dropped, so 59999 gives 59. The limit is
    // tested on the milliseconds: 999 is above zero and is scheduled with a delay of 0 seconds,
    // while 0 and negative delays are refused with the id -1.
    const Case cases[] = {
        {0, false, 0}, {-1, false, 0}, {-60000, false, 0}, {1, true, 0},
        {999, true, 0}, {1000, true, 1}, {59999, true, 59}, {3600000, true, 3600},
    };
    for (const Case& c : cases)
    {
        // The cases share one device, so each compares the history with its size just before the
        // call.
        const std::size_t before = Device().History().size();
        const std::int32_t id = m_notifications.SendLocalPushNotification(c.delayMs, "Title", "Body", "key");
        if (!c.scheduled)
        {
            EXPECT_EQ(id, -1) << c.delayMs;
            EXPECT_EQ(Device().History().size(), before) << c.delayMs;
            // A refused request has no entry, and history.back() would show the one from an
            // earlier case.
            continue;
        }
        ASSERT_EQ(Device().History().size(), before + 1) << c.delayMs;
        const Platform::LocalNotifications::Scheduled& entry = Device().History().back();
        EXPECT_EQ(id, entry.id);
        EXPECT_EQ(entry.def.delaySeconds, c.delaySeconds) << c.delayMs;
    }
}

TEST_F(LocalPushNotificationTest, SchedulingWritesItsTwoLinesToThePlatformLog)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so the previous sink has to be put back
    // before this test ends. That happens ahead of the assertion, which can leave the test early.
    const QVCore::Debugging::PlatformLogSink previous =
        QVCore::Debugging::SetPlatformLogSink([&lines](std::string_view line) { lines.emplace_back(line); });

    const std::int32_t first = m_notifications.SendLocalPushNotification(59999, "Title", "Body", "key");
    // The refused request in the middle writes no line, so four lines are expected and not six.
    m_notifications.SendLocalPushNotification(0, "Title", "Body", "key");
    const std::int32_t second = m_notifications.SendLocalPushNotification(3600000, "Title", "Body", "key");
    QVCore::Debugging::SetPlatformLogSink(previous);

    ASSERT_NE(first, second);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Set NOTIFICATION 59",
                         "Notification Send with ID: " + std::to_string(first),
                         "Set NOTIFICATION 3600",
                         "Notification Send with ID: " + std::to_string(second),
                     }));
}

TEST_F(LocalPushNotificationTest, NotificationIsSilentWithTheBellAndATransparentIcon)
{
    m_notifications.SendLocalPushNotification(5000, "Title", "Body", "key");
    // The next line indexes the list, so the test has to stop here if nothing was scheduled.
    ASSERT_EQ(Device().Pending().size(), 1u);
    const Platform::LocalNotificationDef& def = Device().Pending()[0].def;
    EXPECT_EQ(def.title, "Title");
    EXPECT_EQ(def.message, "Body");
    EXPECT_TRUE(def.silent);
    EXPECT_EQ(def.smallIcon, Platform::LocalNotifications::SmallIcons().front());
    EXPECT_EQ(def.smallIconColour.a, 0.0f);
}

TEST_F(LocalPushNotificationTest, PauseSchedulesTheListInOrderAndResumeCancelsIt)
{
    // The middle entry has no delay and is skipped, so the daily one moves up to index 1, with
    // 86400000 ms giving 86400 seconds.
    const std::vector<LocalPushNotification::PushNotificationInfo> infos = {
        {.timeInMilliSeconds = 3600000, .title = "Reminder.TitleA", .message = "Reminder.MessageB"},
        {.timeInMilliSeconds = 0, .title = "Reminder.Skipped", .message = "Reminder.Skipped"},
        {.timeInMilliSeconds = 86400000, .title = "Reminder.Daily", .message = "Reminder.DailyBody"},
    };
    m_notifications.SchedulePushNotificationInfos(infos);

    // No localisation is registered, so the keys are shown as they are.
    ASSERT_EQ(Device().Pending().size(), 2u);
    EXPECT_EQ(Device().Pending()[0].def.delaySeconds, 3600);
    EXPECT_EQ(Device().Pending()[0].def.title, "Reminder.TitleA");
    EXPECT_EQ(Device().Pending()[0].def.message, "Reminder.MessageB");
    EXPECT_TRUE(Device().Pending()[0].def.silent);
    EXPECT_EQ(Device().Pending()[1].def.delaySeconds, 86400);

    // The argument false means the application is resuming, which clears what was scheduled for
    // the time away.
    m_notifications.DoOnApplicationPause(false);
    EXPECT_TRUE(Device().Pending().empty());
}

TEST_F(LocalPushNotificationTest, PauseWithoutRemoteSettingsSchedulesNothingAndCancelsNothing)
{
    // Pausing must leave this reminder in place: without remote settings there is no list to
    // schedule, and the zero count shows that no cancel-all took place either.
    m_notifications.SendLocalPushNotification(60000, "Game", "Own reminder", "");
    m_notifications.DoOnApplicationPause(true);
    EXPECT_EQ(Device().Pending().size(), 1u);
    EXPECT_EQ(Device().CancelAllCount(), 0u);
}

TEST_F(LocalPushNotificationTest, CancelOneByIdLeavesTheOthers)
{
    const std::int32_t first = m_notifications.SendLocalPushNotification(60000, "A", "A", "a");
    const std::int32_t second = m_notifications.SendLocalPushNotification(60000, "B", "B", "b");
    // The key belongs to the second notification and the id to the first. The first one goes, so
    // the id decides.
    m_notifications.CancelLocalNotification("b", first);
    ASSERT_EQ(Device().Pending().size(), 1u);
    EXPECT_EQ(Device().Pending()[0].id, second);
}

TEST_F(LocalPushNotificationTest, GameSchedulesThroughTheHub)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    ASSERT_NE(core, nullptr);
    // The hub passes on the id that the device assigned, so the caller can use it to cancel later.
    // A refused request likewise comes back as -1.
    const std::int32_t id = core->CreateLocalPushNotification(7200000, "Fuel", "Tank is full", "fuel");
    ASSERT_EQ(Device().Pending().size(), 1u);
    EXPECT_EQ(Device().Pending()[0].id, id);
    EXPECT_EQ(Device().Pending()[0].def.delaySeconds, 7200);
    EXPECT_EQ(core->CreateLocalPushNotification(0, "Fuel", "Tank is full", "fuel"), -1);
}

}
