/*
 * Fans each named event out to a list of sinks. Set-up fills the list, then gives the sinks the
 * user id, starts their sessions and installs the sampling lists; an event sent while the list is
 * empty is lost without notice. The `SendEvent` overloads gather parameters into a table, and the
 * delivery methods below them ask each sink whether the name may pass. A subscription to the
 * remote settings applies the sampling again, and a stored preference carries the back-end sink's
 * recording choice from one run to the next.
 */
#include "core/Analytics/AnalyticsHandler.h"

#include <exception>
#include <stdexcept>

#include "core/Analytics/AnalyticsSettingsEvents.h"
#include "core/Analytics/FacebookProvider.h"
#include "core/Analytics/GAProvider.h"
#include "core/Analytics/TarnicProvider.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "platform/engine/Application.h"
#include "platform/engine/TextFormat.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"

namespace QVAnalytics::Analytics
{

namespace
{

// Shares ownership of the block, so it stays alive while a caller walks its lists. Null when there
// are no settings yet or they carry no such block.
std::shared_ptr<QVGameSettings::GameSettings::AnalyticsSamplingSettings> SamplingSettings()
{
    const auto settings = ::Quorvin::GetGameSettings();
    return settings != nullptr ? settings->analitycsSamplingSettings : nullptr;
}

Platform::PreferenceStore* Preferences()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

// Hands an event to every sink whose sampling lists let its name through, in list order.
template<class Call>
void DeliverToAllowed(const std::vector<std::shared_ptr<Provider>>& providers, const std::string& eventName,
                      Call&& call)
{
    // Each sink is asked separately, so one may take an event that another holds back. An
    // exception from `call` ends the loop, and sinks later in the list then miss the event.
    for (const auto& provider : providers)
    {
        if (provider->CanSendEvent(eventName))
        {
            call(*provider);
        }
    }
}

std::string ValueText(const Dynamic& value)
{
    if (value.IsString())
    {
        return std::string(value.AsString());
    }
    // Integers are taken before the general number case, so they print whole instead of passing
    // through a double. A value that matches no case, such as null, gives an empty text.
    if (value.IsInteger())
    {
        return std::to_string(value.AsInt64());
    }
    if (value.IsBool())
    {
        return value.AsBool() ? "True" : "False";
    }
    if (value.IsNumber())
    {
        return Platform::TextFormat::ToString(value.AsDouble());
    }
    return std::string();
}

}

AnalyticsHandler::AnalyticsHandler(AnalyticsBatchSender sender) : m_sender(std::move(sender)) {}

AnalyticsHandler::~AnalyticsHandler() = default;

void AnalyticsHandler::Initialize(const std::optional<std::string>& userId)
{
    // Flushing has to come first, because clearing the list may release the last reference to a
    // sink and whatever it still holds.
    for (const auto& provider : s_providersList)
    {
        provider->FlushSession();
    }
    // Dropping the old sinks also ends their page stores' subscriptions.
    s_providersList.clear();
    // The sender is copied, not moved, because a later `Initialize`, for instance on a change of
    // player, needs it again. The typed pointer is kept for the recording choice at the end.
    auto tarnic = std::make_shared<TarnicProvider>(m_sender);
    RegisterProvider(tarnic);
    RegisterProvider(std::make_shared<GAProvider>());
    RegisterProvider(std::make_shared<FacebookProvider>());
    // The id goes in before the sessions start, so each sink already has it when its
    // `StartSession` runs.
    SetUserId(userId);
    StartSession();
    // The lists live in the sinks, so newly built ones are unrestricted until this call.
    SetSampling();
    // Assigning replaces the connection of an earlier `Initialize`. The lambda holds `this`, so
    // the handler must stay at the same address while connected.
    m_settingsConnection = ConnectGameSettingsUpdated([this] { GameSettingsReceived(); });
    const Platform::PreferenceStore* preferences = Preferences();
    // Recording is on unless a 0 was stored: with no stored value or no application the result is
    // 1.
    const std::int32_t record = preferences != nullptr ? preferences->GetInt(PREF_RECORDANALYTICS, 1) : 1;
    SetTarnicMandatoryEvents(*tarnic, record != 0);
}

void AnalyticsHandler::RegisterProvider(std::shared_ptr<Provider> provider)
{
    // A null sink is dropped here, which lets the loops over the list dereference each entry
    // without a check.
    if (provider)
    {
        s_providersList.push_back(std::move(provider));
    }
}

void AnalyticsHandler::SetUserId(const std::optional<std::string>& userId)
{
    for (const auto& provider : s_providersList)
    {
        provider->SetUserId(userId);
    }
}

void AnalyticsHandler::StartSession()
{
    for (const auto& provider : s_providersList)
    {
        provider->StartSession();
    }
}

void AnalyticsHandler::FlushSession()
{
    for (const auto& provider : s_providersList)
    {
        provider->FlushSession();
    }
}

void AnalyticsHandler::DoOnApplicationPause(bool paused)
{
    // Only entering a pause flushes; on resume this does nothing, and no new session is started.
    if (paused)
    {
        FlushSession();
    }
}

void AnalyticsHandler::SetSampling()
{
    // Cleared before the settings are looked up, so a missing sampling block leaves the sinks
    // unrestricted, not bound by old lists.
    for (const auto& provider : s_providersList)
    {
        provider->ClearLists();
    }
    const auto sampling = SamplingSettings();
    if (sampling == nullptr)
    {
        return;
    }
    for (const auto& list : sampling->samplingLists)
    {
        // A white list without names would hold back every event of its sinks, so an empty list is
        // skipped instead of installed.
        if (list == nullptr || list->events.empty() || list->providers.empty())
        {
            continue;
        }
        for (const auto& provider : s_providersList)
        {
            if (!DoesListContainsProvider(list->providers, provider->GetName()))
            {
                continue;
            }
            // Setting replaces a list and does not merge: after white lists {a} and then {b} for
            // one sink, only b passes. A white and a black list can be in force on the same sink
            // together.
            if (list->isWhiteList)
            {
                provider->SetWhiteList(list->events);
            }
            else
            {
                provider->SetBlackList(list->events);
            }
        }
    }
}

void AnalyticsHandler::GameSettingsReceived()
{
    SetSampling();
    m_settingsConnection.Disconnect();
}

void AnalyticsHandler::SendEvent(const std::string& eventName)
{
    // Null, not an empty table, marks an event without parameters, and a sink may treat the two
    // differently.
    LogEvent(eventName, nullptr);
}

void AnalyticsHandler::SendEvent(const std::string& eventName, const std::string& paramName, const Dynamic& paramVal)
{
    // The block also covers delivery, so a standard exception thrown by a sink is logged here and
    // does not reach the caller.
    try
    {
        Dynamic::Table parameters;
        parameters.Set(paramName, Filter(paramVal));
        LogEvent(eventName, &parameters);
    }
    catch (const std::exception& error)
    {
        QVCore::Debugging::PlatformLog("Analytic event " + eventName + " with param " + paramName + " and value " +
                                       ValueText(paramVal) + " contained errors. " + error.what());
    }
}

void AnalyticsHandler::SendEvent(const std::string& eventName, const std::vector<Param>& moreParams)
{
    try
    {
        Dynamic::Table parameters;
        parameters.Reserve(moreParams.size());
        for (const Param& param : moreParams)
        {
            // A repeated name costs the whole event, not only the second value: with a=1 and a=2
            // no sink is called and only the log tells of it.
            if (parameters.Contains(param.name))
            {
                throw std::invalid_argument("An item with the same key has already been added. Key: " + param.name);
            }
            parameters.Set(param.name, Filter(param.value));
        }
        LogEvent(eventName, &parameters);
    }
    catch (const std::exception& error)
    {
        QVCore::Debugging::PlatformLog("Analytic event " + eventName + " with Param array contained errors. " +
                                       error.what());
    }
}

void AnalyticsHandler::LogEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    if (!s_enabled)
    {
        return;
    }
    // The table is only lent for the call. From `SendEvent` it is a local variable, so a sink that
    // defers its work must copy what it needs.
    DeliverToAllowed(s_providersList, eventName,
                     [&](Provider& provider) { provider.LogEventInternal(eventName, parameters); });
}

