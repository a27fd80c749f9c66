#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "records/GameSettings/GameSettings.h"

namespace Platform
{
class Button;
class SceneObject;
class TextLabel;
}
namespace QVCore::UI
{
class UIAnimator;
}

namespace QVAds::Ads
{

// The three ways an earnings screen offers to take an amount: collect it, double it for a rewarded
// video, or triple it for one. The collect button shows after its delay; after another delay the
// double or, once the player has passed over the double often enough (a saved count per earnings
// type), the triple. Delays are whole seconds of real time (the remote milliseconds divided with
// the remainder dropped), so they run while the game's time is stopped. The screen gets its
// result callback with the button and its multiplier (1, 2, 3) when collect is pressed or a
// multiplier video was watched; a failed or skipped video leaves the buttons for another try.
//
// Without remote settings the collect button shows at once, the multipliers stay hidden and the
// ignore count is left alone. A multiplier press without internet shows the information pop-up
// and does nothing else. Main thread only.
class VideoEarningsButtons : public Platform::Component
{
public:
    enum class ButtonTypePressed : std::int32_t
    {
        NONE = 0,
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
    };

    using Settings = QVGameSettings::GameSettings::GameSettings::VideoRewardButtonSettings;
    using ButtonClicked = std::function<void(ButtonTypePressed type)>;
    using VideoSuccess = std::function<void(ButtonTypePressed type, std::int32_t multiplier)>;

    // The saved ignore count, with the earnings type as sub-key (declared by the game's bucket).
    static constexpr const char* DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";

    // One button of the block; every part may be missing.
    struct ButtonConfig
    {
        Platform::Ref<QVCore::UI::UIAnimator> m_anim;
        Platform::Ref<Platform::TextLabel> m_text;
        Platform::Ref<Platform::Button> m_button;
        Platform::Ref<Platform::SceneObject> m_visual;

        void PlayAnimation(const std::string& anim) const;
        void SetActive(bool active) const;
        void SetButtonText(const std::string& text) const;
        void SetButtonInteractable(bool interactable) const;
        bool IsActive() const;
    };

    void SetButtons(ButtonConfig doubleButton, ButtonConfig tripleButton, ButtonConfig collectButton);

    // The screen's set-up. `claimDelayOverrideSeconds` above 0 replaces the collect delay.
    void Config(std::int64_t amount, std::shared_ptr<Settings> settings, ButtonClicked onButtonClicked,
                VideoSuccess onVideoSuccess, bool forceTriple = false, std::function<void()> onAdFailed = {},
                float claimDelayOverrideSeconds = -1.0f);
    void Config(std::int64_t amount, ButtonClicked onButtonClicked);
    void UpdateAmount(std::int64_t amount) { m_amount = amount; }
    static bool HasInternetConnection();

    ButtonTypePressed VideoRewardTryingToShow() const { return m_videoRewardTryingToShow; }

    // Bound to the three buttons.
    void OnCollectPressed();
    void OnDoublePressed();
    void OnTriplePressed();
    // Given to the rewarded video.
    void OnVideoSuccess();
    void AdFailed();

    void ResetIgnoreCount();
    std::int32_t GetNumberOfTimesIgnoredDouble() const;

    const ButtonConfig& DoubleButton() const { return m_doubleButton; }
    const ButtonConfig& TripleButton() const { return m_tripleButton; }
    const ButtonConfig& CollectButton() const { return m_collectButton; }

    void OnDestroyed() override;

private:
    void TryShowTriple(bool forceTriple);
    void ShowDoubleButton();
    void ShowTripleButton();
    void ShowMultiplierButton(const ButtonConfig& shown, const ButtonConfig& hidden, std::string_view textKey);
    void ShowCollectButton(float delay);
    void Press(ButtonTypePressed type);
    void CallCloseCallback();
    std::string EarningsType() const;
    std::string FormattedText(std::string_view key) const;
    Platform::Routine DoubleTripleDelay(std::int64_t seconds, bool forceTriple);
    Platform::Routine CollectDelay(float seconds);

    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;
    ButtonConfig m_collectButton;
    std::int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::NONE;
    ButtonTypePressed m_videoRewardTryingToShow = ButtonTypePressed::NONE;
    VideoSuccess m_videoSuccess;
    std::function<void()> m_onAdFailed;
    ButtonClicked m_onButtonClicked;
    Platform::RoutineHandle m_collectButtonDelay;
    std::shared_ptr<Settings> m_settings;
};

}
