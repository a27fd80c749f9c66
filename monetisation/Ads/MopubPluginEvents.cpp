/*
 * Turns calls from the native plugin, given as a method name and a JSON argument list, into
 * impression events. The name selects the interstitial or the rewarded event, the list is checked
 * and its first entry decoded as a second JSON text, and the resulting record is sent to the
 * handlers. Input that fails a check ends as an empty optional and raises no event.
 */
#include "monetisation/Ads/MopubPluginEvents.h"

#include "backend/Dynamic.h"
#include "backend/JSON.h"

namespace QVAds::Ads
{

namespace
{

std::string Text(const Dynamic& record, const char* key)
{
    return std::string(record[key].AsString());
}

}

std::optional<Platform::AdImpressionData> MopubPluginEvents::DecodeImpression(std::string_view impressionJson)
{
    bool success = false;
    const Dynamic record = QVServer::JSON::JsonDecode(impressionJson, success);
    if (!success || !record.IsTable())
    {
        return std::nullopt;
    }
    using Keys = Platform::AdImpressionKeys;
    Platform::AdImpressionData data;
    data.appVersion = Text(record, Keys::APP_VERSION);
    data.adUnitID = Text(record, Keys::AD_UNIT_ID);
    data.adUnitName = Text(record, Keys::AD_UNIT_NAME);
    data.adUnitFormat = Text(record, Keys::AD_UNIT_FORMAT);
    data.impressionID = Text(record, Keys::IMPRESSION_ID);
    data.currency = Text(record, Keys::CURRENCY);
    // Revenue that is absent or not a number leaves the field at its initial value, so it isn't
    // mistaken for a reported amount.
    if (const Dynamic& revenue = record[Keys::PUBLISHER_REVENUE]; revenue.IsNumber())
    {
        data.publisherRevenue = revenue.AsDouble();
    }
    data.adGroupID = Text(record, Keys::AD_GROUP_ID);
    data.adGroupName = Text(record, Keys::AD_GROUP_NAME);
    data.adGroupType = Text(record, Keys::AD_GROUP_TYPE);
    if (const Dynamic& priority = record[Keys::AD_GROUP_PRIORITY]; priority.IsInteger())
    {
        // A priority beyond 32 bits is not one the SDK writes; it counts as absent.
        if (priority.IsInt32() || (priority.AsInt64() >= INT32_MIN && priority.AsInt64() <= INT32_MAX))
        {
            // The range was checked first because the cast would otherwise wrap: 4294967297 would
            // become priority 1.
            data.adGroupPriority = static_cast<std::int32_t>(priority.AsInt64());
        }
    }
    data.country = Text(record, Keys::COUNTRY);
    data.precision = Text(record, Keys::PRECISION);
    data.networkName = Text(record, Keys::NETWORK_NAME);
    data.networkPlacementID = Text(record, Keys::NETWORK_PLACEMENT_ID);
    // The text is kept exactly as received, so entries not decoded above still reach whoever reads
    // the JSON.
    data.jsonRepresentation = std::string(impressionJson);
    return data;
}

// The impression is JSON inside JSON: the outer list holds strings, and the first string is itself
// an object's text, so it is decoded twice.
std::optional<Platform::AdImpressionData> MopubPluginEvents::DecodeArguments(std::string_view argsJson)
{
    bool success = false;
    const Dynamic args = QVServer::JSON::JsonDecode(argsJson, success);
    if (!success || !args.IsList() || args.Size() == 0)
    {
        return std::nullopt;
    }
    // One entry that isn't a string rejects the whole list, even though only the first is used.
    for (std::size_t i = 0; i < args.Size(); ++i)
    {
        if (!args[i].IsString())
        {
            return std::nullopt;
        }
    }
    return DecodeImpression(args[0].AsString());
}

void MopubPluginEvents::EmitQuorvinIntLoadedEvent(std::string_view argsJson)
{
    if (auto data = DecodeArguments(argsJson); data && OnQuorvinIntLoaded.HasHandlers())
    {
        OnQuorvinIntLoaded.Send(*data);
    }
}

void MopubPluginEvents::EmitQuorvinRVLoadedEvent(std::string_view argsJson)
{
    if (auto data = DecodeArguments(argsJson); data && OnQuorvinRVLoaded.HasHandlers())
    {
        OnQuorvinRVLoaded.Send(*data);
    }
}

// The result tells whether the name was recognised, not whether an event was sent: a known name
// with undecodable arguments still returns true.
bool MopubPluginEvents::HandleNativeCall(std::string_view methodName, std::string_view argsJson)
{
    if (methodName == EMIT_INT_LOADED)
    {
        EmitQuorvinIntLoadedEvent(argsJson);
        return true;
    }
    if (methodName == EMIT_RV_LOADED)
    {
        EmitQuorvinRVLoadedEvent(argsJson);
        return true;
    }
    return false;
}

}
