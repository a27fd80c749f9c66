#pragma once

namespace QVRating::UI
{

// The rating pop-up's template, registered by resource path (`RatePopUp::TEMPLATE_PATH`). Buttons
// are named so that scripts and tests can press them: "RateStar1" to "RateStar5", "RateButton"
// and "RateCloseButton".
class RatingTemplates
{
public:
    static constexpr const char* STAR_BUTTON_PREFIX = "RateStar";
    static constexpr const char* ACTION_BUTTON = "RateButton";
    static constexpr const char* CLOSE_BUTTON = "RateCloseButton";
    static constexpr const char* LOCK_INPUT_LAYER = "RateLockInput";

    RatingTemplates() = delete;

    // Registers the template with the current application, which must exist. Main thread only.
    static void Register();
};

}
