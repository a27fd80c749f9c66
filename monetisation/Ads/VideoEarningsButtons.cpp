/*
 * Runs the button block of an earnings screen, from the delayed appearance of the buttons to the
 * result callback. `Config` stores the callbacks and starts the delays; a press then goes through
 * `Press`, which closes at once for collect or plays a rewarded video for a multiplier. Both ways
 * end in `CallCloseCallback`, which reads the button remembered in `m_rewardPressed`. It also
 * updates the saved ignore count, on which `TryShowTriple` bases the choice between double and
 * triple.
 */
#include "monetisation/Ads/VideoEarningsButtons.h"

#include "core/Audio/AudioSoundList.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "core/UI/UIAnimator.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace QVAds::Ads
{

using Keys = QVLocalisation::Localisation::LocalisationKeys;

void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& anim) const
{
    if (QVCore::UI::UIAnimator* animator = m_anim.Get())
    {
        animator->PlayAnimation(anim);
    }
}

void VideoEarningsButtons::ButtonConfig::SetActive(bool active) const
{
    if (Platform::SceneObject* visual = m_visual.Get())
    {
        visual->SetActive(active);
    }
}

bool VideoEarningsButtons::ButtonConfig::IsActive() const
{
    const Platform::SceneObject* visual = m_visual.Get();
    // A missing visual reads as inactive.
    return visual != nullptr && visual->IsActiveSelf();
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text) const
{
    if (Platform::TextLabel* label = m_text.Get())
    {
        label->SetText(text);
    }
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) const
{
    if (Platform::Button* button = m_button.Get())
    {
        button->SetInteractable(interactable);
    }
}

void VideoEarningsButtons::SetButtons(ButtonConfig doubleButton, ButtonConfig tripleButton, ButtonConfig collectButton)
{
    m_doubleButton = std::move(doubleButton);
    m_tripleButton = std::move(tripleButton);
    m_collectButton = std::move(collectButton);
}

void VideoEarningsButtons::Config(std::int64_t amount, std::shared_ptr<Settings> settings,
                                  ButtonClicked onButtonClicked, VideoSuccess onVideoSuccess, bool forceTriple,
                                  std::function<void()> onAdFailed, float claimDelayOverrideSeconds)
{
    m_amount = amount;
    m_settings = std::move(settings);
    m_onButtonClicked = std::move(onButtonClicked);
    m_videoSuccess = std::move(onVideoSuccess);
    m_onAdFailed = std::move(onAdFailed);
    // Both multipliers are hidden first, so a block that is set up again does not keep showing its
    // previous offer during the new delay.
    m_doubleButton.SetActive(false);
    m_tripleButton.SetActive(false);
    if (!m_settings)
    {
        // Nothing says where the videos would play: only collect is offered, at once.
        ShowCollectButton(claimDelayOverrideSeconds > 0.0f ? claimDelayOverrideSeconds : 0.0f);
        return;
    }
    StartRoutine(DoubleTripleDelay(m_settings->doubleTripleButtonDelayTime / 1000, forceTriple));
    // The division is done on whole numbers before the cast: 2500 ms gives 2.0 s, and 999 ms gives
    // 0, which shows collect without a wait.
    const float delay = claimDelayOverrideSeconds > 0.0f
                            ? claimDelayOverrideSeconds
                            : static_cast<float>(m_settings->collectButtonDelayTime / 1000);
    ShowCollectButton(delay);
}

// Replaces only the amount and the click callback; the settings, the other callbacks and the
// buttons stay as they are.
void VideoEarningsButtons::Config(std::int64_t amount, ButtonClicked onButtonClicked)
{
    m_amount = amount;
    m_onButtonClicked = std::move(onButtonClicked);
}

bool VideoEarningsButtons::HasInternetConnection()
{
    // Derived from airplane mode alone; no network is contacted here.
    return !Quorvin::IsInAirplaneMode();
}

Platform::Routine VideoEarningsButtons::DoubleTripleDelay(std::int64_t seconds, bool forceTriple)
{
    if (seconds > 0)
    {
        co_await Platform::WaitRealSeconds{static_cast<double>(seconds)};
    }
    TryShowTriple(forceTriple);
}

Platform::Routine VideoEarningsButtons::CollectDelay(float seconds)
{
    co_await Platform::WaitRealSeconds{seconds};
    m_collectButton.SetActive(true);
}

void VideoEarningsButtons::ShowCollectButton(float delay)
{
    m_collectButton.SetButtonText(FormattedText(Keys::Generic_CollectButton));
    if (delay > 0.0f)
    {
        m_collectButton.SetActive(false);
        // The handle is kept so that `OnDestroyed` can stop a wait still running; it is not set
        // when collect shows at once.
        m_collectButtonDelay = StartRoutine(CollectDelay(delay));
        return;
    }
    m_collectButton.SetActive(true);
}

std::string VideoEarningsButtons::FormattedText(std::string_view key) const
{
    // All three buttons pass the plain amount, not a multiplied one: for 50, double and triple
    // also get "50". The text is made when a button is shown, so `UpdateAmount` does not change a
    // label already set.
    return Quorvin::GetLocalisedText(std::string(key), {std::to_string(m_amount)});
}

std::string VideoEarningsButtons::EarningsType() const
{
    // Settings without an earnings type give an empty sub-key, so such screens share one count.
    return m_settings && m_settings->earningsType ? *m_settings->earningsType : std::string();
}

