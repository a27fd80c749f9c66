#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Application;

// The SDK's progression status values.
enum class GAProgressionStatus : std::int32_t {
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

// Stand-in of the game-analytics SDK: initialised with the game key and secret key of its own
// settings (`SdkConfiguration`), then takes progression and design events. Events made before
// initialisation has completed are dropped and counted, as the SDK drops them. Initialisation
// completes at once unless a test scripts a delay. Keys are never recorded or logged: the record
// says only whether both were present. One per application (`Application::Service`); main thread
// only.
class GameAnalyticsSdk {
public:
    static constexpr const char* SDK_NAME = "GameAnalytics";

    struct ProgressionEvent {
        GAProgressionStatus status = GAProgressionStatus::Undefined;
        std::string progression01;
        std::string progression02;
        std::string progression03;
        std::optional<std::int32_t> score;  // absent when sent without one
    };
    struct DesignEvent {
        std::string eventId;
        std::optional<float> value;
    };

    explicit GameAnalyticsSdk(Application& app);

    // Starts the SDK with the keys of its settings; a second call does nothing.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }
    // False when either key was missing at `Initialize` (the SDK then stays uninitialised).
    bool HasKeys() const { return m_hasKeys; }

    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03);
    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03, std::int32_t score);
    void NewDesignEvent(const std::string& eventId);
    void NewDesignEvent(const std::string& eventId, float value);

    const std::vector<ProgressionEvent>& ProgressionEvents() const { return m_progressionEvents; }
    const std::vector<DesignEvent>& DesignEvents() const { return m_designEvents; }
    std::int32_t DroppedEventCount() const { return m_droppedEvents; }

    // Test scripting: initialisation completes this many frames after `Initialize` (0 = at once).
    void SetInitializeDelayFrames(std::int32_t frames) { m_initializeDelayFrames = frames; }

private:
    bool Accepts(const char* callName);

    Application& m_app;
    bool m_initializeCalled = false;
    bool m_initialized = false;
    bool m_hasKeys = false;
    std::int32_t m_initializeDelayFrames = 0;
    std::int32_t m_droppedEvents = 0;
    std::vector<ProgressionEvent> m_progressionEvents;
    std::vector<DesignEvent> m_designEvents;
};

}
