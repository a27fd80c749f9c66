#pragma once

#include <string>
#include <string_view>

#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVUserInterface
{

// The settings pop-up: switches sound effects and haptic feedback, writes a feedback e-mail and
// opens the privacy policy. It keeps no state of its own: the switches are the audio and haptics
// services', which save them. The toggles are `UIAnimator`s with the states "On", "Off",
// "SlideOn" and "SlideOff"; the haptics row shows only on devices whose haptics are supported.
// Button sounds go through `Zazoruze.Audio` (positive for on, negative for off). Fields are set by
// the template builder. Main thread only.
class PopUpSettings : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";

    static constexpr const char* SETTINGS_PRESSED_EVENT = "settings_pressed";
    static constexpr const char* SOUND_TOGGLED_EVENT = "sound_toggled";
    static constexpr const char* HAPTIC_TOGGLED_EVENT = "haptic_toggled";
    static constexpr const char* STATUS_PARAMETER = "status";

    static constexpr const char* EMAIL_RECIPIENT_KEY = "SettingsScreen.EmailRecipient";
    static constexpr const char* EMAIL_SUBJECT_KEY = "SettingsScreen.EmailSubject";
    static constexpr const char* EMAIL_BODY_KEY = "SettingsScreen.EmailBody";
    static constexpr const char* GAME_NAME_KEY = "Generic.GameName";

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    // Composes the feedback e-mail while the device is online; else shows the information pop-up.
    void OnEmailPressed();
    // Opens the remote privacy-policy link when it is an http or https address.
    void OnPrivacyPolicyPressed();
    void OnClosePressed();

    void ConfigureSound();
    void ConfigureHaptic();
    // Opens the feedback e-mail (`CreateEmailAddress`) in the mail composer.
    void CreateEmail();
    // "mailto:", the recipient (as it is), "?subject=", the escaped subject (the subject text with
    // the game's name as {0}), "&body=" and the escaped body (the body text with the back-end
    // player id as {0}); texts from `Zazoruze.Localisation`.
    static std::string CreateEmailAddress();
    // Percent-encoding of the UTF-8 bytes: letters, digits and "-_.~" stay, every other byte is
    // written "%XX" (upper-case hex), a space as "%20".
    static std::string MyEscapeURL(std::string_view url);

    void SetSoundToggle(QVCore::UI::UIAnimator* toggle) { m_soundToggle = toggle; }
    void SetHapticToggle(Platform::SceneObject* group, QVCore::UI::UIAnimator* toggle)
    {
        m_hapticToggleGroup = group;
        m_hapticToggle = toggle;
    }
    void SetButtons(Platform::SceneObject* feedbackButton, Platform::SceneObject* privacyPolicyButton)
    {
        m_feedbackButton = feedbackButton;
        m_privacyPolicyButton = privacyPolicyButton;
    }

    void OnStart() override;

private:
    static void Play(const Platform::Ref<QVCore::UI::UIAnimator>& toggle, const char* state);

    Platform::Ref<QVCore::UI::UIAnimator> m_soundToggle;
    Platform::Ref<Platform::SceneObject> m_hapticToggleGroup;
    Platform::Ref<QVCore::UI::UIAnimator> m_hapticToggle;
    Platform::Ref<Platform::SceneObject> m_feedbackButton;
    Platform::Ref<Platform::SceneObject> m_privacyPolicyButton;
};

}
