#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Dynamic.h"

namespace QVCore::SaveData
{
class SaveDataManager;
}

namespace QVCore::Stats
{

// Counts how the app is used: install time, boots and sessions (in total and for the running app
// version), installed versions, plays, interstitials watched, and the running and accumulated
// foreground time. Every counter lives in the save bucket "BUCKET_USE_STATS"; times are epoch
// milliseconds of `TimeUtils`. Each time the app goes to the background it reports the finished
// session as the named analytics event "session_length". The 32-bit counters stop at
// 2147483647 instead of wrapping.
//
// Built once by the start-up component right after the save data, and told of every pause and
// resume. After `Initialise`, reads and writes go through the save-data manager registered in
// `Zazoruze.Core`; without one, reads give 0 (true for `GetHasBeenUpdated`) and writes are
// skipped. Main thread only.
class UseStatsManager
{
public:
    static constexpr std::string_view TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr std::string_view TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";

    static constexpr std::string_view SESSION_LENGTH_EVENT = "session_length";
    static constexpr std::string_view PARAM_START_TIME = "start_time";
    static constexpr std::string_view PARAM_END_TIME = "end_time";
    static constexpr std::string_view PARAM_SESSION_LENGTH = "session_length";
    static constexpr std::string_view PARAM_AD_SHOWING = "ad_showing";
    static constexpr std::string_view PARAM_POP_UP_NAME = "pop_up_name";
    static constexpr std::string_view PARAM_SCREEN_NAME = "screen_name";
    // Sessions of at most this length are not reported, milliseconds.
    static constexpr std::int64_t MIN_REPORTED_SESSION_MS = 1000;

    // One parameter of a named analytics event, in the order it is sent.
    struct EventParam
    {
        std::string name;
        Dynamic value;
    };

    // The session starts now (the application's epoch clock).
    UseStatsManager();

    // Start-of-process counting, through the given manager (null: nothing is read or stored):
    // install time on the first start, both boot counters, and the version texts; a changed app
    // version resets the this-version counters. The manager is used only during the call.
    void Initialise(SaveData::SaveDataManager* saveDataManager);

    // Pause (true): stores the finish time stamp and the accumulated time, then reports a session
    // longer than MIN_REPORTED_SESSION_MS. Resume (false): counts a session and starts a new one.
    void DoOnApplicationPause(bool paused);

    // Counts one play for this boot and in total, then raises `CoreEvents.newPlayRecorded`.
    void RecordANewPlay();

    std::int32_t GetNumberOfBoots() const;
    std::int32_t GetNumberOfBootsThisVersion() const;
    std::int32_t GetNumberOfSessions() const;
    std::int32_t GetNumberOfSessionsThisVersion() const;
    std::int32_t GetTotalNumberOfPlays() const;
    std::int32_t GetInterstitialsWatched() const;
    std::int32_t GetNumberOfPlaysThisBoot() const { return m_gamesPlayedThisBoot; }

    // Epoch milliseconds.
    std::int64_t GetInstallTime() const;
    std::int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    std::int64_t GetLastSessionFinishedTimeStamp() const;
    // Milliseconds from the install time / the session start to now.
    std::int64_t GetTimeSinceInstallTime() const;
    std::int64_t GetTimeSinceSessionStartTime() const;
    // The saved foreground time of finished sessions plus the running session, milliseconds. While
    // the app is in the background no session is running, so a finished session is counted once.
    std::int64_t GetAccumulativeSessionTime() const;
    // The same in whole seconds (integer division).
    std::int64_t GetAccumulativeSessionTimeSeconds() const;

    // Whether the running app version differs from the version of the first start.
    bool GetHasBeenUpdated() const;

    // The parameters of the session-length event for a session ending at `nowMilliseconds`, in
    // sending order, or nullopt when the session is not longer than MIN_REPORTED_SESSION_MS. The
    // pop-up and screen names are present only when found on the framework canvas.
    std::optional<std::vector<EventParam>> MakeSessionLengthEvent(std::int64_t nowMilliseconds) const;

private:
    std::int64_t RunningSessionTime(std::int64_t nowMilliseconds) const;
    std::int64_t AccumulativeSessionTimeAt(std::int64_t nowMilliseconds) const;

    std::int32_t m_gamesPlayedThisBoot = 0;
    std::int64_t m_sessionStartTime = 0;
    bool m_inForeground = true;
};

}
