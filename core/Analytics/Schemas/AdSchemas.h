/*
 * Declares one class per advert event, so that callers build events from typed arguments instead
 * of loose names and keys. Banner, interstitial and reward events share a base with setters, and
 * their constructors leave out the interaction, unique id, bid and provider, which the caller adds
 * afterwards. The other events take everything in the constructor and add no setters of their own.
 * The two data structs only carry the long argument lists into their constructors.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Analytics/Schemas/BaseSchema.h"

namespace QVAnalytics::Analytics
{

// The advert events of the advert layer and the cross-promotion.

class AdSchema : public ClosedSchema
{
public:
    void SetInteractionShown();
    void SetInteractionClicked();
    void SetInteractionClosed();
    void SetInteractionSkipped();
    void SetInteractionRewarded();
    void SetInteractionFailed();
    // An unset id is accepted here, whereas the bid and the provider below need an actual value.
    void SetAdUniqueID(const std::optional<std::string>& id);
    void SetBidUSD(float bid);
    void SetAdProvider(const std::string& adProvider);
};

// Takes no location, unlike the interstitial and reward events.
class AdBannerSchema : public AdSchema
{
public:
    explicit AdBannerSchema(const std::string& adMediator);
};

class AdInterstitialSchema : public AdSchema
{
public:
    AdInterstitialSchema(const std::string& mediator, const std::string& location);
};

class AdRewardSchema : public AdSchema
{
public:
    AdRewardSchema(const std::string& mediator, const std::string& location);
};

// Derives from `ClosedSchema` directly, so the interaction, bid and provider setters are not
// available on it.
class AdNoFillSchema : public ClosedSchema
{
public:
    explicit AdNoFillSchema(const std::optional<std::string>& adUnitFormat);
};

class AdTouchesSchema : public ClosedSchema
{
public:
    AdTouchesSchema(const std::optional<std::string>& appAdId, const std::optional<std::string>& appAdData,
                    std::int32_t appAdStageIndex, std::int32_t appAdPartitionIndex);
};

// The impression block, each field stored when set.
struct AdImpressionData
{
    std::optional<std::string> appVersion;
    std::optional<std::string> adUnitID;
    std::optional<std::string> adUnitName;
    std::optional<std::string> adUnitFormat;
    std::optional<std::string> impressionID;
    std::optional<std::string> currency;
    // Optional, so that an unknown revenue stays distinct from a revenue of 0.0; the same holds
    // for the priority and load time below.
    std::optional<double> publisherRevenue;
    std::optional<std::string> adGroupID;
    std::optional<std::string> adGroupName;
    std::optional<std::string> adGroupType;
    std::optional<std::int32_t> adGroupPriority;
    std::optional<std::string> country;
    std::optional<std::string> precision;
    std::optional<std::string> networkName;
    std::optional<std::string> networkPlacementID;
    std::optional<std::string> jsonRepresentation;
    std::optional<std::string> adUniqueId;
    std::optional<std::int64_t> loadTime;
};

// The constructor is protected, so an impression event can be made only through a subclass, and
// each subclass fixes one event name.
class AdImpressionSchema : public ClosedSchema
{
protected:
    AdImpressionSchema(const char* eventName, const AdImpressionData& data);
};

// This and the three classes after it send the same block and differ only in the event name, so
// the caller picks the class by the stage or outcome to report.
class AdImpressionStandardSchema : public AdImpressionSchema
{
public:
    explicit AdImpressionStandardSchema(const AdImpressionData& data) : AdImpressionSchema("ad_impression", data) {}
};

class AdImpressionEarlySchema : public AdImpressionSchema
{
public:
    explicit AdImpressionEarlySchema(const AdImpressionData& data) : AdImpressionSchema("ad_impression_early", data) {}
};

class AdImpressionLoadedSchema : public AdImpressionSchema
{
public:
    explicit AdImpressionLoadedSchema(const AdImpressionData& data) : AdImpressionSchema("ad_impression_loaded", data)
    {
    }
};

class AdImpressionErrorSchema : public AdImpressionSchema
{
public:
    explicit AdImpressionErrorSchema(const AdImpressionData& data) : AdImpressionSchema("ad_impression_error", data) {}
};

struct XPromoAdData
{
    std::optional<std::string> adType;
    std::optional<std::string> adUniqueId;
    std::optional<std::string> creativeID;
    std::optional<std::string> creativeTargetGameID;
    std::optional<std::string> campaignID;
    std::optional<std::string> campaignType;
    std::optional<std::string> campaignTenjinCampaignName;
    // Not optional, unlike the texts above: a number left unfilled is the same as a real 0, so the
    // caller must set those that matter before building the event.
    std::int32_t campaignImpressionIndex = 0;
    float campaignProbability = 0.0f;
    float campaignLtv = 0.0f;
    float campaignBid = 0.0f;
    float userLtv = 0.0f;
    bool adNoFill = false;
};

class XPromoAdSchema : public ClosedSchema
{
public:
    explicit XPromoAdSchema(const XPromoAdData& data);
};

}
