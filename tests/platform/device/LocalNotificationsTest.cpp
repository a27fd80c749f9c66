/*
 * Checks the list of scheduled notifications against a clock the tests control. Schedule stamps a
 * request with the current time and an id; the pending list, the due query and the cancel calls
 * then work from those. Nothing waits for real time: a case moves the clock member or asks about a
 * later moment.
 */
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Application.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

class LocalNotificationsTest : public ::testing::Test
{
protected:
    static constexpr std::int64_t NOW_MS = 1700000000000;

    Platform::ApplicationConfig Config()
    {
        Platform::ApplicationConfig config;
        // The clock reads the member on each call, so a test moves time by changing it; the
        // captured fixture has to outlive the application.
        config.epochMillisecondsClock = [this] { return m_nowMs; };
        return config;
    }

    // Declared before m_app, so it has its value when the application is built with a clock that
    // reads it.
    std::int64_t m_nowMs = NOW_MS;
    TestSupport::TestApp m_app{Config()};
    Platform::LocalNotifications& m_service = m_app->Service<Platform::LocalNotifications>();
};

TEST_F(LocalNotificationsTest, ScheduleRecordsTheRequestAndGivesDistinctIds)
{
    const std::int32_t first = m_service.Schedule({.delaySeconds = 3600, .title = "T", .message = "M"});
    m_nowMs += 500;
    const std::int32_t second = m_service.Schedule({.delaySeconds = 10, .smallIcon = "icon_truck", .silent = false});

    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    ASSERT_EQ(m_service.Pending().size(), 2u);
    const auto& entry = m_service.Pending()[0];
    EXPECT_EQ(entry.id, first);
    EXPECT_EQ(entry.def.title, "T");
    EXPECT_EQ(entry.def.message, "M");
    // No icon was given, so the first of the known ones is filled in.
    EXPECT_EQ(entry.def.smallIcon, Platform::LocalNotifications::SmallIcons().front());
    EXPECT_TRUE(entry.def.silent);
    EXPECT_EQ(entry.scheduledAtEpochMilliseconds, NOW_MS);
    EXPECT_EQ(entry.DueEpochMilliseconds(), NOW_MS + 3600000);
    EXPECT_EQ(m_service.Pending()[1].def.smallIcon, "icon_truck");
    EXPECT_FALSE(m_service.Pending()[1].def.silent);
    EXPECT_EQ(m_service.Pending()[1].scheduledAtEpochMilliseconds, NOW_MS + 500);
}

TEST_F(LocalNotificationsTest, NegativeDelayIsShownAtOnce)
{
    m_service.Schedule({.delaySeconds = -5});
    ASSERT_EQ(m_service.Pending().size(), 1u);
    // The delay is raised from -5 to 0, which makes the due time equal to the scheduling time.
    EXPECT_EQ(m_service.Pending()[0].def.delaySeconds, 0);
    EXPECT_EQ(m_service.DueBy(NOW_MS).size(), 1u);
}

TEST_F(LocalNotificationsTest, CancelRemovesOnlyThatIdAndKeepsHistory)
{
    const std::int32_t first = m_service.Schedule({.delaySeconds = 1});
    const std::int32_t second = m_service.Schedule({.delaySeconds = 2});
    m_service.Cancel(first);
    // An id without a pending notification removes nothing but is still noted in CancelledIds().
    m_service.Cancel(9999);

    ASSERT_EQ(m_service.Pending().size(), 1u);
    EXPECT_EQ(m_service.Pending()[0].id, second);
    EXPECT_EQ(m_service.History().size(), 2u);
    EXPECT_EQ(m_service.CancelledIds(), (std::vector<std::int32_t>{first, 9999}));
}

TEST_F(LocalNotificationsTest, CancelAllEmptiesPendingAndIdsStayUnique)
{
    const std::int32_t before = m_service.Schedule({.delaySeconds = 1});
    m_service.CancelAll();
    EXPECT_TRUE(m_service.Pending().empty());
    EXPECT_EQ(m_service.CancelAllCount(), 1u);

    const std::int32_t after = m_service.Schedule({.delaySeconds = 1});
    EXPECT_NE(before, after);
    EXPECT_EQ(m_service.Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, DueByListsOnlyNotificationsWhoseTimeHasCome)
{
    m_service.Schedule({.delaySeconds = 60});
    m_service.Schedule({.delaySeconds = 120});
    // 60 seconds are 60,000 ms: one millisecond earlier nothing is due, and the exact moment
    // counts. Asking does not remove an entry, so the last query still lists both.
    EXPECT_TRUE(m_service.DueBy(NOW_MS + 59999).empty());
    EXPECT_EQ(m_service.DueBy(NOW_MS + 60000).size(), 1u);
    EXPECT_EQ(m_service.DueBy(NOW_MS + 120000).size(), 2u);
}

}
