#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "monetisation/Ads/AdsManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class Transform;
}

namespace QVCrossPromotion::CrossPromotion
{

class CrossPromotionManager;
class CrossPromotionLocation;
class CrossPromotionAmbient;
class CrossPromotionBanner;

// The show rules of the three live placements: the ambient widget, the promo banner in the advert
// banner slot and the boot promo interstitial tried once per run. The location rules live in
// `CrossPromotionLocation`; this object picks the location and gates on the connection and the
// scene's templates. Main thread only.
class CrossPromotionDisplay : public QVAds::Ads::AdsManager::ICrossPromotionBanner
{
public:
    static constexpr std::string_view AMBIENT_ANALYTICS_LOCATION = "demo_loc";
    static constexpr std::string_view BOOT_ANALYTICS_LOCATION = "boot";

    // The scene's widget templates (resource paths) and location names; none or empty keeps the
    // standard location name.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual std::optional<std::string> GetTemplateCrossPromotionAmbient() const = 0;
        virtual std::optional<std::string> GetTemplateCrossPromotionInterstitial() const = 0;
        virtual std::optional<std::string> GetTemplateCrossPromotionBanner() const = 0;
        virtual std::optional<std::string> GetCrossPromotionInterstitialLocation() const = 0;
        virtual std::optional<std::string> GetCrossPromotionBootInterstitialLocation() const = 0;
        virtual std::optional<std::string> GetCrossPromotionBannerLocation() const = 0;
    };

    // `del` may be null and must outlive the display; the manager is held weakly.
    void Initialise(IDelegate* del, std::shared_ptr<CrossPromotionManager> crossPromotionManager);

    // Whether the container may hold an ambient promo now (a delegate, a showing "Ambient"
    // location and an ambient template).
    bool TryShowCrossPromotionAmbient(Platform::Transform& containerTransform);
    // Whether the "Ambient" location may show now; when it may, the widget gets that location, the
    // analytics location "demo_loc" and no visual dependencies, else it is left unchanged.
    bool TryShowCrossPromotionAmbient(CrossPromotionAmbient& ambientBehaviour);
    // Whether the "Ambient" location may show now; an existing ambient widget asks this.
    bool CanShowCrossPromotionAmbient();
    // Decided at most once per run, even when nothing could be shown. Asked before this run's
    // campaign has been answered, the decision waits for that answer (or failure) for up to
    // BOOT_ANSWER_WAIT_SECONDS of real time and is taken then; false is returned meanwhile. An answer
    // that comes later shows nothing.
    bool TryShowBootPromotionInterstitial(std::function<void()> onFinish);
    static constexpr double BOOT_ANSWER_WAIT_SECONDS = 5.0;
    bool BootInterstitialPending() const { return m_bootPending.IsConnected(); }
    void ShowCrossPromotionInterstitial(std::function<void()> onFinish, const std::string& analitycsLocation);

    bool CanShowCrossPromotionBanner() override;
    void ShowCrossPromotionBanner(std::function<void()> callback, std::function<void()> failCallback) override;
    void BannerDestroy() override;

    bool CanShowCrossPromotionInterstitial();
    void OtherInsterstitialShown();
    bool IsCrossPromotionCoolingDown();

    const std::string& InterstitialLocation() const { return m_crossPromotionInterstitialLocation; }
    const std::string& BootInterstitialLocation() const { return m_crossPromotionBootInterstitialLocation; }
    const std::string& BannerLocation() const { return m_crossPromotionBannerLocation; }
    bool BootInterstitialRequested() const { return m_bootCrossPromoInterstititalRequested; }
    // The live promo banner, or null.
    CrossPromotionBanner* GetCrossPromotionBanner() const;

private:
    CrossPromotionLocation* Location(std::string_view name) const;
    bool DecideBootPromotionInterstitial(std::function<void()> onFinish);
    void DecidePendingBootPromotionInterstitial();
    static bool HasInternet();

    IDelegate* m_delegate = nullptr;
    std::weak_ptr<CrossPromotionManager> m_crossPromotionManager;
    std::string m_crossPromotionInterstitialLocation;
    std::string m_crossPromotionBootInterstitialLocation;
    std::string m_crossPromotionBannerLocation;
    bool m_bootCrossPromoInterstititalRequested = false;
    Platform::Ref<CrossPromotionBanner> m_crossPromotionBanner;
    Platform::EventConnection m_bootPending;
    std::function<void()> m_bootPendingFinish;
    double m_bootPendingSince = 0.0;
};

}
