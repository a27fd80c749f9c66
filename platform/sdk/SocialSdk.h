#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkValue.h"

namespace Platform {

class Application;

// What the social SDK is initialised with; the application id and client token come from its own
// settings (`SdkConfiguration`), never from the caller.
struct SocialInitOptions {
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::optional<std::string> authResponse;  // none = no authorisation answer
    std::string locale = "en_US";
};

// Stand-in of the social SDK: initialise with a completion that may arrive later, activate the
// app, log app events. `Init`'s completion runs once, after the scripted delay, with the SDK
// initialised (unless a test scripts a failed start, when it runs with the SDK still not
// initialised). App events logged while not initialised are refused and counted. The client token
// is never recorded or logged. One per application (`Application::Service`); main thread only.
class SocialSdk {
public:
    static constexpr const char* SDK_NAME = "Social";

    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        SdkParameters parameters;
    };

    explicit SocialSdk(Application& app);

    void Init(const SocialInitOptions& options, std::function<void()> onInitComplete);
    bool IsInitialized() const { return m_initialized; }
    // The application id of the SDK's settings (empty when none is configured).
    const std::string& AppId() const;
    const SocialInitOptions& LastInitOptions() const { return m_options; }

    void ActivateApp(const std::string& appId);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     SdkParameters parameters = {});

    const std::vector<AppEvent>& AppEvents() const { return m_appEvents; }
    std::int32_t ActivationCount() const { return m_activations; }
    std::int32_t RefusedEventCount() const { return m_refusedEvents; }

    // Test scripting: the completion of `Init` arrives this many frames later (0 = at once), and
    // whether the start succeeds.
    void SetInitializeDelayFrames(std::int32_t frames) { m_initializeDelayFrames = frames; }
    void SetInitializeSucceeds(bool succeeds) { m_initializeSucceeds = succeeds; }

private:
    Application& m_app;
    SocialInitOptions m_options;
    bool m_initialized = false;
    bool m_initializeSucceeds = true;
    std::int32_t m_initializeDelayFrames = 0;
    std::int32_t m_activations = 0;
    std::int32_t m_refusedEvents = 0;
    std::vector<AppEvent> m_appEvents;
};

}
