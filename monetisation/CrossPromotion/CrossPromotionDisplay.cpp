#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/CrossPromotion/CrossPromotionTypes.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

using Keys = QVCore::SaveData::BucketCrossPromotion;

bool HasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

}

void CrossPromotionDisplay::Initialise(IDelegate* del, std::shared_ptr<CrossPromotionManager> crossPromotionManager)
{
    m_delegate = del;
    m_crossPromotionManager = crossPromotionManager;
    m_crossPromotionInterstitialLocation = std::string(CrossPromotionTypes::INTERSTITIAL);
    m_crossPromotionBootInterstitialLocation = std::string(CrossPromotionTypes::BOOT_INTERS);
    m_crossPromotionBannerLocation = std::string(CrossPromotionTypes::BANNER);
    if (m_delegate == nullptr)
    {
        return;
    }
    if (std::optional<std::string> name = m_delegate->GetCrossPromotionInterstitialLocation(); HasText(name))
    {
        m_crossPromotionInterstitialLocation = std::move(*name);
    }
    if (std::optional<std::string> name = m_delegate->GetCrossPromotionBootInterstitialLocation(); HasText(name))
    {
        m_crossPromotionBootInterstitialLocation = std::move(*name);
    }
    if (std::optional<std::string> name = m_delegate->GetCrossPromotionBannerLocation(); HasText(name))
    {
        m_crossPromotionBannerLocation = std::move(*name);
    }
}

CrossPromotionLocation* CrossPromotionDisplay::Location(std::string_view name) const
{
    const std::shared_ptr<CrossPromotionManager> manager = m_crossPromotionManager.lock();
    return manager ? manager->GetLocationSettings(name) : nullptr;
}

bool CrossPromotionDisplay::HasInternet()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

bool CrossPromotionDisplay::CanShowCrossPromotionAmbient()
{
    const std::shared_ptr<CrossPromotionManager> manager = m_crossPromotionManager.lock();
    return manager && manager->CanShowCrossPromotionAtLocation(CrossPromotionTypes::AMBIENT);
}

bool CrossPromotionDisplay::TryShowCrossPromotionAmbient(Platform::Transform&)
{
    return m_delegate != nullptr && CanShowCrossPromotionAmbient() &&
           HasText(m_delegate->GetTemplateCrossPromotionAmbient());
}

bool CrossPromotionDisplay::TryShowBootPromotionInterstitial(std::function<void()> onFinish)
{
    if (m_delegate == nullptr || !HasText(m_delegate->GetTemplateCrossPromotionInterstitial()))
    {
        return false;
    }
    if (!HasInternet() || m_bootCrossPromoInterstititalRequested)
    {
        return false;
    }
    m_bootCrossPromoInterstititalRequested = true;
    CrossPromotionLocation* boot = Location(m_crossPromotionBootInterstitialLocation);
    // The promos shown are the interstitial location's: without one that can show, the boot
    // counters are left alone rather than spending a show on nothing.
    const CrossPromotionLocation* promos = Location(m_crossPromotionInterstitialLocation);
    if (boot == nullptr || promos == nullptr || !promos->CanShow() || !boot->CanShow_BootsBetween())
    {
        return false;
    }
    ShowCrossPromotionInterstitial(std::move(onFinish), std::string(BOOT_ANALYTICS_LOCATION));
    return true;
}

void CrossPromotionDisplay::ShowCrossPromotionInterstitial(std::function<void()> onFinish, const std::string&)
{
    if (m_delegate == nullptr || !HasText(m_delegate->GetTemplateCrossPromotionInterstitial()))
    {
        return;
    }
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetLong(Keys::INTERSTITITAL_SHOWN_TIMESTAMP, QVCore::Utils::TimeUtils::GetEpochTimeSeconds());
    }
    // The pop-up that plays the promo is built on the widgets; until one is open the caller is told
    // at once that the interstitial is over, so nothing waits on it.
    if (onFinish)
    {
        onFinish();
    }
}

bool CrossPromotionDisplay::CanShowCrossPromotionBanner()
{
    if (!HasInternet())
    {
        return false;
    }
    CrossPromotionLocation* banner = Location(m_crossPromotionBannerLocation);
    if (banner == nullptr)
    {
        return false;
    }
    if (banner->CanShow() && banner->CanShow_AdsBetween())
    {
        return true;
    }
    banner->IncreaseAdsBetweenCounter();
    return false;
}

void CrossPromotionDisplay::ShowCrossPromotionBanner(std::function<void()>, std::function<void()> failCallback)
{
    BannerDestroy();
    // No promo banner widget can be placed yet: the slot hears a failure so it loads an advert.
    if (failCallback)
    {
        failCallback();
    }
}

void CrossPromotionDisplay::BannerDestroy() {}

bool CrossPromotionDisplay::CanShowCrossPromotionInterstitial()
{
    if (!HasInternet())
    {
        return false;
    }
    CrossPromotionLocation* location = Location(m_crossPromotionInterstitialLocation);
    return location != nullptr && location->CanShow() && location->CanShow_AdsBetween();
}

void CrossPromotionDisplay::OtherInsterstitialShown()
{
    if (CrossPromotionLocation* location = Location(m_crossPromotionInterstitialLocation))
    {
        location->IncreaseAdsBetweenCounter();
    }
}

bool CrossPromotionDisplay::IsCrossPromotionCoolingDown()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::int64_t shown = core != nullptr ? core->GetLong(Keys::INTERSTITITAL_SHOWN_TIMESTAMP, 0) : 0;
    const CrossPromotionLocation* location = Location(m_crossPromotionInterstitialLocation);
    const std::int64_t coolDown =
        location != nullptr ? location->GetIntParam(CrossPromotionLocation::EXTRAPARAM_COOLDOWN) / 1000 : 0;
    return QVCore::Utils::TimeUtils::GetEpochTimeSeconds() - shown <= coolDown;
}

}
