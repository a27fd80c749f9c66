#include "core/Access/AdsAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// The advert manager comes with the advert layer; until then every operation answers as for an
// absent manager.

AdsAccess::AdsAccess(Platform::Ref<QVAds::Ads::AdsManager> adsManager)
{
    detail::StoreIfEmpty(m_adsManager, adsManager);
}

bool AdsAccess::IsAdShowing() const
{
    return false;
}

bool AdsAccess::CanShowInterstitialAd(const std::string& location) const
{
    return false;
}

void AdsAccess::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    // Refused at once, as the advert manager does where no interstitial may be shown, so that the
    // caller's flow goes on.
    if (finished)
    {
        finished();
    }
}

bool AdsAccess::CanShowRewardAd(const std::string& location) const
{
    return false;
}

void AdsAccess::ShowRewardAd(const std::string& location, RewardAdFinished rewardAdFinished)
{
    if (rewardAdFinished)
    {
        rewardAdFinished(QVAds::Ads::VideoResult::Failed);
    }
}

void AdsAccess::SetBannerAdsEnabled(bool enabled)
{
}

void AdsAccess::SetBannerSizeToRegular()
{
}

void AdsAccess::SetBannerSizeToRectangular()
{
}

}
