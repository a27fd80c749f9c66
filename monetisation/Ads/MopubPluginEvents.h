#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/sdk/AdMediationSdk.h"

namespace QVAds::Ads
{

// The two events the engine plugin of the mediation SDK adds to the SDK's own reports: an
// interstitial, resp. a rewarded video, has loaded and the SDK's native side has its impression
// data. The native side calls `EmitQuorvinIntLoadedEvent` / `EmitQuorvinRVLoadedEvent` by name
// with a JSON array of text whose first element is the impression JSON; anything else (not JSON,
// not an array of text, empty, a first element that is not a JSON object) raises nothing.
// Main thread only.
class MopubPluginEvents
{
public:
    MopubPluginEvents() = delete;

    static constexpr const char* EMIT_INT_LOADED = "EmitQuorvinIntLoadedEvent";
    static constexpr const char* EMIT_RV_LOADED = "EmitQuorvinRVLoadedEvent";

    static inline Platform::Event<Platform::AdImpressionData> OnQuorvinIntLoaded;
    static inline Platform::Event<Platform::AdImpressionData> OnQuorvinRVLoaded;

    static void EmitQuorvinIntLoadedEvent(std::string_view argsJson);
    static void EmitQuorvinRVLoadedEvent(std::string_view argsJson);
    // A native call by name; false for a name the plugin does not know.
    static bool HandleNativeCall(std::string_view methodName, std::string_view argsJson);

    // The impression data of the call's arguments, or none when they are malformed.
    static std::optional<Platform::AdImpressionData> DecodeArguments(std::string_view argsJson);
    // The impression data of the SDK's JSON text, which is kept as its `jsonRepresentation`; none
    // when the text is not a JSON object.
    static std::optional<Platform::AdImpressionData> DecodeImpression(std::string_view impressionJson);
};

}