void AnalyticsHandler::LogAdEvent(const std::string& eventName)
{
    if (!s_enabled)
    {
        return;
    }
    DeliverToAllowed(s_providersList, eventName, [&](Provider& provider) { provider.LogAdEventInternal(eventName); });
}

void AnalyticsHandler::LogErrorEvent(const std::string& eventName, const std::string& description)
{
    if (!s_enabled)
    {
        return;
    }
    DeliverToAllowed(s_providersList, eventName,
                     [&](Provider& provider) { provider.LogErrorEventInternal(eventName, description); });
}

void AnalyticsHandler::StartTimeEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    if (!s_enabled)
    {
        return;
    }
    DeliverToAllowed(s_providersList, eventName,
                     [&](Provider& provider) { provider.StartTimedEventInternal(eventName, parameters); });
}

void AnalyticsHandler::StopTimedEvent(const std::string& eventName, const Dynamic::Table*)
{
    // There is no enabled check, so a timer begun before events were switched off can still be
    // ended. The lists in force now decide, not those at the start, and the table is ignored.
    DeliverToAllowed(s_providersList, eventName,
                     [&](Provider& provider) { provider.StopTimedEventInternal(eventName); });
}

void AnalyticsHandler::SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber,
                                            ProgressPhase progressPhase, ProgressState progressState,
                                            std::int32_t score)
{
    if (!s_enabled)
    {
        return;
    }
    for (const auto& provider : s_providersList)
    {
        provider->SendProgressionEvent(levelNumber, stageNumber, progressPhase, progressState, score);
    }
}

