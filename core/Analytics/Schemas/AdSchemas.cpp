/*
 * Fills in the advert events. Each constructor sets the event name and then stores its parameters
 * under keys given as template arguments, so a mistyped key fails to compile. Optional texts go
 * through `SetIfSet`, other values straight to `SetDictValue`. Several events reuse the same key
 * types, so a change to one of those types reaches more than one event.
 */
#include "core/Analytics/Schemas/AdSchemas.h"

#include "core/Analytics/Schemas/ClosedSchemas.h"

namespace QVAnalytics::Analytics
{

using namespace AnalyticParameterTypes;

void AdSchema::SetInteractionShown()
{
    // The six interaction setters write to this same parameter and differ only in the text, so an
    // interaction is a value here and not an event name of its own.
    SetDictValue<AppAdType>("shown");
}

void AdSchema::SetInteractionClicked()
{
    SetDictValue<AppAdType>("clicked");
}

void AdSchema::SetInteractionClosed()
{
    SetDictValue<AppAdType>("closed");
}

void AdSchema::SetInteractionSkipped()
{
    SetDictValue<AppAdType>("skipped");
}

void AdSchema::SetInteractionRewarded()
{
    SetDictValue<AppAdType>("rewarded");
}

void AdSchema::SetInteractionFailed()
{
    SetDictValue<AppAdType>("failed");
}

void AdSchema::SetAdUniqueID(const std::optional<std::string>& id)
{
    // Impression and cross-promotion events put their unique id under the same parameter, so an id
    // used in both can be matched across them.
    SetIfSet<AppAdUniqueId>(*this, id);
}

void AdSchema::SetBidUSD(float bid)
{
    SetDictValue<AppAdBid>(bid);
}

void AdSchema::SetAdProvider(const std::string& adProvider)
{
    SetDictValue<AppAdProvider>(adProvider);
}

AdBannerSchema::AdBannerSchema(const std::string& adMediator)
{
    m_eventName = "ad_banner";
    // The mediator is stored as the context. The provider is a separate parameter, which
    // `SetAdProvider` fills.
    SetDictValue<AppAdContext>(adMediator);
}

AdInterstitialSchema::AdInterstitialSchema(const std::string& mediator, const std::string& location)
{
    m_eventName = "ad_interstitial";
    SetDictValue<AppAdContext>(mediator);
    // The location is a plain string and is passed on even when empty, unlike the optional texts
    // of the other advert events.
    SetDictValue<AppAdLocation>(location);
}

AdRewardSchema::AdRewardSchema(const std::string& mediator, const std::string& location)
{
    m_eventName = "ad_reward";
    SetDictValue<AppAdContext>(mediator);
    SetDictValue<AppAdLocation>(location);
}

AdNoFillSchema::AdNoFillSchema(const std::optional<std::string>& adUnitFormat)
{
    m_eventName = "no_fill";
    SetIfSet<AppAdUnitFormat>(*this, adUnitFormat);
}

AdTouchesSchema::AdTouchesSchema(const std::optional<std::string>& appAdId, const std::optional<std::string>& appAdData,
                                 std::int32_t appAdStageIndex, std::int32_t appAdPartitionIndex)
{
    m_eventName = "ad_touches";
    SetIfSet<AppAdId>(*this, appAdId);
    SetIfSet<AppAdData>(*this, appAdData);
    // Both indexes are passed on unconditionally, so 0 or a negative value is not treated as
    // missing.
    SetDictValue<AppAdStageIndex>(appAdStageIndex);
    SetDictValue<AppAdPartitionIndex>(appAdPartitionIndex);
}

AdImpressionSchema::AdImpressionSchema(const char* eventName, const AdImpressionData& data)
{
    // The name comes from the subclass, so the parameter list below is shared by all four
    // impression events; a field added here appears in each of them.
    m_eventName = eventName;
    SetIfSet<AppAdVersion>(*this, data.appVersion);
    SetIfSet<AppAdUnitId>(*this, data.adUnitID);
    SetIfSet<AppAdUnitName>(*this, data.adUnitName);
    SetIfSet<AppAdUnitFormat>(*this, data.adUnitFormat);
    SetIfSet<AppAdImpressionId>(*this, data.impressionID);
    SetIfSet<AppAdCurrency>(*this, data.currency);
    // Revenue, group priority and load time are handed over as optionals, not unwrapped here, so
    // an unset one is not turned into 0 on the way.
    SetDictValue<AppAdPublisherRevenue>(data.publisherRevenue);
    SetIfSet<AppAdGroupId>(*this, data.adGroupID);
    SetIfSet<AppAdGroupName>(*this, data.adGroupName);
    SetIfSet<AppAdGroupType>(*this, data.adGroupType);
    SetDictValue<AppAdGroupPriority>(data.adGroupPriority);
    SetIfSet<AppAdCountry>(*this, data.country);
    SetIfSet<AppAdPrecision>(*this, data.precision);
    SetIfSet<AppAdNetworkName>(*this, data.networkName);
    SetIfSet<AppAdNetworkPlacementId>(*this, data.networkPlacementID);
    // The text is passed on as it stands; nothing here parses it or checks that it is JSON.
    SetIfSet<AppAdMopubJson>(*this, data.jsonRepresentation);
    SetIfSet<AppAdUniqueId>(*this, data.adUniqueId);
    SetDictValue<AppAdLoadTime>(data.loadTime);
}

XPromoAdSchema::XPromoAdSchema(const XPromoAdData& data)
{
    m_eventName = "xpromo_impression";
    // This is the parameter that the interaction setters use for "shown" or "clicked"; here it
    // takes whatever text the caller supplies.
    SetIfSet<AppAdType>(*this, data.adType);
    SetIfSet<AppAdUniqueId>(*this, data.adUniqueId);
    SetIfSet<AppCreativeId>(*this, data.creativeID);
    SetIfSet<AppCreativeTargetGameId>(*this, data.creativeTargetGameID);
    SetIfSet<AppCampaignId>(*this, data.campaignID);
    SetIfSet<AppCampaignType>(*this, data.campaignType);
    SetIfSet<AppCampaignTenjinCampaignName>(*this, data.campaignTenjinCampaignName);
    // From here on the values are plain numbers and a flag, so they are passed on even when the
    // caller left them at their defaults.
    SetDictValue<AppCampaignImpressionIndex>(data.campaignImpressionIndex);
    SetDictValue<AppCampaignProbability>(data.campaignProbability);
    SetDictValue<AppCampaignLtv>(data.campaignLtv);
    SetDictValue<AppCampaignBid>(data.campaignBid);
    SetDictValue<AppUserLtv>(data.userLtv);
    SetDictValue<AppAdNoFill>(data.adNoFill);
}

}
