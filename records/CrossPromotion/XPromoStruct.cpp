/*
 * Ties the JSON keys of the promotion answer to its fields: the pacing limits sit on the outer
 * record, and two separate lists hold campaigns of the same type. Both records run the base
 * mappings before adding their own.
 */
#include "records/CrossPromotion/XPromoStruct.h"

namespace QVServer::Requests
{

void XPromoCampaign::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("xpromo_creative_id", &XPromoCampaign::creativeID);
    AddMapping("xpromo_campaign_id", &XPromoCampaign::campaignID);
    // Several keys differ from their field names, here `type` and below `bid`, which is read from
    // "max_bid"; renaming a field must leave its key alone.
    AddMapping("campaign_type", &XPromoCampaign::type);
    AddMapping("click_url", &XPromoCampaign::clickUrl);
    AddMapping("tenjin_campaign_name", &XPromoCampaign::tenjinCampaignName);
    AddMapping("xpromo_campaign_impression_index", &XPromoCampaign::impressionIndex);
    AddMapping("probability", &XPromoCampaign::probability);
    AddMapping("min_ltv", &XPromoCampaign::minLtv);
    AddMapping("max_bid", &XPromoCampaign::bid);
}

void XPromoStruct::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("current_ltv", &XPromoStruct::currentLtv);
    AddMapping("max_impressions_per_session", &XPromoStruct::maxImpressionsPerSession);
    AddMapping("impression_cooldown_count", &XPromoStruct::cooldownCount);
    AddMapping("impression_cooldown_ms", &XPromoStruct::cooldownMs);
    // Which list a campaign is in comes from the answer itself; its `type` text is not consulted
    // here.
    AddMapping("ordered_campaigns", &XPromoStruct::orderedCampaigns);
    AddMapping("weighted_campaigns", &XPromoStruct::weightedCampaigns);
}

}
