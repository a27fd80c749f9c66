/*
 * Supplies the current time and UTC offset, preferring the current application's values to the
 * system's, and splits an epoch time into calendar fields. Seconds are derived from the
 * millisecond clock, so both follow the same source.
 */
#include "core/Utils/TimeUtils.h"

#include "platform/engine/Application.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace QVCore::Utils
{
namespace
{

// 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999 UTC: the calendar range of a date-time.
constexpr std::int64_t EARLIEST_MS = -62'135'596'800'000;
constexpr std::int64_t LATEST_MS = 253'402'300'799'999;

std::int32_t MachineUtcOffsetMinutes()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
    {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time when that is in force.
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

}

std::int64_t TimeUtils::GetEpochTimeMills()
{
    if (const Platform::Application* app = Platform::Application::Current())
    {
        return app->EpochMilliseconds();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t TimeUtils::GetEpochTimeSeconds()
{
    return GetEpochTimeMills() / 1000;
}

UtcDateTime TimeUtils::GetDateTimeFromEpochTime(std::int64_t epochMilliseconds)
{
    using namespace std::chrono;
    // Clamping comes first because chrono's year type covers a far smaller range than a 64-bit
    // millisecond count.
    const sys_time<milliseconds> time{milliseconds{std::clamp(epochMilliseconds, EARLIEST_MS, LATEST_MS)}};
    // floor rounds down even before 1970, which keeps the time of day non-negative: -1 ms gives
    // 1969-12-31 and 23:59:59.999, where truncation would give 1970-01-01 and a negative time.
    const sys_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<milliseconds> clock{time - date};
    return UtcDateTime{
        .year = static_cast<int>(ymd.year()),
        .month = static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
        .day = static_cast<std::int32_t>(static_cast<unsigned>(ymd.day())),
        .hour = static_cast<std::int32_t>(clock.hours().count()),
        .minute = static_cast<std::int32_t>(clock.minutes().count()),
        .second = static_cast<std::int32_t>(clock.seconds().count()),
        .millisecond = static_cast<std::int32_t>(clock.subseconds().count()),
    };
}

std::int32_t TimeUtils::GetUTCOffsetHours()
{
    const Platform::Application* app = Platform::Application::Current();
    const std::int32_t minutes = app != nullptr ? app->UtcOffsetMinutes() : MachineUtcOffsetMinutes();
    return minutes / 60;
}

}
