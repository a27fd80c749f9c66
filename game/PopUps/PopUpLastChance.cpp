/*
 * Runs the offer made after a flip, from its template to the end of the run. The template builder
 * creates the buttons without handlers; Config then attaches them, sets the countdown and marks
 * the offer as showing. A paid recovery, a free recovery and a refusal all pass through
 * m_resolved, so the first to set it decides the run. Recovery goes out as gameplay events, while
 * a refusal or an expired bar goes through an interstitial to the GameManager. The ad callbacks
 * hold a Ref, because the pop-up can be destroyed before they answer.
 */
#include "game/PopUps/PopUpLastChance.h"

#include <memory>

#include "core/Quorvin.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/PopUps/PopUpLastChanceOffer.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

constexpr const char* TITLE_KEY = "LastChance.Title";
constexpr const char* RECOVER_KEY = "LastChance.Recover";
constexpr const char* FREE_RECOVER_KEY = "LastChance.FreeRecover";
constexpr const char* NO_THANKS_KEY = "LastChance.NoThanks";
constexpr const char* RECOVER_OFFER = "recover";

void BuildFlipped(Platform::SceneObject& root)
{
    auto* popUp = root.AddComponent<PopUpLastChance>();
    const LastChanceOffer::Panel panel = LastChanceOffer::BuildPanel(root, TITLE_KEY);
    panel.fill->Owner().SetName(PopUpLastChance::FILL_IMAGE);
    // The buttons are wired by Config.
    Platform::Button* recover =
        LastChanceOffer::AddButton(*panel.panel, PopUpLastChance::RECOVER_BUTTON, 20.0f, RECOVER_KEY, {});
    recover->Owner().AddComponent<InGameRVOfferedAnalytics>()->SetOfferReward(RECOVER_OFFER);
    popUp->SetFields({
        .noThanks =
            LastChanceOffer::AddButton(*panel.panel, PopUpLastChance::NO_THANKS_BUTTON, -330.0f, NO_THANKS_KEY, {}),
        .recover = recover,
        .freeRecover = LastChanceOffer::AddButton(*panel.panel, PopUpLastChance::FREE_RECOVER_BUTTON, -160.0f,
                                                  FREE_RECOVER_KEY, {}),
        .recoverFillImage = panel.fill,
    });
}

}

void PopUpLastChance::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(FLIP_TEMPLATE_PATH, BuildFlipped);
}

// Must run before Config, which reads these references to attach the handlers.
void PopUpLastChance::SetFields(const Fields& fields)
{
    m_noThanks = fields.noThanks;
    m_recover = fields.recover;
    m_freeRecover = fields.freeRecover;
    m_recoverFillImage = fields.recoverFillImage;
}

void PopUpLastChance::Config(Platform::SceneObject* respawnObject, float spawnDist, float recoverTimer, bool freeFlip)
{
    if (Platform::Button* button = m_noThanks.Get())
    {
        button->OnClick().Add(this, LastChanceOffer::Bind(this, &PopUpLastChance::NoThanksPressed));
    }
    if (Platform::Button* button = m_recover.Get())
    {
        button->OnClick().Add(this, LastChanceOffer::Bind(this, &PopUpLastChance::RecoverPressed));
    }
    if (Platform::Button* button = m_freeRecover.Get())
    {
        button->OnClick().Add(this, LastChanceOffer::Bind(this, &PopUpLastChance::FreeRecoverPressed));
    }
    s_isShowing = true;
    // OnFrame waits for this flag. Without it the countdown would run against the initial duration
    // of 0 and decline the offer at once.
    m_configured = true;
    // In seconds, while LastChanceOffer::Timings holds milliseconds: a recoverTimer of 5000 there
    // has to arrive here as 5.
    m_timeToShowRecover = recoverTimer;
    m_currentRecoverTimer = 0.0f;
    m_respawnObject = respawnObject;
    m_spawnDistanceOnSpline = spawnDist;
    m_freeFlip = freeFlip;
    SetFill(0.0f);
    // Counts the offer being made, whether or not the player goes on to take the video.
    Quorvin::IncreaseRewardAdOfferedCount();
}

void PopUpLastChance::OnStart()
{
    const LastChanceOffer::Timings timings = LastChanceOffer::CurrentTimings();
    Platform::Button* noThanks = m_noThanks.Get();
    StartRoutine(
        LastChanceOffer::ShowAfterRealtime(noThanks != nullptr ? &noThanks->Owner() : nullptr,
                                           LastChanceOffer::NoThanksDelaySeconds(timings.timeBeforeNoThanksShown)));
}

