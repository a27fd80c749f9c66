/*
 * Records SDK calls through SdkRecorder and keeps the app events it accepts. Init hands its
 * completion to the recorder's schedule, and only when that completion runs is it decided whether
 * the SDK counts as initialised; LogAppEvent refuses events until then, or if the start failed.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"

namespace Platform {

SocialSdk::SocialSdk(Application& app) : m_app(app) {}

const std::string& SocialSdk::AppId() const
{
    return m_app.Service<SdkConfiguration>().Value(SdkConfiguration::SOCIAL_APP_ID);
}

void SocialSdk::Init(const SocialInitOptions& options, std::function<void()> onInitComplete)
{
    m_options = options;
    auto& recorder = m_app.Service<SdkRecorder>();
    const bool hasToken = !m_app.Service<SdkConfiguration>().Value(SdkConfiguration::SOCIAL_CLIENT_TOKEN).empty();
    recorder.Record(SDK_NAME, "Init", {options.locale, hasToken ? "token present" : "token missing"});
    // The lambda captures this, so the object must outlive a queued completion. Without a delay it
    // runs before Init returns.
    recorder.Schedule(m_initializeDelayFrames, [this, completion = std::move(onInitComplete)] {
        // Judged when the completion runs, so an application id configured during the delay still
        // counts; a missing token does not fail the start. The flag is set before the caller's
        // completion, which can therefore log events itself after a successful start.
        m_initialized = m_initializeSucceeds && !AppId().empty();
        m_app.Service<SdkRecorder>().Record(SDK_NAME, "InitComplete", {m_initialized ? "initialised" : "failed"});
        if (completion) {
            completion();
        }
    });
}

void SocialSdk::ActivateApp(const std::string& appId)
{
    // The application id is public (it is part of every store listing), so it may be recorded as
    // whether it matches the configured one.
    ++m_activations;
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "ActivateApp", {appId == AppId() ? "configured app" : "other app"});
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, SdkParameters parameters)
{
    auto& recorder = m_app.Service<SdkRecorder>();
    if (!m_initialized) {
        // A refused event is counted and recorded but not added to m_appEvents.
        ++m_refusedEvents;
        recorder.Record(SDK_NAME, "LogAppEvent", {name, "refused: not initialised"});
        return;
    }
    std::vector<std::string> arguments{name};
    if (valueToSum) {
        // Widening to double can show more digits: 0.1f is logged as 0.10000000149011612, while
        // 2.5f stays 2.5.
        arguments.push_back(SdkValueText(double{*valueToSum}));
    }
    // The texts must be built before parameters is moved into the event below; an integer 3 under
    // "qty" becomes "qty=3".
    for (const auto& [key, value] : parameters) {
        arguments.push_back(key + "=" + SdkValueText(value));
    }
    m_appEvents.push_back(AppEvent{name, valueToSum, std::move(parameters)});
    KeepBounded(m_appEvents);
    recorder.Record(SDK_NAME, "LogAppEvent", std::move(arguments));
}

}
