/*
 * Passes advert questions and requests on to the manager whose handle the constructor stores. Each
 * method resolves that handle again with `Get()` and tests the pointer before using it, so no raw
 * pointer outlives a single call. No advert state is cached here: an answer holds only for the
 * moment it was asked.
 */
#include "core/Access/AdsAccess.h"

#include "core/Access/AccessFields.h"
#include "monetisation/Ads/AdsManager.h"

namespace QVCore
{

AdsAccess::AdsAccess(Platform::Ref<QVAds::Ads::AdsManager> adsManager)
{
    // The liveness test looks at the field and not at the argument, so a handle that is already
    // dead is accepted without complaint.
    detail::StoreIfEmpty(m_adsManager, adsManager);
}

bool AdsAccess::IsAdShowing() const
{
    const QVAds::Ads::AdsManager* manager = m_adsManager.Get();
    return manager != nullptr && manager->AdStarted();
}

bool AdsAccess::CanShowInterstitialAd(const std::string& location) const
{
    const QVAds::Ads::AdsManager* manager = m_adsManager.Get();
    return manager != nullptr && manager->CanShowIntersitial(location);
}

void AdsAccess::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    if (QVAds::Ads::AdsManager* manager = m_adsManager.Get())
    {
        manager->TryToShowInterstitial(location, std::move(finished));
        // `finished` has been moved from by now; without this return the fallback below would go
        // on to test and perhaps call it.
        return;
    }
    // Refused at once, as the advert manager does where no interstitial may be shown, so that the
    // caller's flow goes on.
    if (finished)
    {
        finished();
    }
}

bool AdsAccess::CanShowRewardAd(const std::string& location) const
{
    const QVAds::Ads::AdsManager* manager = m_adsManager.Get();
    return manager != nullptr && manager->CanShowUserRequestedAd(location);
}

void AdsAccess::ShowRewardAd(const std::string& location, RewardAdFinished rewardAdFinished)
{
    if (QVAds::Ads::AdsManager* manager = m_adsManager.Get())
    {
        manager->ShowUserRequestedAd(location, std::move(rewardAdFinished));
        return;
    }
    // Calling an empty `std::function` throws, hence the test. The callback runs before this
    // method returns, so the caller's state must be ready beforehand.
    if (rewardAdFinished)
    {
        rewardAdFinished(QVAds::Ads::VideoResult::Failed);
    }
}

void AdsAccess::SetBannerAdsEnabled(bool enabled)
{
    if (QVAds::Ads::AdsManager* manager = m_adsManager.Get())
    {
        manager->EnableBannerAds(enabled);
    }
}

void AdsAccess::SetBannerSizeToRegular()
{
    if (QVAds::Ads::AdsManager* manager = m_adsManager.Get())
    {
        manager->SetBannerSizeToRegular();
    }
}

void AdsAccess::SetBannerSizeToRectangular()
{
    if (QVAds::Ads::AdsManager* manager = m_adsManager.Get())
    {
        manager->SetBannerSizeToRectangular();
    }
}

}
