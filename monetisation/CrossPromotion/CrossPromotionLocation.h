#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"

namespace QVCrossPromotion::CrossPromotion
{

class CrossPromotionCache;

// One promotion location: its promo list in back-end order, the saved position in it and the saved
// counters that decide when it may show (bucket "BUCKET_CROSS_PROMOTION", sub-key = the name). The
// per-run fields last as long as the object, which the manager keeps for the process. Main thread
// only; saved values go through the hub's core access and read as defaults without it.
class CrossPromotionLocation
{
public:
    static constexpr std::string_view EXTRAPARAM_BOOTSBETWEEN = "bootsBetween";
    static constexpr std::string_view EXTRAPARAM_BOOTSBEFOREFIRST = "bootsBeforeFirst";
    static constexpr std::string_view EXTRAPARAM_ADSBETWEEN = "adsBetween";
    static constexpr std::string_view EXTRAPARAM_ADSBEFOREFIRST = "adsBeforeFirst";
    static constexpr std::string_view EXTRAPARAM_MINIMUNADSBEFOREPERSESSION = "minimumAdsBeforePerSession";
    static constexpr std::string_view EXTRAPARAM_TIMEBEFORE = "timeBefore";
    static constexpr std::string_view EXTRAPARAM_COOLDOWN = "coolDown";
    static constexpr std::string_view EXTRAPARAM_DELAYBEFORECLOSE = "delayBeforeClose";
    static constexpr std::string_view EXTRAPARAM_LOOPLIST = "loopList";
    static constexpr std::string_view DEFAULT_IMAGE_HOST = "https://images.gorsedale-backend.example/cross-promotion/";

    using Ad = std::shared_ptr<QVServer::Requests::CrossPromotionAd>;
    using Info = std::shared_ptr<QVServer::Requests::CrossPromotionLocationInfo>;

    // `cache` may be null (nothing is cached then) and must outlive the location.
    CrossPromotionLocation(std::string name, Info info, std::vector<Ad> ads, CrossPromotionCache* cache);

    void Init();
    void CheckExpiracy();
    bool IsNewDay();
    void TryWrapIndexInLimits();
    bool IsIndexInLimits() const;
    bool CanShow() const;
    bool CanShow_AdsBetween();
    void IncreaseAdsBetweenCounter();
    bool CanShow_BootsBetween();
    bool CanShow_TimeBefore() const;
    float GetDelayBeforeClose() const;
    void UpdateAd();
    std::int32_t BumpIndex();
    void CacheNext();
    void AddAd(Ad ad);
    void ClearAds();

    const Ad& GetAd() const { return m_currentAd; }
    bool IsEmptyAd() const;
    std::int32_t GetLoopCount() const;
    std::int64_t GetTimer() const;
    std::optional<std::string> GetActionUrl() const;
    std::optional<std::string> GetVideoPath();
    // The image host followed by the promo's backup image path, only for a relative path (no
    // scheme, no leading "//", no "@", no "\"); none otherwise.
    std::optional<std::string> GetImage() const;
    std::int32_t GetIntParam(std::string_view param) const;
    bool GetBoolParam(std::string_view param) const;
    void IncreaseAdsThisSession() { ++m_adsThisSession; }
    std::int32_t GetAdsThisSession() const { return m_adsThisSession; }

    std::int32_t AdsCount() const { return static_cast<std::int32_t>(m_ads.size()); }
    bool ShowAds() const { return m_locationInfo && m_locationInfo->showAds; }
    const std::string& Name() const { return m_name; }
    std::int32_t Index() const { return m_index; }
    bool Muted() const { return m_locationInfo && m_locationInfo->mute; }
    const Info& LocationInfo() const { return m_locationInfo; }
    const std::vector<Ad>& Ads() const { return m_ads; }

    // The text hashed to notice a changed promo list: every field of every promo, in order.
    static std::string ListText(const std::vector<Ad>& ads);
    // The base address backup image paths are appended to ("/"-terminated): the override when one
    // is set, else "crossPromotionImageHost" of the server settings asset, else DEFAULT_IMAGE_HOST.
    // Only https, or http to a loopback host, is taken.
    static std::string ImageHost();
    // Sets (or, with none or a refused address, clears) the process-wide override; whether it was
    // taken.
    static bool SetImageHost(std::optional<std::string> address);
    static constexpr std::string_view IMAGE_HOST_SETTING = "crossPromotionImageHost";

private:
    void SaveIndex() const;

    std::vector<Ad> m_ads;
    Ad m_currentAd;
    Info m_locationInfo;
    std::int32_t m_index = 0;
    std::string m_name;
    CrossPromotionCache* m_cache;

    bool m_hasCounterIncreased = false;
    bool m_canShowCrossPromotionBootsBetween = false;
    std::int32_t m_adsThisSession = 0;
};

}