void PopUpLastChance::OnFrame()
{
    // The pop-up can outlive its outcome while the interstitial plays, and m_resolved keeps the
    // bar still then. A pending video needs no test: the time scale is 0, so a frame adds nothing
    // to the elapsed time.
    if (!s_isShowing || !m_configured || m_resolved)
    {
        return;
    }
    if (LastChanceOffer::AdvanceCountdown(m_currentRecoverTimer, m_timeToShowRecover, m_recoverFillImage.Get()))
    {
        RanOutOfTime();
    }
}

void PopUpLastChance::NoThanksPressed()
{
    Decline();
}

void PopUpLastChance::RanOutOfTime()
{
    Decline();
}

void PopUpLastChance::RecoverPressed()
{
    if (m_resolved || m_adPending)
    {
        return;
    }
    // Set before the request, so that an answer arriving within the ShowRewardAd call still clears
    // it.
    m_adPending = true;
    FuelSystem::SetAdPlaying(true);
    PauseTime();
    const Platform::Ref<PopUpLastChance> self(this);
    Quorvin::ShowRewardAd(
        REWARD_LOCATION,
        [self] {
            // Comes before the pop-up is looked up, because the time scale is global: the game
            // would stay frozen if the pop-up had gone during the video.
            ResumeTime();
            PopUpLastChance* popUp = self.Get();
            if (popUp == nullptr)
            {
                return;
            }
            popUp->m_adPending = false;
            // The offer may have been declined while the video was pending; the run then has its
            // outcome and the reward changes nothing.
            if (popUp->m_resolved)
            {
                return;
            }
            popUp->m_resolved = true;
            popUp->Close();
            // Cleared before Recover sends its events, so their handlers already see IsShowing()
            // as false.
            s_isShowing = false;
            popUp->Recover();
        },
        [self] {
            // With no reward, an offer not yet resolved stays open: the bar goes on from where it
            // stopped and the button can be pressed again.
            ResumeTime();
            if (PopUpLastChance* popUp = self.Get())
            {
                popUp->m_adPending = false;
            }
        });
}

void PopUpLastChance::FreeRecoverPressed()
{
    if (m_resolved)
    {
        return;
    }
    // Also settles the matter for a video still pending, whose reward callback will find this set
    // and not recover a second time.
    m_resolved = true;
    Close();
    s_isShowing = false;
    Recover();
}

void PopUpLastChance::PauseTime()
{
    Platform::Time::SetTimeScale(0.0f);
}

void PopUpLastChance::ResumeTime()
{
    Platform::Time::SetTimeScale(1.0f);
}

void PopUpLastChance::Decline()
{
    if (m_resolved)
    {
        return;
    }
    // Set before the interstitial is requested, so a further press, the countdown or a late video
    // reward cannot decide the run again while it plays.
    m_resolved = true;
    const Platform::Ref<PopUpLastChance> self(this);
    auto complete = [self] {
        if (PopUpLastChance* popUp = self.Get())
        {
            popUp->IntComplete();
        }
        else if (GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr)
        {
            // The pop-up went while the interstitial played; the run still ends.
            run->GameOver_Crash();
        }
    };
    if (QVGameplay::InterstitialManager* interstitials = QVGameplay::InterstitialManager::Instance())
    {
        interstitials->TryShowAd(INTERSTITIAL_LOCATION, complete);
        return;
    }
    // With no interstitial manager the run ends straight away instead of waiting for an ad.
    complete();
}

void PopUpLastChance::IntComplete()
{
    Close();
    s_isShowing = false;
    if (GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr)
    {
        run->GameOver_Crash();
    }
}

void PopUpLastChance::Recover()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    // A missing config falls back to the default reward, so the refill is sent either way, and
    // ahead of the respawn.
    GameplayEvents::SendFuelRefilledEvent(config ? config->fuelRewardOnRecover : GameplayConfig{}.fuelRewardOnRecover);
    GameplayEvents::SendRespawnEvent(m_spawnDistanceOnSpline);
}

void PopUpLastChance::SetFill(float amount)
{
    if (Platform::Image* fill = m_recoverFillImage.Get())
    {
        fill->SetFillAmount(amount);
    }
}

void PopUpLastChance::HandleDestroyed()
{
    PopUpBase::HandleDestroyed();
    // RecoverPressed raises this shared flag, which would otherwise outlast a pop-up destroyed in
    // the middle of a video.
    FuelSystem::SetAdPlaying(false);
    // Whatever destroyed it, no flip may find a last chance that is no longer there.
    s_isShowing = false;
}
