#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Access/AnalyticsAccess.h"
#include "core/Analytics/AnalyticsBatch.h"
#include "core/Analytics/AnalyticsParam.h"
#include "platform/engine/Event.h"

namespace QVAnalytics::Analytics
{

class Provider;
class TarnicProvider;

// The named-event layer: hands each event (a name and an optional parameter table) to every sink
// that the remote sampling lists let it reach, in registration order. `Initialize` builds the
// sinks: the back-end sink, the game-analytics sink and the social sink. Progression events skip
// the sampling lists. While disabled, plain, ad, error, timed-start and progression events are
// dropped; flushes, user ids and timed stops still pass. One per process; main thread only.
class AnalyticsHandler
{
public:
    using Param = QVAnalytics::Analytics::Param;
    using ProgressPhase = QVAnalytics::Analytics::ProgressPhase;
    using ProgressState = QVAnalytics::Analytics::ProgressState;

    static constexpr const char* PREF_RECORDANALYTICS = "prefs_recordAnalytics";

    // `sender` takes the back-end sink's batches (the back-end analytics request by default).
    explicit AnalyticsHandler(AnalyticsBatchSender sender = DefaultAnalyticsBatchSender());
    ~AnalyticsHandler();

    // Flushes and drops the sinks held (their page stores stop listening), then builds and starts
    // new ones for this player id (none while the back end has not made a player).
    void Initialize(const std::optional<std::string>& userId);
    void ChangePlayerID(const std::optional<std::string>& userId) { Initialize(userId); }
    void RegisterProvider(std::shared_ptr<Provider> provider);
    void SetUserId(const std::optional<std::string>& userId);
    void StartSession();
    void FlushSession();
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit() { FlushSession(); }
    // Applies the sampling lists of the remote settings in force (none: every sink unrestricted).
    void SetSampling();
    // The first settings update after `Initialize` applies the sampling lists once more.
    void GameSettingsReceived();

    void SendEvent(const std::string& eventName);
    void SendEvent(const std::string& eventName, const std::string& paramName, const Dynamic& paramVal);
    void SendEvent(const std::string& eventName, const std::vector<Param>& moreParams);
    void LogEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void SendAdEvent(const std::string& eventName) { LogAdEvent(eventName); }
    void LogAdEvent(const std::string& eventName);
    void LogErrorEvent(const std::string& eventName, const std::string& description);
    void StartTimeEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void StopTimedEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber, ProgressPhase progressPhase,
                              ProgressState progressState, std::int32_t score);
    void EnableEvents(bool enabled) { s_enabled = enabled; }
    void SetPlayerRecordTarnicAnalytics(bool recordAnalitycs);
    void SetTarnicMandatoryEvents(TarnicProvider& tarnicProvider, bool recordEvents);
    static bool DoesListContainsProvider(const std::vector<std::string>& providers, const std::string& provider);

    // A text with "/", "-" and spaces turned into "_"; any other value unchanged.
    static Dynamic Filter(const Dynamic& param);

    const std::vector<std::shared_ptr<Provider>>& Providers() const { return s_providersList; }

private:
    AnalyticsBatchSender m_sender;
    std::vector<std::shared_ptr<Provider>> s_providersList;
    bool s_enabled = true;
    Platform::EventConnection m_settingsConnection;
};

}
