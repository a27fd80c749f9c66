#pragma once

#include <glm/vec2.hpp>

namespace Platform
{
class SceneObject;
}

namespace QVCrossPromotion::CrossPromotion
{

// The templates of the three promo placements, as builders registered by resource path. Each has
// the player with its image (inside the visual container, hidden until a promo shows), a spinner
// and a tap target over the image; the pop-up adds a close button holding the close icon and the
// count-down label. Objects are named so that scripts and tests can press them by name.
class CrossPromotionTemplates
{
public:
    static constexpr const char* AMBIENT_PATH = "Prefabs/CrossPromotion/CrossPromotionAmbient";
    static constexpr const char* BANNER_PATH = "Prefabs/CrossPromotion/CrossPromotionBanner";
    static constexpr const char* INTERSTITIAL_PATH = "Prefabs/Popups/CrossPromotionInterstitialPopup";

    static constexpr const char* VISUALS = "CrossPromotionVisuals";
    static constexpr const char* IMAGE = "CrossPromotionImage";
    static constexpr const char* SPINNER = "CrossPromotionSpinner";
    static constexpr const char* AMBIENT_BUTTON = "CrossPromotionAmbientButton";
    static constexpr const char* BANNER_BUTTON = "CrossPromotionBannerButton";
    static constexpr const char* POPUP_PROMO_BUTTON = "CrossPromotionPopupPromoButton";
    static constexpr const char* POPUP_CLOSE_BUTTON = "CrossPromotionPopupCloseButton";
    static constexpr const char* POPUP_CLOSE_ICON = "CrossPromotionCloseIcon";
    static constexpr const char* POPUP_CLOSE_TIMER = "CrossPromotionCloseTimer";
    static constexpr const char* POPUP_CLOSE_TIMER_LABEL = "CrossPromotionCloseTimerLabel";

    CrossPromotionTemplates() = delete;

    // Registers the three with the current application, which must exist; registering again
    // replaces them. Main thread only.
    static void Register();
    // A copy of the ambient widget as the last child of `parent`, centred at `centre` (canvas units
    // from the parent's centre); null when its template is not registered. For screen builders.
    static Platform::SceneObject* PlaceAmbient(Platform::SceneObject& parent, glm::vec2 centre);
};

}
