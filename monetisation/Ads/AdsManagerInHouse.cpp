/*
 * Turns the cross-promotion's interstitial and reward events into analytics, player callbacks and
 * the manager's own advert events. `m_adStarted` is true while such an advert runs, which also
 * holds back the banner's delayed load. For a rewarded advert, the reward and the close may arrive
 * in either order: the first leaves a flag, the second finds it and completes the reward. A skip
 * or a failed show ends the run by its own path.
 */
#include <memory>
#include <string>

#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsManager.h"
#include "monetisation/Ads/AdsManagerAnalytics.h"
#include "monetisation/XPromo/XPromoEvents.h"

namespace QVAds::Ads
{

namespace
{

// Where a reward reported after the close is counted: the promotion, not the game's location.
constexpr const char* IN_HOUSE_REWARD_LOCATION = "xpromo";

}

// Call once per manager: a second call would connect the handlers again and count each event
// twice. The handlers capture `this`, so the connections kept in `m_connections` must not outlive
// the manager.
void AdsManager::SubscribeInHouseEvents()
{
    using E = QVXPromo::Events::XPromoEvents;
    auto& c = m_connections;
    c.push_back(E::OnInterstitialAdOpenedEvent.Connect([this] { HandleInHouseInterstitialOpened(); }));
    c.push_back(E::OnInterstitialAdClosedEvent.Connect([this] { HandleInHouseInterstitialClosed(); }));
    c.push_back(E::OnInterstitialAdShowFailedEvent.Connect(
        [this](const std::string&) { HandleInHouseInterstitialShowFailed(); }));
    c.push_back(E::OnInterstitialAdClickedEvent.Connect([this] { HandleInHouseInterstitialClicked(); }));
    c.push_back(E::OnRewardAdOpenedEvent.Connect([this] { HandleInHouseRewardOpened(); }));
    c.push_back(E::OnRewardAdClosedEvent.Connect([this] { HandleInHouseRewardClosed(); }));
    c.push_back(E::OnRewardAdShowFailedEvent.Connect(
        [this](std::int32_t code, const std::string&) { HandleInHouseRewardShowFailed(code); }));
    c.push_back(E::OnRewardAdRewardedEvent.Connect([this] { HandleInHouseRewardRewarded(); }));
    c.push_back(E::OnRewardAdSkippedEvent.Connect([this] { HandleInHouseRewardSkipped(); }));
    c.push_back(E::OnRewardAdClickedEvent.Connect([this] { HandleInHouseRewardClicked(); }));
}

// `rewarded` picks both the schema type and the location member, and `interaction` is then called
// through the base pointer. For example, false with `SetInteractionClicked` sends an interstitial
// schema for `m_currentInterstitialLocation`, marked as clicked.
void AdsManager::SendInHouseSchema(bool rewarded, void (QVAnalytics::Analytics::AdSchema::*interaction)())
{
    std::shared_ptr<QVAnalytics::Analytics::AdSchema> schema;
    if (rewarded)
    {
        schema = std::make_shared<QVAnalytics::Analytics::AdRewardSchema>(QUORVIN_XPROMO_ANALYTICS_NAME,
                                                                          m_currentAdRewardLocation);
    }
    else
    {
        schema = std::make_shared<QVAnalytics::Analytics::AdInterstitialSchema>(QUORVIN_XPROMO_ANALYTICS_NAME,
                                                                                m_currentInterstitialLocation);
    }
    (schema.get()->*interaction)();
    detail::AddSchemaEvent(schema);
}

void AdsManager::HandleInHouseInterstitialOpened()
{
    SendInHouseSchema(false, &QVAnalytics::Analytics::AdSchema::SetInteractionShown);
    m_adStarted = true;
}

void AdsManager::HandleInHouseInterstitialClicked()
{
    SendInHouseSchema(false, &QVAnalytics::Analytics::AdSchema::SetInteractionClicked);
}

void AdsManager::HandleInHouseInterstitialClosed()
{
    SendInHouseSchema(false, &QVAnalytics::Analytics::AdSchema::SetInteractionClosed);
    m_adStarted = false;
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        using Keys = QVCore::SaveData::BucketUseStats;
        // A missing counter reads as 0, so the first close stores 1. Without a core service the
        // count is skipped but the callback and events below still run.
        core->SetInt(Keys::INTERSTITIALS_WATCHED, core->GetInt(Keys::INTERSTITIALS_WATCHED, 0) + 1);
    }
    CallInterstitialCallback();
    // Copied so that both events carry the same location even if a listener to the first one
    // changes the member.
    const std::string location = m_currentInterstitialLocation;
    AdEvents::SendInterstitialAdShownEvent(location);
    AdEvents::SendAdShownEvent(location);
}

