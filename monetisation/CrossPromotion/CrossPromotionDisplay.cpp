/*
 * Decides whether a promo may appear as ambient widget, banner or interstitial, and creates the
 * object that shows it. The delegate supplies the templates and may rename locations; the manager,
 * held weakly, supplies the locations, so once it is gone each lookup gives null and nothing is
 * allowed. `Initialise` has to run first. The interstitial at boot is the one decision that can be
 * postponed: it waits for the campaign answer and is then taken from the manager's event. The
 * shown interstitial's time goes into the save data, where the cooldown check reads it.
 */
#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"

#include <utility>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/UI/PopUpBase.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/CrossPromotion/CrossPromotionAmbient.h"
#include "monetisation/CrossPromotion/CrossPromotionBanner.h"
#include "monetisation/CrossPromotion/CrossPromotionInterstitialPopup.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/CrossPromotion/CrossPromotionTypes.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

using Keys = QVCore::SaveData::BucketCrossPromotion;

// A delegate's unset and empty answers are treated alike, as no name or no template.
bool HasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

}

void CrossPromotionDisplay::Initialise(IDelegate* del, std::shared_ptr<CrossPromotionManager> crossPromotionManager)
{
    m_delegate = del;
    m_crossPromotionManager = crossPromotionManager;
    // The defaults are set before the delegate is looked at, so the names are filled even without
    // one, and an unset or empty answer keeps the default.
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
    // The shared pointer is released on return, so the result relies on the manager keeping its
    // locations alive.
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

bool CrossPromotionDisplay::TryShowCrossPromotionAmbient(Platform::Transform& containerTransform)
{
    if (m_delegate == nullptr || !CanShowCrossPromotionAmbient())
    {
        return false;
    }
    const std::optional<std::string> path = m_delegate->GetTemplateCrossPromotionAmbient();
    if (!HasText(path))
    {
        return false;
    }
    Platform::SceneObject* instance = Platform::Resources::Instantiate(*path, &containerTransform.Owner());
    if (instance == nullptr)
    {
        return false;
    }
    if (auto* ambient = instance->GetComponent<CrossPromotionAmbient>())
    {
        // This only stores the location and the analytics name; the widget starts playing from its
        // own start or enable.
        ambient->Init(Location(CrossPromotionTypes::AMBIENT), std::string(AMBIENT_ANALYTICS_LOCATION), {});
    }
    return true;
}

// The widget already exists here, so neither the delegate nor a template is needed. When the
// answer is false, the widget keeps whatever location it had.
bool CrossPromotionDisplay::TryShowCrossPromotionAmbient(CrossPromotionAmbient& ambientBehaviour)
{
    if (!CanShowCrossPromotionAmbient())
    {
        return false;
    }
    ambientBehaviour.Init(Location(CrossPromotionTypes::AMBIENT), std::string(AMBIENT_ANALYTICS_LOCATION), {});
    return true;
}

// True means the interstitial was requested now. False covers both a refusal and a postponed
// decision, and in the postponed case `onFinish` may still be called later, after the
// interstitial.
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
    // Set once the template and connection checks have passed, whatever is decided next. An
    // attempt made offline does not use up the one request, but a refusal by the locations does.
    m_bootCrossPromoInterstititalRequested = true;
    const std::shared_ptr<CrossPromotionManager> manager = m_crossPromotionManager.lock();
    if (manager && !manager->HasHeardFromServer())
    {
        // Start-up asks before this run's campaign can have come back; an unknown "Boot" location
        // then only means "not yet", so the decision waits for the answer.
        m_bootPendingFinish = std::move(onFinish);
        m_bootPendingSince = Platform::Time::RealtimeSinceStartAsDouble();
        m_bootPending = manager->CampaignHandled().Connect([this] { DecidePendingBootPromotionInterstitial(); });
        return false;
    }
    return DecideBootPromotionInterstitial(std::move(onFinish));
}

void CrossPromotionDisplay::DecidePendingBootPromotionInterstitial()
{
    // The connection and the callback are taken out of their members first, so the pending request
    // is used once, whether it leads to a show or is dropped.
    const Platform::EventConnection done = std::move(m_bootPending);
    std::function<void()> onFinish = std::exchange(m_bootPendingFinish, {});
    // An answer later than the limit, or one that comes while offline, drops the request without
    // calling `onFinish`; the caller was already told false. An answer exactly at the limit still
    // counts.
    if (Platform::Time::RealtimeSinceStartAsDouble() - m_bootPendingSince > BOOT_ANSWER_WAIT_SECONDS || !HasInternet())
    {
        return;
    }
    DecideBootPromotionInterstitial(std::move(onFinish));
}

