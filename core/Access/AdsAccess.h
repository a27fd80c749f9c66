#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace QVAds::Ads
{
class AdsManager;

// The answer of a rewarded advert; the advert manager knows it as `AdsManager::VideoResult`.
enum class VideoResult : std::int32_t
{
    Failed = 0,
    FailedNoInternet = 1,
    Skipped = 2,
    Finished = 3,
};
}

namespace QVCore
{

// The hub's door to the advert manager, a component held by checked handle. Without a live advert
// manager the questions answer false and the requests do nothing, except those with an answer, so
// that no caller is left waiting: an interstitial is refused at once (`finished` runs within the
// call) and a rewarded advert is answered at once with `Failed`. Main thread only.
class AdsAccess
{
public:
    using RewardAdFinished = std::function<void(QVAds::Ads::VideoResult result)>;

    explicit AdsAccess(Platform::Ref<QVAds::Ads::AdsManager> adsManager);

    // Whether an advert has started and not yet ended.
    bool IsAdShowing() const;
    bool CanShowInterstitialAd(const std::string& location) const;
    void ShowInterstitialAd(const std::string& location, std::function<void()> finished = {});
    bool CanShowRewardAd(const std::string& location) const;
    // `rewardAdFinished` is called once with the advert's result.
    void ShowRewardAd(const std::string& location, RewardAdFinished rewardAdFinished);
    void SetBannerAdsEnabled(bool enabled);
    void SetBannerSizeToRegular();
    void SetBannerSizeToRectangular();

private:
    Platform::Ref<QVAds::Ads::AdsManager> m_adsManager;
};

}
