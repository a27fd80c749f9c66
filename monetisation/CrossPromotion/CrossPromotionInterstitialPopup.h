#pragma once

#include <string>

#include "core/UI/PopUpBase.h"
#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace QVCrossPromotion::CrossPromotion
{

class CrossPromotionLocation;

// The full-screen promo pop-up (the boot promo): plays one promo of its location and stays up after
// it ends until closed. Its close button shows a count-down in whole seconds, rounded up, for the
// location's "delayBeforeClose" in real time, then the close icon; the close action itself does not
// wait for the count-down. Its destruction counts as an interstitial shown, so other players
// unmute and the advert rules start their cool-downs. Main thread only.
class CrossPromotionInterstitialPopup : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* DISPLAYED_EVENT = "quorvin_intersitial_displayed";
    static constexpr const char* CLICKED_EVENT = "quorvin_intersitial_clicked";
    static constexpr const char* CLOSED_EVENT = "quorvin_intersitial_closed";

    // Scene fields.
    void SetCloseButtonTimerText(Platform::Ref<Platform::TextLabel> label) { m_closeButtonTimerText = label; }
    void SetCloseButtonIconObject(Platform::Ref<Platform::SceneObject> icon) { m_closeButtonIconObject = icon; }
    void SetCloseButtonTimerObject(Platform::Ref<Platform::SceneObject> timer) { m_closeButtonTimerObject = timer; }

    CrossPromotionInterstitialPopup* Init(CrossPromotionLocation* crossPromotionLocation,
                                          const std::string& analitycsLocation);
    void ConfigureCloseButton(CrossPromotionLocation* crossPromotionLocation);
    void ShowCloseButtonTimer(bool showTimer);
    void SendQuorvinInterstialEvent(const std::string& eventName);
    // The promo tapped: its link, then the pop-up closes.
    void PressedAdd();
    // The close button.
    void PressedX();

    CrossPromotion* GetCrossPromotion() const { return m_crossPromotion.Get(); }
    float CloseButtonTimer() const { return m_closeButtonTimer; }
    const std::string& LocationName() const { return m_locationName; }
    const std::string& AnalyticsLocation() const { return m_analyticsLocation; }

    void OnStart() override;
    void OnFrame() override;

protected:
    void HandleDestroyed() override;

private:
    void ShowRemainingSeconds();

    Platform::Ref<Platform::TextLabel> m_closeButtonTimerText;
    Platform::Ref<Platform::SceneObject> m_closeButtonIconObject;
    Platform::Ref<Platform::SceneObject> m_closeButtonTimerObject;
    Platform::Ref<CrossPromotion> m_crossPromotion;
    std::string m_analyticsLocation;
    float m_closeButtonTimer = 0.0f;
    std::string m_locationName;
};

}
