#pragma once

#include <glm/vec2.hpp>

namespace Platform
{
class SceneObject;
}

namespace QVAds::Ads
{

class VideoEarningsButtons;

// Builds the collect, double and triple buttons of an earnings screen under `parent` (the result
// screens and the offline-earnings pop-up include it in their templates), with the
// `VideoEarningsButtons` component on a holder named HOLDER, its buttons bound to the component's
// handlers. All three start hidden; `Config` shows them. Main thread only.
class EarningsButtonsBlock
{
public:
    static constexpr const char* HOLDER = "VideoEarningsButtons";
    static constexpr const char* COLLECT_BUTTON = "CollectButton";
    static constexpr const char* DOUBLE_BUTTON = "DoubleButton";
    static constexpr const char* TRIPLE_BUTTON = "TripleButton";

    EarningsButtonsBlock() = delete;

    // Positions in the parent; the double and the triple share one place.
    static VideoEarningsButtons* Build(Platform::SceneObject& parent, glm::vec2 collectCentre = {0.0f, 0.0f},
                                       glm::vec2 multiplierCentre = {0.0f, 160.0f});
};

}
