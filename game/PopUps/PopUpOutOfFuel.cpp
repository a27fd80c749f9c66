/*
 * Offers a refill when the tank is empty and ends the run if it is not taken. Creation marks the
 * pop-up as showing, OnStart reads the recover time and releases the countdown, and after that a
 * watched video, a refusal or a full bar decides what happens. m_intShowing covers the wait for
 * the interstitial and m_resolved the time after the outcome; either one blocks a further refusal.
 * Unlike the flip offer it needs no Config call, since its handlers are bound in the template and
 * its duration comes from the settings.
 */
#include "game/PopUps/PopUpOutOfFuel.h"

#include <string>

#include "core/Quorvin.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/PopUps/PopUpLastChanceOffer.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "monetisation/Ads/AdLocations.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

constexpr const char* TITLE_KEY = "OutOfFuel.Title";
constexpr const char* REFILL_KEY = "OutOfFuel.Refill";
constexpr const char* NO_THANKS_KEY = "OutOfFuel.NoThanks";

void BuildOutOfFuel(Platform::SceneObject& root)
{
    // Added before the buttons, because their handlers are bound to this component.
    auto* popUp = root.AddComponent<PopUpOutOfFuel>();
    const LastChanceOffer::Panel panel = LastChanceOffer::BuildPanel(root, TITLE_KEY);
    panel.fill->Owner().SetName(PopUpOutOfFuel::FILL_IMAGE);
    LastChanceOffer::AddButton(*panel.panel, PopUpOutOfFuel::REFILL_BUTTON, 20.0f, REFILL_KEY,
                               LastChanceOffer::Bind(popUp, &PopUpOutOfFuel::OnRefillPressed))
        ->Owner()
        .AddComponent<InGameRVOfferedAnalytics>()
        ->SetOfferReward(QVAds::Ads::AdLocations::Reward::REFILL);
    popUp->SetFields({
        .recoverFillImage = panel.fill,
        .noThanks = LastChanceOffer::AddButton(*panel.panel, PopUpOutOfFuel::NO_THANKS_BUTTON, -200.0f, NO_THANKS_KEY,
                                               LastChanceOffer::Bind(popUp, &PopUpOutOfFuel::OnGiveUpPressed)),
    });
}

GameManager* RunLoop()
{
    // Null when there is no GameManager; callers then skip ending the run.
    return GameManager::Exist() ? GameManager::Instance() : nullptr;
}

}

void PopUpOutOfFuel::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, BuildOutOfFuel);
}

void PopUpOutOfFuel::SetFields(const Fields& fields)
{
    m_recoverFillImage = fields.recoverFillImage;
    m_noThanks = fields.noThanks;
}

void PopUpOutOfFuel::OnCreated()
{
    PopUpBase::OnCreated();
    // Raised at creation rather than in OnStart, so IsShowing() does not wait for the countdown to
    // be ready.
    s_isShowing = true;
}

void PopUpOutOfFuel::OnStart()
{
    const LastChanceOffer::Timings timings = LastChanceOffer::CurrentTimings();
    // Keeps the fraction, unlike the no-thanks delay: 4500 ms becomes 4.5 s here but would be 4 s
    // there.
    m_displayDuration = static_cast<float>(timings.recoverTimer) / 1000.0f;
    // Releases OnFrame only now that the duration is known; the initial 0 would count as time
    // already up.
    m_started = true;
    Platform::Button* noThanks = m_noThanks.Get();
    StartRoutine(
        LastChanceOffer::ShowAfterRealtime(noThanks != nullptr ? &noThanks->Owner() : nullptr,
                                           LastChanceOffer::NoThanksDelaySeconds(timings.timeBeforeNoThanksShown)));
}

void PopUpOutOfFuel::OnFrame()
{
    if (!s_isShowing || !m_started || m_intShowing || m_resolved)
    {
        return;
    }
    // m_recoverTimer counts up from 0 towards m_displayDuration; it is the time gone, not the time
    // left.
    if (LastChanceOffer::AdvanceCountdown(m_recoverTimer, m_displayDuration, m_recoverFillImage.Get()))
    {
        RanOutOfTime();
    }
}

void PopUpOutOfFuel::OnRefillPressed()
{
    if (m_resolved || m_intShowing || m_adPending)
    {
        return;
    }
    m_adPending = true;
    FuelSystem::SetAdPlaying(true);
    PauseTime();
    const Platform::Ref<PopUpOutOfFuel> self(this);
    Quorvin::ShowRewardAd(
        QVAds::Ads::AdLocations::Reward::REFILL,
        [self] {
            // Resumes the global time scale even if the pop-up has gone, since nothing below would
            // run in that case.
            ResumeTime();
            PopUpOutOfFuel* popUp = self.Get();
            if (popUp == nullptr)
            {
                return;
            }
            popUp->m_adPending = false;
            // If a refusal has already ended the run, a late reward must not fill the tank.
            if (popUp->m_resolved)
            {
                return;
            }
            popUp->m_resolved = true;
            // Sends a full tank, where the flip offer sends the configured fuelRewardOnRecover.
            GameplayEvents::SendFuelRefilledEvent(1.0f);
            popUp->Close();
        },
        [self] {
            ResumeTime();
            if (PopUpOutOfFuel* popUp = self.Get())
            {
                popUp->m_adPending = false;
            }
        });
}

void PopUpOutOfFuel::OnGiveUpPressed()
{
    if (m_intShowing || m_resolved)
    {
        return;
    }
    // Set before the ad is requested: should complete run within that call, IntComplete clears the
    // flag and nothing raises it again afterwards.
    m_intShowing = true;
    const Platform::Ref<PopUpOutOfFuel> self(this);
    auto complete = [self] {
        if (PopUpOutOfFuel* popUp = self.Get())
        {
            popUp->IntComplete();
        }
        else if (GameManager* run = RunLoop())
        {
            // The pop-up was destroyed before the interstitial finished, so the run is ended from
            // here rather than left without a result.
            run->GameOver_OutOfFuel();
        }
    };
    if (QVGameplay::InterstitialManager* interstitials = QVGameplay::InterstitialManager::Instance())
    {
        interstitials->TryShowAd(INTERSTITIAL_LOCATION, complete);
        return;
    }
    complete();
}

void PopUpOutOfFuel::RanOutOfTime()
{
    OnGiveUpPressed();
}

void PopUpOutOfFuel::IntComplete()
{
    m_intShowing = false;
    // Set before the run is ended, so a call back into this pop-up from GameOver_OutOfFuel finds
    // it settled and does nothing.
    m_resolved = true;
    if (GameManager* run = RunLoop())
    {
        run->GameOver_OutOfFuel();
    }
    Close();
}

void PopUpOutOfFuel::PauseTime()
{
    Platform::Time::SetTimeScale(0.0f);
}

void PopUpOutOfFuel::ResumeTime()
{
    Platform::Time::SetTimeScale(1.0f);
}

void PopUpOutOfFuel::HandleDestroyed()
{
    PopUpBase::HandleDestroyed();
    s_isShowing = false;
    // The pop-up can be destroyed with its video unanswered, and this flag is shared with the fuel
    // system, so it must not stay raised.
    FuelSystem::SetAdPlaying(false);
}