void AnalyticsHandler::SetPlayerRecordTarnicAnalytics(bool recordAnalitycs)
{
    for (const auto& provider : s_providersList)
    {
        // The `typeid` test demands the exact type: a class derived from `TarnicProvider` would
        // pass the cast but still be left out.
        if (auto* tarnic = dynamic_cast<TarnicProvider*>(provider.get());
            tarnic != nullptr && typeid(*provider) == typeid(TarnicProvider))
        {
            SetTarnicMandatoryEvents(*tarnic, recordAnalitycs);
        }
    }
}

void AnalyticsHandler::SetTarnicMandatoryEvents(TarnicProvider& tarnicProvider, bool recordEvents)
{
    tarnicProvider.SetRecordAnalytics(recordEvents);
    if (Platform::PreferenceStore* preferences = Preferences())
    {
        // `Initialize` comes through here too, so the first run already stores the default 1.
        preferences->SetInt(PREF_RECORDANALYTICS, recordEvents ? 1 : 0);
    }
    // The mandatory list is handed over only when recording is turned off; turning it on leaves
    // the sink's list as it was.
    if (recordEvents)
    {
        return;
    }
    if (const auto sampling = SamplingSettings())
    {
        tarnicProvider.SetMandatoryList(sampling->tarnicMandatoryEvents);
    }
}

bool AnalyticsHandler::DoesListContainsProvider(const std::vector<std::string>& providers, const std::string& provider)
{
    return ListContains(providers, provider);
}

Dynamic AnalyticsHandler::Filter(const Dynamic& param)
{
    if (!param.IsString())
    {
        return param;
    }
    std::string text(param.AsString());
    for (char& c : text)
    {
        // Each character is replaced singly, so the length stays the same and runs are not merged:
        // "level-1 / boss" becomes "level_1___boss". Different texts can meet, as "a-b" and "a b"
        // both give "a_b".
        if (c == '/' || c == '-' || c == ' ')
        {
            c = '_';
        }
    }
    return Dynamic(text);
}

}
