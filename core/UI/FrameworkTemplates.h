#pragma once

namespace QVCore::UI
{

// The templates of the framework's own pop-ups, as builders registered by resource path. Each
// pop-up covers the screen with a dimmed background that takes every touch, carries an "Intro" /
// "Outro" animator, and names its buttons so that scripts and tests can press them by name.
class FrameworkTemplates
{
public:
    static constexpr const char* INFO_POPUP_PATH = "Prefabs/Popups/PopUpInfo";
    static constexpr const char* FORCE_CONNECTION_POPUP_PATH = "Prefabs/Popups/PopUpForceConnection";
    static constexpr const char* IDFA_POPUP_PATH = "Prefabs/Popups/PopUpIDFA";
    static constexpr const char* QUORVIN_IDFA_POPUP_PATH = "Prefabs/Popups/PopUpQuorvinIDFA";
    static constexpr const char* REWARD_AD_BLOCKER_PATH = "Prefabs/Popups/RewardAdBlocker";

    // Button and label names.
    static constexpr const char* INFO_OK_BUTTON = "InfoOkButton";
    static constexpr const char* INFO_BODY_LABEL = "InfoBody";
    static constexpr const char* IDFA_ACCEPT_BUTTON = "IDFAAcceptButton";
    static constexpr const char* IDFA_DECLINE_BUTTON = "IDFADeclineButton";
    static constexpr const char* IDFA_FAKE_DECLINE_BUTTON = "IDFAFakeDeclineButton";
    static constexpr const char* SETTINGS_CLOSE_BUTTON = "SettingsCloseButton";
    static constexpr const char* SETTINGS_SOUND_TOGGLE = "SoundToggle";
    static constexpr const char* SETTINGS_HAPTIC_ROW = "HapticRow";
    static constexpr const char* SETTINGS_HAPTIC_TOGGLE = "HapticToggle";
    static constexpr const char* SETTINGS_FEEDBACK_BUTTON = "FeedbackButton";
    static constexpr const char* SETTINGS_PRIVACY_BUTTON = "PrivacyPolicyButton";

    FrameworkTemplates() = delete;

    // Registers every framework pop-up template with the current application, which must exist;
    // registering again replaces them. Main thread only.
    static void Register();
};

}
