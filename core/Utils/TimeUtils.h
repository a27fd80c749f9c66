#pragma once

#include <cstdint>

namespace QVCore::Utils
{

// A UTC calendar date and time of day, proleptic Gregorian.
struct UtcDateTime
{
    std::int32_t year = 1970;
    std::int32_t month = 1;        // 1..12
    std::int32_t day = 1;          // 1..31
    std::int32_t hour = 0;         // 0..23
    std::int32_t minute = 0;       // 0..59
    std::int32_t second = 0;       // 0..59
    std::int32_t millisecond = 0;  // 0..999

    friend bool operator==(const UtcDateTime&, const UtcDateTime&) = default;
};

// The device clock in UTC. While a Platform::Application is current its injectable epoch clock and
// UTC offset are used, otherwise the system clock and the machine's time zone. Any thread.
class TimeUtils
{
public:
    TimeUtils() = delete;

    // Milliseconds since 1970-01-01 00:00:00 UTC, fraction dropped.
    static std::int64_t GetEpochTimeMills();
    // GetEpochTimeMills() / 1000 in integer division.
    static std::int64_t GetEpochTimeSeconds();
    // The UTC date and time `epochMilliseconds` after 1970-01-01 00:00:00 UTC (negative values lie
    // before it). Values beyond years 1 to 9999 are clamped to that range.
    static UtcDateTime GetDateTimeFromEpochTime(std::int64_t epochMilliseconds);
    // Whole hours of (local time minus UTC), truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    static std::int32_t GetUTCOffsetHours();
};

}
