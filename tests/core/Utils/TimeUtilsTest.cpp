#include "core/Utils/TimeUtils.h"

#include "core/CoreTestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{

using QVCore::Utils::TimeUtils;
using QVCore::Utils::UtcDateTime;

Platform::ApplicationConfig ClockConfig(std::int64_t epochMs, int offsetMinutes)
{
    Platform::ApplicationConfig config;
    config.epochMillisecondsClock = [epochMs] { return epochMs; };
    config.utcOffsetMinutes = [offsetMinutes] { return offsetMinutes; };
    return config;
}

TEST(TimeUtilsTest, EpochTimeComesFromTheApplicationClockAndSecondsTruncate)
{
    CoreTest::TestApp app(ClockConfig(1'700'000'001'999, 0));
    EXPECT_EQ(TimeUtils::GetEpochTimeMills(), 1'700'000'001'999);
    EXPECT_EQ(TimeUtils::GetEpochTimeSeconds(), 1'700'000'001);
}

TEST(TimeUtilsTest, WithoutAnApplicationTheSystemClockIsUsed)
{
    ASSERT_EQ(Platform::Application::Current(), nullptr);
    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto now = TimeUtils::GetEpochTimeMills();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(TimeUtilsTest, OffsetHoursAreTheWholeHoursTowardZero)
{
    struct Case
    {
        int offsetMinutes;
        std::int32_t hours;
    };
    for (const Case c : std::vector<Case>{{330, 5}, {-210, -3}, {0, 0}, {-59, 0}, {60, 1}, {-720, -12}, {845, 14}})
    {
        CoreTest::TestApp app(ClockConfig(0, c.offsetMinutes));
        EXPECT_EQ(TimeUtils::GetUTCOffsetHours(), c.hours) << c.offsetMinutes;
    }
}

TEST(TimeUtilsTest, DateTimeFromEpochMilliseconds)
{
    struct Case
    {
        std::int64_t epochMs;
        UtcDateTime expected;
    };
    const std::vector<Case> cases = {
        {0, {1970, 1, 1, 0, 0, 0, 0}},
        {1'999, {1970, 1, 1, 0, 0, 1, 999}},
        {-1, {1969, 12, 31, 23, 59, 59, 999}},
        {951'782'400'000, {2000, 2, 29, 0, 0, 0, 0}},
        {1'700'000'001'999, {2023, 11, 14, 22, 13, 21, 999}},
        {4'102'444'799'000, {2099, 12, 31, 23, 59, 59, 0}},
        {INT64_MAX, {9999, 12, 31, 23, 59, 59, 999}},
        {INT64_MIN, {1, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TimeUtils::GetDateTimeFromEpochTime(c.epochMs), c.expected) << c.epochMs;
    }
}

}
