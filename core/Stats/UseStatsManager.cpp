/*
 * Keeps the usage counters by reading a saved number, changing it and writing it back; the class
 * itself holds just the plays of this boot, the session start and the foreground flag. Initialise
 * works on the manager it is handed, while later access to saved values looks up Zazoruze::Core()
 * at each call. A pause folds the running session into the saved total and may send the session
 * event; a resume opens the next session. The pause steps depend on their order, because the sum
 * used for storing the total is also the one the accumulated-time getters return.
 */
#include "core/Stats/UseStatsManager.h"

#include "core/Analytics/AnalyticsParam.h"
#include "core/Events/CoreEvents.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/VisibleItemFinder.h"
#include "core/Utils/Application.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"

#include <limits>
#include <utility>

namespace QVCore::Stats
{
namespace
{

using Keys = SaveData::BucketUseStats;

// A missing core and a key with nothing stored both come out as 0, so callers cannot tell the two
// apart.
std::int32_t ReadInt(std::string_view key)
{
    const CoreAccess* core = Zazoruze::Core();
    return core != nullptr ? core->GetInt(key, 0) : 0;
}

std::int64_t ReadLong(std::string_view key)
{
    const CoreAccess* core = Zazoruze::Core();
    return core != nullptr ? core->GetLong(key, 0) : 0;
}

void WriteInt(std::string_view key, std::int32_t value)
{
    if (CoreAccess* core = Zazoruze::Core())
    {
        core->SetInt(key, value);
    }
}

void WriteLong(std::string_view key, std::int64_t value)
{
    if (CoreAccess* core = Zazoruze::Core())
    {
        core->SetLong(key, value);
    }
}

// Counters are 32-bit in the saved form; one that has reached the top stays there rather than
// wrapping to a negative count (and overflow of a signed value is undefined to begin with).
std::int32_t SaturatingIncrement(std::int32_t count)
{
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

// Reading and storing are separate calls, so this relies on no other writer coming between them. A
// stored 7 becomes 8, and a key that was never stored becomes 1.
void IncrementInt(std::string_view key)
{
    WriteInt(key, SaturatingIncrement(ReadInt(key)));
}

// An empty canvas handle gives null, which Find accepts; that and a missing core both lead to a
// result with neither pop-up nor screen.
VisibleItemFinder::Result FindVisibleItemsOnFrameworkCanvas()
{
    const CoreAccess* core = Zazoruze::Core();
    if (core == nullptr)
    {
        return {};
    }
    return VisibleItemFinder::Find(core->GetCanvas().Get());
}

// Does nothing without an analytics service. The parameters are passed on in the order given, so
// the order built by MakeSessionLengthEvent is kept.
void SendNamedEvent(std::string_view eventName, const std::vector<UseStatsManager::EventParam>& parameters)
{
    AnalyticsAccess* analytics = Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    std::vector<QVAnalytics::Analytics::Param> params;
    params.reserve(parameters.size());
    for (const UseStatsManager::EventParam& parameter : parameters)
    {
        params.emplace_back(parameter.name, parameter.value);
    }
    analytics->SendEvent(std::string(eventName), params);
}
}

UseStatsManager::UseStatsManager() : m_sessionStartTime(Utils::TimeUtils::GetEpochTimeMills()) {}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager)
{
    if (saveDataManager == nullptr)
    {
        return;
    }
    SaveData::SaveDataManager& data = *saveDataManager;
    // 0 stands for "never stored", so the time is written on the first start and later starts
    // leave it alone.
    if (data.GetLong(Keys::INSTALL_TIME, {}, 0) == 0)
    {
        data.SetLong(Keys::INSTALL_TIME, {}, Utils::TimeUtils::GetEpochTimeMills());
    }
    // Both boot counters go up before the version check below, so the start that finds a new
    // version ends with a this-version boot count of 0, and the next start makes it 1.
    data.SetInt(Keys::BOOT_COUNT, {}, SaturatingIncrement(data.GetInt(Keys::BOOT_COUNT, {}, 0)));
    data.SetInt(Keys::BOOT_COUNT_THIS_VERSION, {},
                SaturatingIncrement(data.GetInt(Keys::BOOT_COUNT_THIS_VERSION, {}, 0)));

    const std::string version = Utils::Application::GetApplicationVersion();
    // On the first start there is no stored version and it reads as empty text, which also counts
    // as a change. Storing the new version in the same branch makes the resets happen once per
    // change.
    if (data.GetString(Keys::CURRENT_INSTALL_VERSION, {}, std::string()).value_or(std::string()) != version)
    {
        data.SetInt(Keys::SESSION_COUNT_THIS_VERSION, {}, 0);
        data.SetInt(Keys::BOOT_COUNT_THIS_VERSION, {}, 0);
        data.SetString(Keys::CURRENT_INSTALL_VERSION, {}, version);
    }
    // Written only while empty, so a later update leaves it as it was; GetHasBeenUpdated compares
    // against it.
    if (data.GetString(Keys::ORIGINAL_INSTALL_VERSION, {}, std::string()).value_or(std::string()).empty())
    {
        data.SetString(Keys::ORIGINAL_INSTALL_VERSION, {}, version);
    }
}

void UseStatsManager::DoOnApplicationPause(bool paused)
{
    // One clock reading serves the whole call, so the finish time stamp, the stored total and the
    // event's end time agree.
    const std::int64_t now = Utils::TimeUtils::GetEpochTimeMills();
    if (paused)
    {
        WriteLong(Keys::SESSION_FINISHED_TIME_STAMP, now);
        // Must run while m_inForeground is still true, since RunningSessionTime gives 0 otherwise
        // and the session would be missing from the total. With 60000 saved, a start at 1000000
        // and a pause at 1005000, 65000 is stored.
        WriteLong(Keys::ACCUMULATIVE_SESSION_TIME, AccumulativeSessionTimeAt(now));
        const std::optional<std::vector<EventParam>> event = MakeSessionLengthEvent(now);
        // The saved total now holds this session. If the flag stayed set,
        // GetAccumulativeSessionTime would add the session again and give 70000 instead of 65000
        // in the example above.
        m_inForeground = false;
        if (event)
        {
            SendNamedEvent(SESSION_LENGTH_EVENT, *event);
        }
        return;
    }
    IncrementInt(Keys::SESSION_COUNT);
    IncrementInt(Keys::SESSION_COUNT_THIS_VERSION);
    m_sessionStartTime = now;
    m_inForeground = true;
}

void UseStatsManager::RecordANewPlay()
{
    // This count lives only in memory and starts at 0 with each manager. Both counts are raised
    // before the event goes out, so a listener reads the new numbers.
    m_gamesPlayedThisBoot = SaturatingIncrement(m_gamesPlayedThisBoot);
    IncrementInt(Keys::TOTAL_NUMBER_OF_PLAYS);
    Events::CoreEvents::SendNewPlayRecordedEvent();
}

std::int32_t UseStatsManager::GetNumberOfBoots() const
{
    return ReadInt(Keys::BOOT_COUNT);
}

std::int32_t UseStatsManager::GetNumberOfBootsThisVersion() const
{
    return ReadInt(Keys::BOOT_COUNT_THIS_VERSION);
}

std::int32_t UseStatsManager::GetNumberOfSessions() const
{
    return ReadInt(Keys::SESSION_COUNT);
}

std::int32_t UseStatsManager::GetNumberOfSessionsThisVersion() const
{
    return ReadInt(Keys::SESSION_COUNT_THIS_VERSION);
}

std::int32_t UseStatsManager::GetTotalNumberOfPlays() const
{
    return ReadInt(Keys::TOTAL_NUMBER_OF_PLAYS);
}

std::int32_t UseStatsManager::GetInterstitialsWatched() const
{
    return ReadInt(Keys::INTERSTITIALS_WATCHED);
}

std::int64_t UseStatsManager::GetInstallTime() const
{
    return ReadLong(Keys::INSTALL_TIME);
}

std::int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const
{
    return ReadLong(Keys::SESSION_FINISHED_TIME_STAMP);
}

// Without a stored install time GetInstallTime gives 0, and the result is then the whole epoch
// time.
std::int64_t UseStatsManager::GetTimeSinceInstallTime() const
{
    return Utils::TimeUtils::GetEpochTimeMills() - GetInstallTime();
}

std::int64_t UseStatsManager::GetTimeSinceSessionStartTime() const
{
    return Utils::TimeUtils::GetEpochTimeMills() - m_sessionStartTime;
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const
{
    return AccumulativeSessionTimeAt(Utils::TimeUtils::GetEpochTimeMills());
}

std::int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() const
{
    // The rest is cut off, not rounded: 1999 ms gives 1.
    return GetAccumulativeSessionTime() / 1000;
}

bool UseStatsManager::GetHasBeenUpdated() const
{
    const CoreAccess* core = Zazoruze::Core();
    const std::string original =
        core != nullptr ? core->GetString(Keys::ORIGINAL_INSTALL_VERSION, std::string()).value_or(std::string())
                        : std::string();
    return Utils::Application::GetApplicationVersion() != original;
}

std::optional<std::vector<UseStatsManager::EventParam>> UseStatsManager::MakeSessionLengthEvent(
    std::int64_t nowMilliseconds) const
{
    const std::int64_t length = nowMilliseconds - m_sessionStartTime;
    // A session of exactly 1000 ms is dropped and one of 1001 ms is reported. A negative length,
    // possible when the clock is set back, is dropped too.
    if (length <= MIN_REPORTED_SESSION_MS)
    {
        return std::nullopt;
    }
    const AdsAccess* ads = Zazoruze::Ads();
    std::vector<EventParam> parameters;
    parameters.push_back({std::string(PARAM_START_TIME), Dynamic(m_sessionStartTime)});
    parameters.push_back({std::string(PARAM_END_TIME), Dynamic(nowMilliseconds)});
    parameters.push_back({std::string(PARAM_SESSION_LENGTH), Dynamic(length)});
    parameters.push_back({std::string(PARAM_AD_SHOWING), Dynamic(ads != nullptr && ads->IsAdShowing())});

    // Not const, so that the found names can be moved into the parameters below. A name that was
    // not found is left out, which gives the event four to six parameters.
    VisibleItemFinder::Result visible = FindVisibleItemsOnFrameworkCanvas();
    if (visible.popUp)
    {
        parameters.push_back({std::string(PARAM_POP_UP_NAME), Dynamic(std::move(visible.popUp->itemName))});
    }
    if (visible.screen)
    {
        parameters.push_back({std::string(PARAM_SCREEN_NAME), Dynamic(std::move(visible.screen->itemName))});
    }
    return parameters;
}

// m_sessionStartTime keeps its value after a pause, so the flag, not the start time, tells whether
// a session is running.
std::int64_t UseStatsManager::RunningSessionTime(std::int64_t nowMilliseconds) const
{
    return m_inForeground ? nowMilliseconds - m_sessionStartTime : 0;
}

std::int64_t UseStatsManager::AccumulativeSessionTimeAt(std::int64_t nowMilliseconds) const
{
    return ReadLong(Keys::ACCUMULATIVE_SESSION_TIME) + RunningSessionTime(nowMilliseconds);
}

}
