/*
 * Keeps one banner slot filled, choosing between a cross-promotion banner and the provider's own.
 * `LoadBanner` is the single decision point: displays, failures, dismissals, the count-down and
 * free-time grants lead back to it, so they set their flags before they call it.
 * `m_bannerLoadingOrShowing` blocks a second request, and `m_forceCheckForCrossPromoCounter` lets
 * the count-down past that block. Routines that outlive a call hold a `Ref` and check it again
 * after each wait.
 */
#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Quorvin.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/TimeUtils.h"
#include "monetisation/Ads/AdsManager.h"
#include "monetisation/Ads/AdsManagerAnalytics.h"
#include "records/GameSettings/GameSettings.h"

// The banner slot of the advert manager.

namespace QVAds::Ads
{

void AdsManager::LoadBanner()
{
    // The flag stays set until `WaitAndLoadBanner` clears it, so the first banner is requested
    // only after the reload wait.
    if (m_firstTimeBannerInit)
    {
        if (QVCore::Utils::CoroutineHelper* helper = QVCore::Utils::CoroutineHelper::Instance())
        {
            helper->Run(WaitAndLoadBanner(Platform::Ref<AdsManager>(this)));
        }
        return;
    }
    if (!m_adsEnabled || !m_bannerAdsEnabled || DoesUserHaveFreeAdTime())
    {
        DestroyBanner();
        return;
    }
    if (m_bannerLoadingOrShowing && !m_forceCheckForCrossPromoCounter)
    {
        return;
    }
    // Cross-promotion goes first. If it declines on a forced check, the banner on screen stays and
    // only the count-down restarts; a provider banner is requested on unforced calls.
    if (m_crossPromotionCheckCanShow && m_crossPromotionCheckCanShow->CanShowCrossPromotionBanner())
    {
        if (m_bannerLoaded)
        {
            DestroyBanner();
        }
        const Platform::Ref<AdsManager> self(this);
        m_crossPromotionCheckCanShow->ShowCrossPromotionBanner(
            [self] {
                if (AdsManager* manager = self.Get())
                {
                    manager->BannerDisplayedSuccess();
                }
            },
            [self] {
                if (AdsManager* manager = self.Get())
                {
                    manager->FailedLoadCrossPromoBanner();
                }
            });
    }
    else if (m_forceCheckForCrossPromoCounter)
    {
        StartBannerCountDownTimer();
    }
    else if (m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->LoadBanner();
    }
    m_forceCheckForCrossPromoCounter = false;
    m_bannerLoadingOrShowing = true;
}

// Each pass doubles the next wait: a wait of w is followed by 2w, then 4w, until
// `HandleBannerLoaded` resets it. The manager is fetched again after the waits because it may have
// gone meanwhile; a lost manager also ends the `WaitWhile`.
Platform::Routine AdsManager::WaitAndLoadBanner(Platform::Ref<AdsManager> self)
{
    AdsManager* manager = self.Get();
    if (manager == nullptr)
    {
        co_return;
    }
    co_await Platform::WaitSeconds{manager->m_adReloadTime};
    co_await Platform::WaitWhile{[self] {
        const AdsManager* current = self.Get();
        return current != nullptr && current->m_adStarted;
    }};
    manager = self.Get();
    if (manager == nullptr)
    {
        co_return;
    }
    manager->m_firstTimeBannerInit = false;
    manager->m_adReloadTime *= 2.0f;
    manager->LoadBanner();
}

void AdsManager::StartBannerCountDownTimer()
{
    StopBannerCountDownTimer();
    m_bannerCountDownTimerRoutine = StartRoutine(BannerCountDown());
}

void AdsManager::StopBannerCountDownTimer()
{
    if (!m_bannerCountDownTimerRoutine.IsEmpty())
    {
        StopRoutine(m_bannerCountDownTimerRoutine);
    }
    m_bannerCountDownTimerRoutine = {};
}

Platform::Routine AdsManager::BannerCountDown()
{
    const auto settings = Quorvin::GetGameSettings();
    if (!settings || !settings->adSettings)
    {
        co_return;
    }
    // The setting is in milliseconds: 30000 gives a 30 second wait. Zero or less means no
    // count-down.
    const float seconds = static_cast<float>(settings->adSettings->bannerCountUpTime) / 1000.0f;
    if (seconds <= 0.0f)
    {
        co_return;
    }
    co_await Platform::WaitSeconds{seconds};
    // This routine is the count-down that `BannerDisplayedSuccess` would stop: let it go first.
    m_bannerCountDownTimerRoutine = {};
    // Must be set before the next call, which runs `LoadBanner` at once and reads it there.
    m_forceCheckForCrossPromoCounter = true;
    BannerDisplayedSuccess();
}

void AdsManager::BannerDisplayedSuccess()
{
    m_bannerLoadingOrShowing = false;
    StopBannerCountDownTimer();
    LoadBanner();
}

// Retries at once, without the growing wait of `FailedLoadBanner`, because `LoadBanner` asks again
// whether cross-promotion can show and may turn to the provider.
void AdsManager::FailedLoadCrossPromoBanner()
{
    m_bannerLoadingOrShowing = false;
    LoadBanner();
}

void AdsManager::FailedLoadBanner()
{
    m_bannerLoadingOrShowing = false;
    if (QVCore::Utils::CoroutineHelper* helper = QVCore::Utils::CoroutineHelper::Instance())
    {
        helper->Run(WaitAndLoadBanner(Platform::Ref<AdsManager>(this)));
    }
}

void AdsManager::DestroyBanner()
{
    if (m_bannerAdsProvider == nullptr)
    {
        return;
    }
    m_bannerAdsProvider->DestroyBanner();
    StopBannerCountDownTimer();
    m_bannerLoaded = false;
    if (m_crossPromotionCheckCanShow)
    {
        m_crossPromotionCheckCanShow->BannerDestroy();
    }
    m_bannerLoadingOrShowing = false;
}

void AdsManager::HandleBannerLoaded()
{
    m_adReloadTime = AD_RELOAD_WAIT_TIME;
    m_bannerLoaded = true;
    // Banners may have been switched off while this load was under way, so the late arrival is
    // taken down again.
    if (!m_bannerAdsEnabled && m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->DestroyBanner();
        m_bannerLoaded = false;
    }
    StartBannerCountDownTimer();
}

void AdsManager::HandleBannerClicked()
{
    SendBannerSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClicked);
    detail::SendNamedEvent("ad_banner_clicked");
}

