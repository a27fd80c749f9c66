/*
 * Keeps a bounded list of SDK calls, passes each one to an optional log sink, and runs delayed
 * completions. Record stores the call first and then builds the log line, blanking configured
 * values in that line only; the stored arguments stay as passed. Schedule either runs a completion
 * at once or queues it for FrameStep to count down.
 */
#include "platform/sdk/SdkRecorder.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"

namespace Platform {

namespace {

void BlankOut(std::string& line, const std::string& secret)
{
    // The search resumes after the three asterisks just written, so the replacement itself is
    // never matched again.
    for (auto at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 3)) {
        line.replace(at, secret.size(), "***");
    }
}

}

SdkRecorder::SdkRecorder(Application& app) : m_app(app) {}

void SdkRecorder::Record(std::string sdk, std::string name, std::vector<std::string> arguments)
{
    m_calls.push_back(Call{std::move(sdk), std::move(name), std::move(arguments), m_app.FrameCount()});
    KeepBounded(m_calls);
    if (!m_logSink) {
        return;
    }
    // Trimming erases from the front, so the last entry is still the call just added: 20001
    // entries become 10001.
    const Call& call = m_calls.back();
    std::string line = call.sdk + " " + call.name + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        line += (i == 0 ? "" : ", ") + call.arguments[i];
    }
    line += ")";
    // A stand-in never passes a key here; this guards against a caller that logs one as an
    // argument (an event name or parameter built from settings).
    if (const auto* configuration = m_app.FindService<SdkConfiguration>()) {
        for (const std::string& secret : configuration->Secrets()) {
            BlankOut(line, secret);
        }
    }
    m_logSink(line);
}

std::vector<SdkRecorder::Call> SdkRecorder::CallsOf(const std::string& sdk) const
{
    std::vector<Call> calls;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(calls),
                 [&](const Call& call) { return call.sdk == sdk; });
    return calls;
}

std::int32_t SdkRecorder::CountOf(const std::string& sdk, const std::string& name) const
{
    // Counts only calls still held, so the result can drop after a trim or ClearCalls.
    return static_cast<std::int32_t>(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& call) {
        return call.sdk == sdk && call.name == name;
    }));
}

void SdkRecorder::Schedule(std::int32_t delayFrames, std::function<void()> completion)
{
    if (!completion) {
        return;
    }
    if (delayFrames <= 0) {
        completion();
        return;
    }
    m_pending.push_back(Pending{delayFrames, std::move(completion)});
}

void SdkRecorder::FrameStep(double)
{
    // Completions may schedule more; those wait for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A delay of 2 goes to 1 in the first step and to 0 in the second, where the completion is
        // taken out to run.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->completion));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // These run only after the walk over m_pending, since a completion may call Schedule, whose
    // push_back could invalidate the iterator. Those due together run in the order they were
    // scheduled.
    for (auto& completion : due) {
        completion();
    }
}

}
