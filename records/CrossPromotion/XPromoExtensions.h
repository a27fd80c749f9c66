#pragma once

#include <cstdint>

#include "records/CrossPromotion/XPromoCreative.h"
#include "records/CrossPromotion/XPromoStruct.h"

namespace QVServer::Requests
{

// Reads the campaign type of an in-house promotion campaign. Exact, case-sensitive comparisons.
class XPromoCampaignExtensions
{
public:
    enum class CampaignType
    {
        ORDERED,
        TESTING,
        BOOST,
        DISABLED,
    };

    XPromoCampaignExtensions() = delete;

    // "ml" -> ORDERED, "testing" -> TESTING, "boost" -> BOOST, anything else -> DISABLED.
    static CampaignType GetCampaignType(const XPromoCampaign& campaign);
};

// Reads the kinds of an in-house promotion's media. Exact, case-sensitive comparisons; every
// unknown text falls back to the kind named below.
class XPromoCreativeExtensions
{
public:
    enum class AdType
    {
        INTERSTITIAL,
        REWARD,
        BANNER,
        BIG_BANNER,
    };
    enum class Orientation
    {
        PORTRAIT,
        LANDSCAPE,
    };
    enum class AssetType
    {
        HTML5,
        GIF,
        JPG,
        MP4,
        PNG,
    };
    enum class TimerType
    {
        CLOSE,
        SKIP,
        DURATION,
    };

    XPromoCreativeExtensions() = delete;

    // "rv", "int", "ban", "bigban"; anything else -> BANNER.
    static AdType GetAdType(const XPromoCreative& creative);
    // "landscape"; anything else -> PORTRAIT.
    static Orientation GetOrientation(const XPromoCreative& creative);
    // "html5", "gif", "jpg", "mp4", "png"; anything else -> HTML5.
    static AssetType GetAssetType(const XPromoCreative::Stage& stage);
    // The value of the stage's first timer keyed by the type's lower-case name ("close", "skip",
    // "duration"); -1 when none is.
    static std::int32_t GetTimerValue(const XPromoCreative::Stage& stage, TimerType timerType);
};

}
