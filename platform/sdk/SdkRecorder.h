#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameService.h"

namespace Platform {

class Application;

// The stand-ins keep what they record for as long as a test or a host wants to read it, but a
// long run must not grow without bound: past this many entries the oldest half is dropped.
inline constexpr std::size_t MAX_RECORDED_ENTRIES = 20000;

template<class T>
void KeepBounded(std::vector<T>& entries)
{
    if (entries.size() > MAX_RECORDED_ENTRIES) {
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2));
    }
}

// What every SDK stand-in shares: the record of each call made to it (for tests and for the
// host's log) and the scripted timing of the answers SDKs give later (initialisation completions,
// dependency checks). A completion scheduled with a delay of N frames runs in the frame phase of
// the N-th frame stepped after it; with 0 it runs before the scheduling call returns, as an SDK
// that answers at once. A log line never holds a configured key or token (`SdkConfiguration`):
// each is replaced by "***". One per application (`Application::Service`); main thread only.
class SdkRecorder : public FrameService {
public:
    struct Call {
        std::string sdk;                     // "GameAnalytics", "Social", "Attribution", "CrashReporter"
        std::string name;                    // the operation, as the SDK names it
        std::vector<std::string> arguments;  // as text, secrets left out by the stand-in
        std::int32_t frame = 0;              // the application's frame count at the call
    };

    explicit SdkRecorder(Application& app);

    void Record(std::string sdk, std::string name, std::vector<std::string> arguments = {});
    // The calls so far (at most the newest MAX_RECORDED_ENTRIES), in order; the calls of one SDK;
    // how many calls of a name it had.
    const std::vector<Call>& Calls() const { return m_calls; }
    std::vector<Call> CallsOf(const std::string& sdk) const;
    std::int32_t CountOf(const std::string& sdk, const std::string& name) const;
    void ClearCalls() { m_calls.clear(); }

    // Receives one line per call ("sdk Name(arg, arg)"); null = no host log.
    void SetLogSink(std::function<void(const std::string&)> sink) { m_logSink = std::move(sink); }

    void Schedule(std::int32_t delayFrames, std::function<void()> completion);
    std::size_t PendingCount() const { return m_pending.size(); }

    void FrameStep(double deltaSeconds) override;

private:
    struct Pending {
        std::int32_t framesLeft = 0;
        std::function<void()> completion;
    };

    Application& m_app;
    std::vector<Call> m_calls;
    std::vector<Pending> m_pending;
    std::function<void(const std::string&)> m_logSink;
};

}