// A failed show still runs the callback, so whoever asked for the advert is not left waiting. It
// is neither counted as watched nor reported as shown.
void AdsManager::HandleInHouseInterstitialShowFailed()
{
    CallInterstitialCallback();
    m_adStarted = false;
    AdEvents::SendAdFailedShowEvent();
}

void AdsManager::HandleInHouseRewardOpened()
{
    m_adStarted = true;
    RemoveRewardAdBlocker();
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionShown);
}

void AdsManager::HandleInHouseRewardClicked()
{
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionClicked);
}

// If the close came first, its flag is set and the reward completes here. Otherwise only a flag is
// left, and `HandleInHouseRewardClosed` completes the reward.
void AdsManager::HandleInHouseRewardRewarded()
{
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionRewarded);
    if (m_rewardAdClosed)
    {
        CompleteInHouseReward(IN_HOUSE_REWARD_LOCATION);
        return;
    }
    m_rewardAdRewarded = true;
}

void AdsManager::HandleInHouseRewardClosed()
{
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionClosed);
    if (m_rewardAdRewarded)
    {
        CompleteInHouseReward(m_currentAdRewardLocation);
        return;
    }
    // Closed without a reward so far: `m_adStarted` stays true while `SkippedWait` runs, and a
    // late reward still finds this flag. Any earlier wait is stopped first, so that
    // `m_skippedWaitRoutine` names the only one running.
    m_rewardAdClosed = true;
    StopSkippedWait();
    if (QVCore::Utils::CoroutineHelper* helper = QVCore::Utils::CoroutineHelper::Instance())
    {
        m_skippedWaitRoutine = helper->Run(SkippedWait(Platform::Ref<AdsManager>(this), false));
    }
}

void AdsManager::CompleteInHouseReward(const std::string& shownLocation)
{
    // As the mediation completion, less the watched-advert tracker: the promotion is not a paid
    // advert. The shown events are raised once, here, so each start still has one end.
    const std::string location = shownLocation;
    try
    {
        AdEvents::SendRewardAdShownEvent(location);
        AdEvents::SendAdShownEvent(location);
    }
    catch (...)
    {
        // A listener's failure must not keep the player's reward from being delivered.
    }
    // The state is reset before the callback, so a callback that starts another advert does not
    // have its new state wiped, or meet flags left from this one.
    StopSkippedWait();
    m_adStarted = false;
    m_rewardAdRewarded = false;
    m_rewardAdClosed = false;
    CallRewardCallback(VideoResult::Finished);
}

// A skipped promotion still raises both shown events, like a completed one; only the `VideoResult`
// tells them apart. Stopping the wait first keeps a routine left by an earlier close from running
// on after this result.
void AdsManager::HandleInHouseRewardSkipped()
{
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionSkipped);
    StopSkippedWait();
    CallRewardCallback(VideoResult::Skipped);
    m_rewardAdRewarded = false;
    m_rewardAdClosed = false;
    const std::string location = m_currentAdRewardLocation;
    AdEvents::SendRewardAdShownEvent(location);
    AdEvents::SendAdShownEvent(location);
    m_adStarted = false;
}

// Unlike a failed interstitial, a failed reward show is also recorded as a schema; the error code
// is passed on to `EndRewardedShowFailure`.
void AdsManager::HandleInHouseRewardShowFailed(std::int32_t errorCode)
{
    SendInHouseSchema(true, &QVAnalytics::Analytics::AdSchema::SetInteractionFailed);
    EndRewardedShowFailure(errorCode);
}

}
