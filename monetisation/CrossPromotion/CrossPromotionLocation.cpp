/*
 * Keeps one location's place in its promo list and decides from saved and per-run counters whether
 * it may show. Init restores the saved index, resets it when the list or the day has changed, and
 * picks the current promo. After that BumpIndex moves the index and UpdateAd makes the promo there
 * current, so the getters go on describing the old promo until UpdateAd runs. Two of the show
 * checks, CanShow_AdsBetween and CanShow_BootsBetween, also write their counters, so asking them
 * is not free of effects.
 */
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"

#include <ctime>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "backend/Queue/ServerSettings.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/CrossPromotion/CrossPromotionCache.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

using Keys = QVCore::SaveData::BucketCrossPromotion;
using QVServer::Requests::CrossPromotionLocationExtension;

// A function-local static, so the override is shared by every location in the process.
std::optional<std::string>& ImageHostOverride()
{
    static std::optional<std::string> host;
    return host;
}

// Day of the year (1 to 366) of the device's local date, on the application's clock and offset.
std::int32_t LocalDayOfYear()
{
    std::int64_t seconds = QVCore::Utils::TimeUtils::GetEpochTimeSeconds();
    if (const Platform::Application* app = Platform::Application::Current())
    {
        seconds += static_cast<std::int64_t>(app->UtcOffsetMinutes()) * 60;
    }
    // The offset has already been added, so the UTC conversion yields local calendar fields; a
    // local-time conversion would apply an offset twice.
    const std::time_t local = static_cast<std::time_t>(seconds);
    std::tm date{};
    gmtime_r(&local, &date);
    // tm_yday counts from 0, so 1 January gives 1.
    return date.tm_yday + 1;
}

}

CrossPromotionLocation::CrossPromotionLocation(std::string name, Info info, std::vector<Ad> ads,
                                               CrossPromotionCache* cache)
    : m_ads(std::move(ads)), m_locationInfo(std::move(info)), m_name(std::move(name)), m_cache(cache)
{
}

bool CrossPromotionLocation::SetImageHost(std::optional<std::string> address)
{
    // A refused address normalises to none, which also drops an override set earlier.
    ImageHostOverride() =
        address ? QVServer::Server::ServerSettings::NormaliseAddress(*address) : std::optional<std::string>();
    // Clearing with none reports true; false means that an address was given and refused.
    return !address || ImageHostOverride().has_value();
}

std::string CrossPromotionLocation::ImageHost()
{
    if (const std::optional<std::string>& host = ImageHostOverride())
    {
        return *host;
    }
    // Without an override the settings asset is loaded and decoded on each call, as the result is
    // not kept.
    const std::optional<std::string> text =
        Platform::Resources::LoadText(std::string(QVServer::Server::ServerSettings::RESOURCE_PATH));
    if (text)
    {
        const Dynamic document = QVServer::JSON::JsonDecode(*text);
        if (std::optional<std::string> host =
                QVServer::Server::ServerSettings::NormaliseAddress(document[IMAGE_HOST_SETTING].AsString()))
        {
            return *host;
        }
    }
    return std::string(DEFAULT_IMAGE_HOST);
}

// A null promo still adds an empty table, so its place in the list counts towards the hash.
// Changing the keys or their set changes the hash for an unchanged list, and CheckExpiracy then
// sends players back to the first promo.
std::string CrossPromotionLocation::ListText(const std::vector<Ad>& ads)
{
    Dynamic::List list;
    for (const Ad& ad : ads)
    {
        Dynamic::Table entry;
        if (ad)
        {
            entry.Set("object_id", Dynamic(ad->objectID.value_or(std::string())));
            entry.Set("location_id", Dynamic(ad->locationId));
            entry.Set("name", Dynamic(ad->name));
            entry.Set("ad_index", Dynamic(ad->adIndex));
            entry.Set("video_url", Dynamic(ad->videoUrl));
            entry.Set("loop_count", Dynamic(ad->loopCount));
            entry.Set("status", Dynamic(ad->status));
            entry.Set("actioned_url", Dynamic(ad->actionUrl));
            entry.Set("backup_image_url", Dynamic(ad->backupImageUrl));
            entry.Set("timer_ms", Dynamic(ad->timer));
        }
        list.push_back(Dynamic(std::move(entry)));
    }
    return QVServer::JSON::JsonEncode(Dynamic(std::move(list))).value_or(std::string());
}

void CrossPromotionLocation::SaveIndex() const
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetInt(Keys::PROMOTION_INDEX, m_index, m_name);
    }
}

