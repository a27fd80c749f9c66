/*
 * Gates analytics events behind a start-up that needs two configured keys. `Initialize` schedules
 * the moment of readiness, and each event method first asks `Accepts`, which drops the event until
 * then. Accepted events are stored in bounded lists and also recorded as text.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SdkValue.h"

namespace Platform {

GameAnalyticsSdk::GameAnalyticsSdk(Application& app) : m_app(app) {}

void GameAnalyticsSdk::Initialize()
{
    if (m_initializeCalled) {
        return;
    }
    // Set before the keys are looked at, so a call that finds them missing also uses up the one
    // attempt; later calls return at once and leave no record.
    m_initializeCalled = true;
    const auto& configuration = m_app.Service<SdkConfiguration>();
    // Both keys must be non-empty; the record below tells their presence, not their values.
    m_hasKeys = !configuration.Value(SdkConfiguration::GAME_ANALYTICS_GAME_KEY).empty() &&
                !configuration.Value(SdkConfiguration::GAME_ANALYTICS_SECRET_KEY).empty();
    auto& recorder = m_app.Service<SdkRecorder>();
    recorder.Record(SDK_NAME, "Initialize", {m_hasKeys ? "keys present" : "keys missing"});
    // Without keys nothing is scheduled, so `m_initialized` stays false and later events are
    // dropped.
    if (!m_hasKeys) {
        return;
    }
    recorder.Schedule(m_initializeDelayFrames, [this] {
        m_initialized = true;
        m_app.Service<SdkRecorder>().Record(SDK_NAME, "Initialized");
    });
}

// Not a plain query: a refusal raises the dropped count and writes a record under the caller's
// name. Call it once per event, before anything is stored.
bool GameAnalyticsSdk::Accepts(const char* callName)
{
    if (m_initialized) {
        return true;
    }
    ++m_droppedEvents;
    m_app.Service<SdkRecorder>().Record(SDK_NAME, callName, {"dropped: not initialised"});
    return false;
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03)
{
    if (!Accepts("NewProgressionEvent")) {
        return;
    }
    // An absent score is kept as `nullopt`, which stays distinct from a real score of 0 given to
    // the other overload.
    m_progressionEvents.push_back(ProgressionEvent{status, progression01, progression02, progression03, std::nullopt});
    KeepBounded(m_progressionEvents);
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "NewProgressionEvent",
                                        {std::to_string(static_cast<std::int32_t>(status)), progression01,
                                         progression02, progression03});
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03,
                                           std::int32_t score)
{
    if (!Accepts("NewProgressionEvent")) {
        return;
    }
    m_progressionEvents.push_back(ProgressionEvent{status, progression01, progression02, progression03, score});
    KeepBounded(m_progressionEvents);
    // The status is recorded as its number and the score comes last, so this form yields five
    // arguments where the one without a score yields four.
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "NewProgressionEvent",
                                        {std::to_string(static_cast<std::int32_t>(status)), progression01,
                                         progression02, progression03, std::to_string(score)});
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventId)
{
    if (!Accepts("NewDesignEvent")) {
        return;
    }
    // No value is stored as `nullopt`, and the record then holds the event id alone.
    m_designEvents.push_back(DesignEvent{eventId, std::nullopt});
    KeepBounded(m_designEvents);
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "NewDesignEvent", {eventId});
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventId, float value)
{
    if (!Accepts("NewDesignEvent")) {
        return;
    }
    m_designEvents.push_back(DesignEvent{eventId, value});
    KeepBounded(m_designEvents);
    // Widening float to double is exact, so 0.5f reaches the text conversion as 0.5; the stored
    // event keeps the value as passed.
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "NewDesignEvent", {eventId, SdkValueText(double{value})});
}

}
