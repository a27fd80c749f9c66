/*
 * Hands out one connection object per API key and records the calls made on it. The key is checked
 * for its form once per request, and the verdict is what the instance and the record receive.
 */
#include "platform/sdk/AttributionSdk.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkRecorder.h"

namespace Platform {

namespace {

// The length test comes first, so an empty or 31-character key fails at once; a single lower-case
// letter also fails.
bool IsWellFormedKey(const std::string& key)
{
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}

AttributionInstance::AttributionInstance(SdkRecorder& recorder, bool keyWellFormed)
    : m_recorder(recorder), m_keyWellFormed(keyWellFormed)
{}

void AttributionInstance::Connect()
{
    ++m_connects;
    m_recorder.Record(AttributionSdk::SDK_NAME, "Connect");
}

void AttributionInstance::UpdateConversionValue(std::int32_t value)
{
    m_conversionValues.push_back(value);
    KeepBounded(m_conversionValues);
    m_recorder.Record(AttributionSdk::SDK_NAME, "UpdateConversionValue", {std::to_string(value)});
}

AttributionSdk::AttributionSdk(Application& app) : m_app(app) {}

AttributionInstance& AttributionSdk::GetInstance(const std::string& apiKey)
{
    auto& recorder = m_app.Service<SdkRecorder>();
    const bool wellFormed = IsWellFormedKey(apiKey);
    recorder.Record(SDK_NAME, "GetInstance", {wellFormed ? "key well formed" : "key malformed"});
    auto found = std::find_if(m_instances.begin(), m_instances.end(),
                              [&](const Entry& entry) { return entry.apiKey == apiKey; });
    // A malformed key still gets its own instance, which carries the verdict.
    if (found == m_instances.end()) {
        // The instance lives on the heap, so growth of the vector moves the entries but leaves
        // `m_last` and references already handed out valid.
        m_instances.push_back(Entry{apiKey, std::make_unique<AttributionInstance>(recorder, wellFormed)});
        found = std::prev(m_instances.end());
    }
    m_last = found->instance.get();
    return *m_last;
}

}