std::int32_t VideoEarningsButtons::GetNumberOfTimesIgnoredDouble() const
{
    return Quorvin::GetInt(DOUBLE_BUTTON_IGNORE_COUNT, 0, EarningsType());
}

void VideoEarningsButtons::ResetIgnoreCount()
{
    Quorvin::SetInt(DOUBLE_BUTTON_IGNORE_COUNT, 0, EarningsType());
}

void VideoEarningsButtons::TryShowTriple(bool forceTriple)
{
    const std::int32_t target = m_settings ? m_settings->ignoreDoubleTargetShowTriple : 0;
    // With a target of 3, a saved count of 2 still offers the double and 3 offers the triple. A
    // target of 0 offers the triple from the start, since an unsaved count reads as 0.
    if (forceTriple || GetNumberOfTimesIgnoredDouble() >= target)
    {
        m_videoRewardTryingToShow = ButtonTypePressed::TRIPLE;
        ShowTripleButton();
        return;
    }
    m_videoRewardTryingToShow = ButtonTypePressed::DOUBLE;
    ShowDoubleButton();
}

void VideoEarningsButtons::ShowDoubleButton()
{
    ShowMultiplierButton(m_doubleButton, m_tripleButton, Keys::Generic_DoubleButton);
}

void VideoEarningsButtons::ShowTripleButton()
{
    ShowMultiplierButton(m_tripleButton, m_doubleButton, Keys::Generic_TripleButton);
}

void VideoEarningsButtons::ShowMultiplierButton(const ButtonConfig& shown, const ButtonConfig& hidden,
                                                std::string_view textKey)
{
    // Counted when the button is put on offer, whether or not it is pressed later.
    Quorvin::IncreaseRewardAdOfferedCount();
    shown.SetActive(true);
    hidden.SetActive(false);
    shown.SetButtonText(FormattedText(textKey));
    shown.SetButtonInteractable(true);
}

void VideoEarningsButtons::OnCollectPressed()
{
    Press(ButtonTypePressed::COLLECT);
}

void VideoEarningsButtons::OnDoublePressed()
{
    if (!HasInternetConnection())
    {
        Quorvin::ShowPopUpInfo({});
        return;
    }
    Press(ButtonTypePressed::DOUBLE);
}

void VideoEarningsButtons::OnTriplePressed()
{
    if (!HasInternetConnection())
    {
        Quorvin::ShowPopUpInfo({});
        return;
    }
    Press(ButtonTypePressed::TRIPLE);
}

void VideoEarningsButtons::Press(ButtonTypePressed type)
{
    if (m_onButtonClicked)
    {
        m_onButtonClicked(type);
    }
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        if (const auto sounds = audio->AudioSoundList())
        {
            Quorvin::PlayOneShotSFX(sounds->ButtonPositive, 1.0f, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
        }
    }
    // Must be set before the video or the close callback starts, since `CallCloseCallback` takes
    // the button and its multiplier from here.
    m_rewardPressed = type;
    if (type == ButtonTypePressed::COLLECT)
    {
        CallCloseCallback();
        return;
    }
    const std::string location =
        m_settings ? (type == ButtonTypePressed::DOUBLE ? m_settings->adLocationDouble : m_settings->adLocationTriple)
                         .value_or("")
                   : std::string();
    // The video may end after the screen is gone, so its callbacks hold a reference that is
    // checked on each call instead of a bare `this`.
    const Platform::Ref<VideoEarningsButtons> self(this);
    Quorvin::ShowRewardAd(
        location,
        [self] {
            if (VideoEarningsButtons* buttons = self.Get())
            {
                buttons->OnVideoSuccess();
            }
        },
        [self] {
            if (VideoEarningsButtons* buttons = self.Get())
            {
                buttons->AdFailed();
            }
        });
    // The count starts over with the press itself, so it stays reset even if the video then fails.
    if (type == ButtonTypePressed::TRIPLE)
    {
        ResetIgnoreCount();
    }
}

void VideoEarningsButtons::OnVideoSuccess()
{
    CallCloseCallback();
}

void VideoEarningsButtons::AdFailed()
{
    if (m_onAdFailed)
    {
        m_onAdFailed();
    }
}

void VideoEarningsButtons::CallCloseCallback()
{
    // Anything but the double counts as passing it over, so collect and a watched triple both add
    // one.
    if (m_rewardPressed != ButtonTypePressed::DOUBLE && m_settings)
    {
        Quorvin::SetInt(DOUBLE_BUTTON_IGNORE_COUNT, GetNumberOfTimesIgnoredDouble() + 1, EarningsType());
    }
    // Must follow the increment so that the reset wins: with the triple on offer and the flag set,
    // collecting at a count of 3 saves 4 and then 0.
    if (m_videoRewardTryingToShow == ButtonTypePressed::TRIPLE && m_settings && m_settings->resetDoubleIgnoreCount)
    {
        ResetIgnoreCount();
    }
    if (m_videoSuccess)
    {
        // The enum's numbers are the multipliers (DOUBLE is 2), so renumbering the enum would
        // change what the screen is told to pay.
        m_videoSuccess(m_rewardPressed, static_cast<std::int32_t>(m_rewardPressed));
    }
}

void VideoEarningsButtons::OnDestroyed()
{
    if (!m_collectButtonDelay.IsEmpty())
    {
        StopRoutine(m_collectButtonDelay);
    }
}

}
