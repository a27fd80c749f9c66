#pragma once

#include <functional>

#include "core/Utils/BaseBehaviour.h"
#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "platform/engine/Ref.h"

namespace QVCrossPromotion::CrossPromotion
{

class CrossPromotionLocation;

// One promo in the advert banner slot: it plays one video, or one image for its display time, then
// reports to the slot and removes itself. Whichever of the two callbacks comes first wins and the
// other is forgotten; a promo that cannot play at all reports a failure. Main thread only.
class CrossPromotionBanner : public QVCore::Utils::BaseBehaviour
{
public:
    static constexpr const char* CLICKED_EVENT = "quorvin_banner_clicked";

    void Init(CrossPromotionLocation* crossPromotionLocation, std::function<void()> callback,
              std::function<void()> failCallback);
    void PlayedCallback();
    void FailCallback();
    void PressedButton();

    CrossPromotion* GetCrossPromotion() const { return m_crossPromotion.Get(); }

    void OnStart() override;

private:
    // Takes both callbacks, so only the first report reaches the slot.
    void Finish(bool played);

    Platform::Ref<CrossPromotion> m_crossPromotion;
    std::function<void()> m_playedCallback;
    std::function<void()> m_failCallback;
};

}