bool CrossPromotionDisplay::DecideBootPromotionInterstitial(std::function<void()> onFinish)
{
    CrossPromotionLocation* boot = Location(m_crossPromotionBootInterstitialLocation);
    // The promos shown are the interstitial location's: without one that can show, the boot
    // counters are left alone rather than spending a show on nothing.
    const CrossPromotionLocation* promos = Location(m_crossPromotionInterstitialLocation);
    // The order matters: `CanShow_BootsBetween` is asked last, so the tests before it can refuse
    // without touching the boot location.
    if (boot == nullptr || promos == nullptr || !promos->CanShow() || !boot->CanShow_BootsBetween())
    {
        return false;
    }
    ShowCrossPromotionInterstitial(std::move(onFinish), std::string(BOOT_ANALYTICS_LOCATION));
    return true;
}

// Shows without asking whether the location may, so callers make that check beforehand.
void CrossPromotionDisplay::ShowCrossPromotionInterstitial(std::function<void()> onFinish,
                                                           const std::string& analitycsLocation)
{
    if (m_delegate == nullptr)
    {
        return;
    }
    const std::optional<std::string> path = m_delegate->GetTemplateCrossPromotionInterstitial();
    if (!HasText(path))
    {
        return;
    }
    // The callback is shared so that, when no pop-up can be opened, the caller still hears that the
    // interstitial is over and nothing waits on it.
    auto finish = std::make_shared<std::function<void()>>(std::move(onFinish));
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<CrossPromotionInterstitialPopup>(*path, [finish] {
        // Emptying the shared callback before calling it lets it run at most once, whether the
        // pop-up or the branch for a missing pop-up gets there first.
        if (const std::function<void()> callback = std::exchange(*finish, {}))
        {
            callback();
        }
    });
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetLong(Keys::INTERSTITITAL_SHOWN_TIMESTAMP, QVCore::Utils::TimeUtils::GetEpochTimeSeconds());
    }
    if (popUp == nullptr)
    {
        if (const std::function<void()> callback = std::exchange(*finish, {}))
        {
            callback();
        }
        return;
    }
    // The boot interstitial also plays this location's promos; only the analytics name tells the
    // two uses apart.
    popUp->Init(Location(m_crossPromotionInterstitialLocation), analitycsLocation);
}

// Not a plain query: a refusal by the location counts as one more advert in between, so an extra
// call brings the next promo banner closer. Being offline or having no location counts nothing.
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

void CrossPromotionDisplay::ShowCrossPromotionBanner(std::function<void()> callback, std::function<void()> failCallback)
{
    // Removes the earlier banner first, so this display keeps at most one.
    BannerDestroy();
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    Platform::SceneObject* canvas = core != nullptr ? core->GetCanvas().Get() : nullptr;
    const std::optional<std::string> path =
        m_delegate != nullptr ? m_delegate->GetTemplateCrossPromotionBanner() : std::nullopt;
    // A missing canvas, delegate or template each ends as a null instance, so all of them reach
    // the single failure branch below.
    Platform::SceneObject* instance =
        canvas != nullptr && HasText(path) ? Platform::Resources::Instantiate(*path, canvas) : nullptr;
    CrossPromotionBanner* banner = instance != nullptr ? instance->GetComponent<CrossPromotionBanner>() : nullptr;
    if (banner == nullptr)
    {
        // The template was created but carries no banner component, so the object is removed
        // instead of staying on the canvas.
        if (instance != nullptr)
        {
            Platform::Destroy(instance);
        }
        // Nothing could be placed: the slot hears a failure so it loads an advert instead.
        if (failCallback)
        {
            failCallback();
        }
        return;
    }
    m_crossPromotionBanner = banner;
    // Has to run before the banner's `OnStart`, which plays through the player that `Init` looks
    // up. From here on the banner owns both callbacks.
    banner->Init(Location(m_crossPromotionBannerLocation), std::move(callback), std::move(failCallback));
}

CrossPromotionBanner* CrossPromotionDisplay::GetCrossPromotionBanner() const
{
    return m_crossPromotionBanner.Get();
}

void CrossPromotionDisplay::BannerDestroy()
{
    // A banner that has already removed itself gives null here. Destroying it this way does not go
    // through `Finish`, so this call reports nothing to the slot.
    if (CrossPromotionBanner* banner = m_crossPromotionBanner.Get())
    {
        Platform::Destroy(&banner->Owner());
    }
    m_crossPromotionBanner = {};
}

// Unlike the banner check, a refusal here does not increase the counter; `OtherInsterstitialShown`
// does that when another interstitial was shown.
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
    // The parameter is in milliseconds and the stored time in seconds. With 60000 and a show at
    // second 1000, the result is true up to and including second 1060 and false from 1061.
    const std::int64_t coolDown =
        location != nullptr ? location->GetIntParam(CrossPromotionLocation::EXTRAPARAM_COOLDOWN) / 1000 : 0;
    // With no stored time, `shown` is 0 and the difference is the whole epoch time, so a display
    // that has never shown an interstitial is not cooling down under any ordinary cooldown.
    return QVCore::Utils::TimeUtils::GetEpochTimeSeconds() - shown <= coolDown;
}

}
