/*
 * Decides whether an interstitial may show by comparing the remote limits with the moments of the
 * last adverts. The constructor subscribes to the advert events that write those moments, and the
 * queries read them back. The location query first needs the general one to pass, then applies the
 * location's own switch and cool-down.
 */
#include "monetisation/Ads/AdsCheckCanShow.h"

#include "core/GDPR/GDPRManager.h"
#include "core/Quorvin.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Utils/TimeUtils.h"
#include "monetisation/Ads/AdEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "records/GameSettings/GameSettings.h"

namespace QVAds::Ads
{

AdsCheckCanShow::AdsCheckCanShow()
{
    m_connections.push_back(
        AdEvents::RewardAdShown.Connect([this](const std::string& location) { UpdateLastRewardAdTime(location); }));
    m_connections.push_back(AdEvents::InterstitialAdShown.Connect(
        [this](const std::string& location) { UpdateLastInterstialAdTime(location); }));
    // A cross promotion counts as an interstitial: it restarts the global cool-down and the one of
    // its location.
    m_connections.push_back(AdEvents::CrossPromotionAdShown.Connect(
        [this](const std::string& location) { UpdateLastInterstialAdTime(location); }));
}

// The moments belong to the application as a service, so there are none without a current
// application and callers must expect null.
AdsCheckCanShow::Times* AdsCheckCanShow::SharedTimes()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Times>() : nullptr;
}

bool AdsCheckCanShow::CanShowAnyInterstitial() const
{
    const auto settings = Quorvin::GetGameSettings();
    const Times* times = SharedTimes();
    if (!settings || !settings->adSettings || times == nullptr)
    {
        return false;
    }
    const auto& ads = *settings->adSettings;
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    const auto sinceStart = static_cast<std::int64_t>(Platform::Time::RealtimeSinceStart() * 1000.0f);
    // Missing statistics leave 0 boots, which is treated like a first boot.
    std::int32_t boots = 0;
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        if (const auto useStats = core->GetUseStats())
        {
            boots = useStats->GetNumberOfBoots();
        }
    }
    bool startOk = sinceStart > ads.interstitialStartDelay;
    // On a first boot both delays must have passed, so the longer one decides: with 30000 and
    // 60000 ms, an advert 45 seconds after the start is refused.
    if (startOk && boots <= 1)
    {
        startOk = sinceStart > ads.firstTimeInterstitialStartDelay;
    }
    // The moments start at 0, so before the first advert the elapsed time is the whole epoch time
    // and ordinary cool-downs do not hold anything back.
    return startOk && now - times->lastRewardAd > ads.rewardAdInterstitialCooldown &&
           now - times->lastInterstitial > GetInterstitialGlobalCoolDown();
}

std::int64_t AdsCheckCanShow::GetInterstitialGlobalCoolDown() const
{
    const auto settings = Quorvin::GetGameSettings();
    if (!settings)
    {
        return 0;
    }
    const std::int64_t coolDown = settings->adSettings ? settings->adSettings->interstitialGlobalCoolDown : 0;
    const auto gdprManager = m_gdprManager.lock();
    // A player who has not answered yet keeps the plain cool-down. After a refusal 60000 ms with a
    // multiplier of 1.5 becomes 90000.
    if (settings->gdpr && settings->gdpr->enabled && gdprManager && gdprManager->HasAnsweredGDPR() &&
        !gdprManager->HasGivenConsent())
    {
        const double multiplier = static_cast<double>(settings->gdpr->interstitialGlobalCoolDownNoConsentMultiplier);
        return static_cast<std::int64_t>(static_cast<double>(coolDown) * multiplier);
    }
    return coolDown;
}

bool AdsCheckCanShow::CanShowInterstitialAtLocation(const std::string& location) const
{
    const auto settings = Quorvin::GetGameSettings();
    if (!settings || !settings->adSettings || !CanShowAnyInterstitial())
    {
        return false;
    }
    // Not tested for null, because CanShowAnyInterstitial has already refused in that case.
    const Times* times = SharedTimes();
    for (const auto& entry : settings->adSettings->interstitialLocationSettings)
    {
        if (!entry || entry->location != location)
        {
            continue;
        }
        if (!entry->canShow)
        {
            return false;
        }
        // A location without a recorded advert has no cool-down of its own to wait for.
        const auto recorded = times->lastInterstitialAtLocation.find(location);
        if (recorded == times->lastInterstitialAtLocation.end())
        {
            return true;
        }
        return QVCore::Utils::TimeUtils::GetEpochTimeMills() - recorded->second > entry->cooldown;
    }
    return false;
}

void AdsCheckCanShow::UpdateLastInterstialAdTime(const std::optional<std::string>& location)
{
    Times* times = SharedTimes();
    if (!location || times == nullptr)
    {
        return;
    }
    // One clock reading serves both records, so the global and the location cool-down start at the
    // same moment.
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    times->lastInterstitial = now;
    times->lastInterstitialAtLocation[*location] = now;
}

void AdsCheckCanShow::UpdateLastRewardAdTime(const std::optional<std::string>&)
{
    if (Times* times = SharedTimes())
    {
        times->lastRewardAd = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    }
}

}
