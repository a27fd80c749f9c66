/*
 * Turns the free-text fields of campaigns and creatives into enums, and looks up a stage's timers
 * by name. The functions are stateless and have a fallback for text they do not know, so a new
 * server value changes behaviour silently instead of raising an error.
 */
#include "records/CrossPromotion/XPromoExtensions.h"

#include <string_view>

namespace QVServer::Requests
{

XPromoCampaignExtensions::CampaignType XPromoCampaignExtensions::GetCampaignType(const XPromoCampaign& campaign)
{
    if (campaign.type == "ml")
    {
        return CampaignType::ORDERED;
    }
    if (campaign.type == "testing")
    {
        return CampaignType::TESTING;
    }
    if (campaign.type == "boost")
    {
        return CampaignType::BOOST;
    }
    // Unknown text switches a campaign off: "ML" fails the case-sensitive test against "ml" and
    // ends here.
    return CampaignType::DISABLED;
}

XPromoCreativeExtensions::AdType XPromoCreativeExtensions::GetAdType(const XPromoCreative& creative)
{
    if (creative.adType == "rv")
    {
        return AdType::REWARD;
    }
    if (creative.adType == "int")
    {
        return AdType::INTERSTITIAL;
    }
    if (creative.adType == "bigban")
    {
        return AdType::BIG_BANNER;
    }
    // "ban" has no test of its own; it arrives here together with unknown text.
    return AdType::BANNER;
}

XPromoCreativeExtensions::Orientation XPromoCreativeExtensions::GetOrientation(const XPromoCreative& creative)
{
    return creative.orientation == "landscape" ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

XPromoCreativeExtensions::AssetType XPromoCreativeExtensions::GetAssetType(const XPromoCreative::Stage& stage)
{
    if (stage.assetType == "gif")
    {
        return AssetType::GIF;
    }
    if (stage.assetType == "jpg")
    {
        return AssetType::JPG;
    }
    if (stage.assetType == "mp4")
    {
        return AssetType::MP4;
    }
    if (stage.assetType == "png")
    {
        return AssetType::PNG;
    }
    // "html5" also relies on this fallback, so "jpeg" is treated as HTML5, not as JPG.
    return AssetType::HTML5;
}

std::int32_t XPromoCreativeExtensions::GetTimerValue(const XPromoCreative::Stage& stage, TimerType timerType)
{
    std::string_view name;
    switch (timerType)
    {
    case TimerType::CLOSE:
        name = "close";
        break;
    case TimerType::SKIP:
        name = "skip";
        break;
    case TimerType::DURATION:
        name = "duration";
        break;
    }
    for (const auto& timer : stage.timers)
    {
        // Null entries are skipped. With timers skip=5, close=10, close=20, a CLOSE lookup returns
        // 10, because the search stops at the first match.
        if (timer && timer->key == name)
        {
            return timer->value;
        }
    }
    // A timer whose stored value is -1 looks the same to the caller as an absent one.
    return -1;
}

}