// Wrapping comes before CheckExpiracy, which may still set the index to 0. The promo is picked
// only after both, so that it matches the final index.
void CrossPromotionLocation::Init()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    m_index = core != nullptr ? core->GetInt(Keys::PROMOTION_INDEX, 0, m_name) : 0;
    TryWrapIndexInLimits();
    SaveIndex();
    CheckExpiracy();
    if (IsIndexInLimits())
    {
        // A promo that is already current is kept when Init runs again; UpdateAd is what replaces
        // it.
        if (!m_currentAd)
        {
            m_currentAd = m_ads[static_cast<std::size_t>(m_index)];
        }
        if (m_cache != nullptr && m_currentAd)
        {
            m_cache->CacheVideo(m_currentAd->videoUrl);
        }
    }
}

void CrossPromotionLocation::CheckExpiracy()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::string hash = QVCore::Utils::Encryption::CalculateMD5Hash(ListText(m_ads));
    const std::optional<std::string> saved =
        core != nullptr ? core->GetString(Keys::PROMOTION_HASH, std::nullopt, m_name) : std::nullopt;
    // With no hash saved the comparison is unequal, so a first run counts as a changed list and
    // stores its hash.
    const bool changed = saved != hash;
    // IsNewDay stores today as it answers, and is reached only for an unchanged list with
    // dailyReset on.
    if (changed || (m_locationInfo && m_locationInfo->dailyReset && IsNewDay()))
    {
        if (core != nullptr)
        {
            core->SetString(Keys::PROMOTION_HASH, hash, m_name);
        }
        m_index = 0;
        SaveIndex();
    }
}

// Answers true once per change of day, since the new day is saved before returning. Only the day
// of the year is compared, so any different number counts, such as 365 followed by 1.
bool CrossPromotionLocation::IsNewDay()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::int32_t day = LocalDayOfYear();
    const std::int32_t saved = core != nullptr ? core->GetInt(Keys::PROMOTION_DAY, -1, m_name) : -1;
    if (saved != -1 && day == saved)
    {
        return false;
    }
    if (core != nullptr)
    {
        core->SetInt(Keys::PROMOTION_DAY, day, m_name);
    }
    // With no day saved yet (-1), today is just recorded and no reset is asked for.
    return saved != -1;
}

// Without loopList the index may stay at the end of the list, which IsIndexInLimits then reports
// as nothing left to show.
void CrossPromotionLocation::TryWrapIndexInLimits()
{
    if (GetBoolParam(EXTRAPARAM_LOOPLIST) && m_index >= AdsCount())
    {
        m_index = 0;
    }
}

bool CrossPromotionLocation::IsIndexInLimits() const
{
    return m_index >= 0 && m_index < AdsCount();
}

bool CrossPromotionLocation::CanShow() const
{
    return AdsCount() > 0 && ShowAds() && IsIndexInLimits();
}

// A true answer uses up the counter, so call this only when the promo will be shown on it. With
// adsBeforeFirst 3, counters 0 to 2 refuse; at 3 it answers true, marks the first show as done and
// restarts from 0. From then on adsBetween and the per-session minimum must both be met.
bool CrossPromotionLocation::CanShow_AdsBetween()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::int32_t counter = core != nullptr ? core->GetInt(Keys::CROSSPROMO_ADD_COUNTER, 0, m_name) : 0;
    const bool first = core != nullptr && core->GetBool(Keys::CROSSPROMO_ADD_FIRST, false, m_name);
    if (first)
    {
        if (counter < GetIntParam(EXTRAPARAM_ADSBETWEEN) ||
            m_adsThisSession < GetIntParam(EXTRAPARAM_MINIMUNADSBEFOREPERSESSION))
        {
            return false;
        }
    }
    else
    {
        if (counter < GetIntParam(EXTRAPARAM_ADSBEFOREFIRST))
        {
            return false;
        }
        if (core != nullptr)
        {
            core->SetBool(Keys::CROSSPROMO_ADD_FIRST, true, m_name);
        }
    }
    if (core != nullptr)
    {
        core->SetInt(Keys::CROSSPROMO_ADD_COUNTER, 0, m_name);
    }
    return true;
}

// Advances two counts: the saved one, which a show resets, and the per-run one, which
// CanShow_AdsBetween does not reset.
void CrossPromotionLocation::IncreaseAdsBetweenCounter()
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetInt(Keys::CROSSPROMO_ADD_COUNTER, core->GetInt(Keys::CROSSPROMO_ADD_COUNTER, 0, m_name) + 1, m_name);
    }
    IncreaseAdsThisSession();
}