void AdsManager::HandleBannerScreenPresented()
{
    SendBannerSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionShown);
}

void AdsManager::HandleBannerScreenDismissed()
{
    SendBannerSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClosed);
    BannerDisplayedSuccess();
}

// Grants add up. With no time running and a clock of 1000000, adding 60000 ends at 1060000; a
// second 60000 moves the end to 1120000. `LoadBanner` then finds the free time and removes the
// banner.
void AdsManager::GiveFreeNoAdsTime(std::int64_t timeToAdd)
{
    std::int64_t end = m_freeNoAdsEndTime + timeToAdd;
    if (m_freeNoAdsEndTime <= 0)
    {
        end += QVCore::Utils::TimeUtils::GetEpochTimeMills();
    }
    m_freeNoAdsEndTime = end;
    LoadBanner();
}

bool AdsManager::DoesUserHaveFreeAdTime()
{
    if (m_freeNoAdsEndTime <= 0)
    {
        return false;
    }
    if (m_freeNoAdsEndTime >= QVCore::Utils::TimeUtils::GetEpochTimeMills())
    {
        return true;
    }
    // Zeroed before `LoadBanner`, which calls this method again: the inner call then returns false
    // at the first test instead of recursing without end.
    m_freeNoAdsEndTime = 0;
    LoadBanner();
    return false;
}

}
