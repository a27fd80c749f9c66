#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/AdMediationSdk.h"

namespace QVAds::Ads
{

// The impression record of one advert format (the provider keeps one for interstitials and one for
// rewarded videos): the SDK's impression data of the advert last loaded with data, when its load
// started and when its data arrived, and the unique id the advert got when its data arrived.
//
// A cycle per advert: `StartLoad` (load requested; the previous advert's data and id are
// forgotten, so an advert shown before its own data arrived reports "empty", no revenue and no
// stale id) → `AdLoaded` (data arrived: a new id) → shown → the next `StartLoad`. Times are epoch
// milliseconds of `TimeUtils`. Main thread only.
class MopubImpressionDataWrapper
{
public:
    static constexpr const char* EMPTY_JSON = "empty";
    static constexpr const char* EMPTY_JSON_REPRESENTATION = "emptyJsonRepresentation";

    void StartLoad();
    // Keeps the data (an empty JSON text becomes "emptyJsonRepresentation"), stamps the arrival and
    // gives the advert a new random id in GUID text form (36 characters, lower-case hexadecimal).
    void AdLoaded(const Platform::AdImpressionData& impressionData);

    bool IsLoaded() const { return m_loaded; }
    const std::optional<std::string>& GetAdUniqueID() const { return m_adUniqueId; }
    Platform::AdImpressionData GetMopubData() const { return m_impressionData; }
    std::int64_t GetLoadDuration() const { return m_loadedTime - m_loadStartTime; }
    // The data's JSON text once loaded; "empty" before.
    std::string GetJsonRepresenation() const;

    // A random GUID from the current application's seeded source.
    static std::string NewGuid();

private:
    Platform::AdImpressionData m_impressionData;
    std::int64_t m_loadStartTime = 0;
    std::int64_t m_loadedTime = 0;
    bool m_loaded = false;
    std::optional<std::string> m_adUniqueId;
};

}
