#pragma once

#include <string_view>

namespace QVCrossPromotion::CrossPromotion
{

// The standard location names of the campaign list; the back-end may use others as well.
class CrossPromotionTypes
{
public:
    CrossPromotionTypes() = delete;

    static constexpr std::string_view AMBIENT = "Ambient";
    static constexpr std::string_view INTERSTITIAL = "Interstitial";
    static constexpr std::string_view BANNER = "Banner";
    static constexpr std::string_view BOOT_INTERS = "Boot";
    static constexpr std::string_view FEATURED = "Feature";
    static constexpr std::string_view SETTINGS = "Settings Popup";
};

}