// The first call in a run counts the boot and fixes the answer; later calls repeat it, so asking
// often does not count extra boots. With bootsBeforeFirst 2, the first two boots raise the counter
// to 1 and 2 and refuse, and the third shows and sets it back to 0. bootsBetween applies from then
// on.
bool CrossPromotionLocation::CanShow_BootsBetween()
{
    if (m_hasCounterIncreased)
    {
        return m_canShowCrossPromotionBootsBetween;
    }
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    std::int32_t counter = core != nullptr ? core->GetInt(Keys::CROSSPROMO_BOOT_COUNTER, 0, m_name) : 0;
    const bool first = core != nullptr && core->GetBool(Keys::CROSSPROMO_BOOT_FIRST, false, m_name);
    const std::int32_t needed = GetIntParam(first ? EXTRAPARAM_BOOTSBETWEEN : EXTRAPARAM_BOOTSBEFOREFIRST);
    bool show = false;
    if (counter < needed)
    {
        ++counter;
    }
    else
    {
        if (!first && core != nullptr)
        {
            core->SetBool(Keys::CROSSPROMO_BOOT_FIRST, true, m_name);
        }
        show = true;
        counter = 0;
    }
    if (core != nullptr)
    {
        core->SetInt(Keys::CROSSPROMO_BOOT_COUNTER, counter, m_name);
    }
    m_canShowCrossPromotionBootsBetween = show;
    m_hasCounterIncreased = true;
    return show;
}

bool CrossPromotionLocation::CanShow_TimeBefore() const
{
    // The parameter is in milliseconds, so the start-up time is scaled to match.
    const double sinceStartMs = Platform::Time::RealtimeSinceStartAsDouble() * 1000.0;
    return sinceStartMs > static_cast<double>(GetIntParam(EXTRAPARAM_TIMEBEFORE));
}

float CrossPromotionLocation::GetDelayBeforeClose() const
{
    // Milliseconds to seconds: 2500 gives 2.5, and a missing parameter gives 0.
    return static_cast<float>(GetIntParam(EXTRAPARAM_DELAYBEFORECLOSE)) / 1000.0f;
}

// Past the end of the list the last promo stays current.
void CrossPromotionLocation::UpdateAd()
{
    if (IsIndexInLimits())
    {
        m_currentAd = m_ads[static_cast<std::size_t>(m_index)];
    }
}

// In a list of three, index 2 becomes 0 with loopList on. With it off, 3 is saved and CanShow
// refuses until CheckExpiracy resets the index.
std::int32_t CrossPromotionLocation::BumpIndex()
{
    ++m_index;
    TryWrapIndexInLimits();
    SaveIndex();
    return m_index;
}

// Looks one place ahead without moving the index, wrapping as BumpIndex would, so the video
// fetched is the one shown next. In a looping list of one that is the same promo again.
void CrossPromotionLocation::CacheNext()
{
    std::int32_t next = m_index + 1;
    if (next >= AdsCount() && GetBoolParam(EXTRAPARAM_LOOPLIST))
    {
        next = 0;
    }
    if (next >= 0 && next < AdsCount() && m_cache != nullptr && m_ads[static_cast<std::size_t>(next)])
    {
        m_cache->CacheVideo(m_ads[static_cast<std::size_t>(next)]->videoUrl);
    }
}

void CrossPromotionLocation::AddAd(Ad ad)
{
    m_ads.push_back(std::move(ad));
}

// The index and the current promo are kept, so the getters still answer from that promo while
// CanShow refuses.
void CrossPromotionLocation::ClearAds()
{
    m_ads.clear();
}

bool CrossPromotionLocation::IsEmptyAd() const
{
    return m_currentAd && m_currentAd->status == "empty";
}

std::int32_t CrossPromotionLocation::GetLoopCount() const
{
    return m_currentAd ? m_currentAd->loopCount : 0;
}

std::int64_t CrossPromotionLocation::GetTimer() const
{
    return m_currentAd ? m_currentAd->timer : 0;
}

std::optional<std::string> CrossPromotionLocation::GetActionUrl() const
{
    if (!m_currentAd)
    {
        return std::nullopt;
    }
    return m_currentAd->actionUrl;
}

std::optional<std::string> CrossPromotionLocation::GetVideoPath()
{
    // No current promo, no video address and no cache all give the same answer: none.
    if (!m_currentAd || m_currentAd->videoUrl.empty() || m_cache == nullptr)
    {
        return std::nullopt;
    }
    return m_cache->GetCachedVideo(m_currentAd->videoUrl);
}

std::optional<std::string> CrossPromotionLocation::GetImage() const
{
    if (!m_currentAd || m_currentAd->backupImageUrl.empty())
    {
        return std::nullopt;
    }
    const std::string& path = m_currentAd->backupImageUrl;
    // Each of these forms could lead the finished address away from ImageHost(), so the promo goes
    // without an image instead.
    if (path.find("://") != std::string::npos || path.starts_with("//") || path.find('@') != std::string::npos ||
        path.find('\\') != std::string::npos)
    {
        return std::nullopt;
    }
    return ImageHost() + path;
}

// A missing location info or parameter reads as 0, which for the counter rules means no waiting.
std::int32_t CrossPromotionLocation::GetIntParam(std::string_view param) const
{
    return m_locationInfo ? CrossPromotionLocationExtension::GetParam<std::int32_t>(*m_locationInfo, param, 0) : 0;
}

bool CrossPromotionLocation::GetBoolParam(std::string_view param) const
{
    return m_locationInfo && CrossPromotionLocationExtension::GetParam<bool>(*m_locationInfo, param, false);
}

}
