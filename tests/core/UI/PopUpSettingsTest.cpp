/*
 * Drives the settings pop-up as a player would: a press on a button of a game screen opens it,
 * presses on its rows switch sound and haptics or open links, and the tests then read the toggles'
 * animations, the audio and haptics services and the URL launcher. The services and the opening
 * button come in through the rig's options, so they are built again on every start, which the
 * restart test relies on. Each test makes its own rig and opens the settings before it presses a
 * row.
 */
#include "core/UI/PopUpSettings.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioManager.h"
#include "core/Haptics/HapticsManager.h"
#include "core/Localisation/TextManager.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/PopUpInfo.h"
#include "core/UI/SettingsButton.h"
#include "core/UI/UITemplateKit.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "tests/core/Audio/AudioRig.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::UI::FrameworkTemplates;
using QVUserInterface::PopUpSettings;
using PressResult = Platform::UiDriver::PressResult;

// Shared by AddSettingsServices, which creates the button under this name, and OpenSettings, which
// finds it by the same name.
constexpr const char* HUD_SETTINGS_BUTTON = "HudSettingsButton";

// The services the settings pop-up works with, as start-up makes them: audio over the game's
// mixer, haptics and localisation; and a game screen with a settings button.
void AddSettingsServices(PopUpRig& rig, bool withHaptics)
{
    // The audio interface is built over a reference to the mixer, so the mixer has to live as long
    // as the run; the Keep calls below hold it and the manager past the end of this function.
    auto mixer = std::make_shared<AudioTest::GameMixer>();
    auto* audioInterface = AudioTest::AddAudioInterface(rig.Interfaces(), *mixer);
    auto audio = std::make_shared<QVAudio::AudioManager>();
    audio->Initialise(audioInterface);
    QVCore::Zazoruze::InitialiseAudioZazoruze(audio);
    rig.Keep(mixer);
    rig.Keep(audio);

    // Without this block no haptics service is registered at all, which is the state the
    // hidden-row test needs.
    if (withHaptics)
    {
        auto* haptics = Platform::SceneObject::Create(std::string(QVHaptics::Haptics::HapticsManager::OBJECT_NAME))
                            ->AddComponent<QVHaptics::Haptics::HapticsManager>();
        haptics->Initialise();
        QVCore::Zazoruze::InitialiseHapticsZazoruze(haptics);
    }

    auto text = std::make_shared<QVLocalisation::Localisation::TextManager>();
    text->Initialise();
    QVCore::Zazoruze::InitialiseLocalisationZazoruze(text);
    rig.Keep(text);

    Platform::SceneObject* hud = Platform::SceneObject::Create("Hud");
    hud->AddComponent<Platform::Canvas>();
    auto* settingsButton = hud->AddComponent<QVUserInterface::SettingsButton>();
    // The click handler holds a Ref instead of the raw pointer, so a press after the component is
    // gone finds null and does nothing.
    const Platform::Ref<QVUserInterface::SettingsButton> target(settingsButton);
    QVCore::UI::UITemplateKit::MakeButton(*hud, HUD_SETTINGS_BUTTON, {400.0f, 800.0f}, {150.0f, 150.0f}, "",
                                          [target] {
                                              if (auto* live = target.Get())
                                              {
                                                  live->OnPress();
                                              }
                                          });
}

PopUpRig::Options SettingsOptions(bool withHaptics = true)
{
    PopUpRig::Options options;
    // The flag is captured by value because the rig stores this function and calls it again on
    // Restart, long after this call has returned.
    options.addServices = [withHaptics](PopUpRig& rig) { AddSettingsServices(rig, withHaptics); };
    return options;
}

PopUpSettings* OpenSettings(PopUpRig& rig)
{
    // One frame runs before the press, because the button was only just created by the rig's
    // start, and two more run before the pop-up is looked up. The result is null if no settings
    // pop-up is found, so callers assert on it before going on.
    rig.Step();
    EXPECT_EQ(rig.Driver().PressByName(HUD_SETTINGS_BUTTON), PressResult::Pressed);
    rig.Step(2);
    return Platform::SceneManager::FindFirst<PopUpSettings>(false);
}

// Gives the name of the toggle's current animation, or "<hidden>" both when no object of that name
// is found and when it has no animator.
std::string ToggleState(const char* toggleName)
{
    Platform::SceneObject* toggle = Platform::SceneObject::Find(toggleName);
    auto* animator = toggle != nullptr ? toggle->GetComponent<QVCore::UI::UIAnimator>() : nullptr;
    return animator != nullptr ? animator->GetCurrentAnim() : "<hidden>";
}

std::vector<std::string> OpenedUrls(PopUpRig& rig)
{
    return rig.App().Service<Platform::UrlLauncher>().AllowedUrls();
}

TEST(PopUpSettingsTest, TogglesPersistAcrossARestart)
{
    PopUpRig rig(SettingsOptions());
    ASSERT_NE(OpenSettings(rig), nullptr);
    // Both switches start on in a new data directory, so the presses below turn them off.
    EXPECT_EQ(ToggleState(FrameworkTemplates::SETTINGS_SOUND_TOGGLE), PopUpSettings::ANIM_ON);
    EXPECT_EQ(ToggleState(FrameworkTemplates::SETTINGS_HAPTIC_TOGGLE), PopUpSettings::ANIM_ON);

    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_SOUND_TOGGLE), PressResult::Pressed);
    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_HAPTIC_TOGGLE), PressResult::Pressed);
    rig.Step(2);
    // Right after a press the toggle plays its slide, not the resting animation; ANIM_OFF is
    // expected further down, once the pop-up has been opened afresh.
    EXPECT_EQ(ToggleState(FrameworkTemplates::SETTINGS_SOUND_TOGGLE), PopUpSettings::ANIM_SLIDEOFF);
    EXPECT_FALSE(QVCore::Zazoruze::Audio()->SFXEnabled());
    EXPECT_FALSE(QVCore::Zazoruze::Haptics()->GetEnabled());
    EXPECT_TRUE(QVCore::Zazoruze::Audio()->MusicEnabled()) << "music is not touched";
    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_CLOSE_BUTTON), PressResult::Pressed);
    // The close is awaited before the restart, for at most the rig's 240 frames, so a pop-up that
    // stays open fails here and not in the second run.
    ASSERT_TRUE(rig.StepUntil([] { return !QVCore::UI::PopUpBase::IsTherePopupActive(); }));

    rig.Restart();
    // Checked before the pop-up is opened again: the values must come from the saved data when the
    // services initialise, not from the pop-up.
    EXPECT_FALSE(QVCore::Zazoruze::Audio()->SFXEnabled());
    EXPECT_FALSE(QVCore::Zazoruze::Haptics()->GetEnabled());
    ASSERT_NE(OpenSettings(rig), nullptr);
    EXPECT_EQ(ToggleState(FrameworkTemplates::SETTINGS_SOUND_TOGGLE), PopUpSettings::ANIM_OFF);
    EXPECT_EQ(ToggleState(FrameworkTemplates::SETTINGS_HAPTIC_TOGGLE), PopUpSettings::ANIM_OFF);
}

TEST(PopUpSettingsTest, PressingTheSoundToggleTwiceRestoresTheSwitch)
{
    PopUpRig rig(SettingsOptions());
    ASSERT_NE(OpenSettings(rig), nullptr);
    std::vector<std::string> states;
    for (int press = 0; press < 2; ++press)
    {
        EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_SOUND_TOGGLE), PressResult::Pressed);
        rig.Step(2);
        // The state is read after each press, so the list holds the slide off and then the slide
        // on; looking only at the end would miss a first press that did nothing.
        states.push_back(ToggleState(FrameworkTemplates::SETTINGS_SOUND_TOGGLE));
    }
    EXPECT_EQ(states, (std::vector<std::string>{PopUpSettings::ANIM_SLIDEOFF, PopUpSettings::ANIM_SLIDEON}));
    EXPECT_TRUE(QVCore::Zazoruze::Audio()->SFXEnabled());
}

TEST(PopUpSettingsTest, HapticsRowStaysHiddenWithoutSupportedHaptics)
{
    PopUpRig rig(SettingsOptions(false));
    ASSERT_NE(OpenSettings(rig), nullptr);
    // The row is not found, and so the toggle inside it cannot be pressed either: the driver
    // answers NotFound instead of Pressed.
    EXPECT_EQ(Platform::SceneObject::Find(FrameworkTemplates::SETTINGS_HAPTIC_ROW), nullptr);
    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_HAPTIC_TOGGLE), PressResult::NotFound);
}

TEST(PopUpSettingsTest, FeedbackOpensTheMailAddressOnlineAndTheInfoPopUpOffline)
{
    PopUpRig rig(SettingsOptions());
    ASSERT_NE(OpenSettings(rig), nullptr);
    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_FEEDBACK_BUTTON), PressResult::Pressed);
    // The expected address is percent-encoded: %20 is a space, %0A a line feed and %3A a colon, so
    // the body is a sentence, a blank line and the player ID label.
    EXPECT_EQ(OpenedUrls(rig),
              (std::vector<std::string>{"mailto:feedback@example.com?subject=Gorsedale%20Feedback&body=Please%20tell%20us"
                                        "%20what%20we%20can%20do%20better.%0A%0APlayer%20ID%3A%20"}));

    rig.SetOnline(false);
    EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_FEEDBACK_BUTTON), PressResult::Pressed);
    // The launcher's list still holds the address from the online press, so a size of 1 means that
    // the offline press added nothing; the info pop-up appears instead.
    EXPECT_EQ(OpenedUrls(rig).size(), 1u);
    EXPECT_NE(Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false), nullptr);
}

TEST(PopUpSettingsTest, EscapesTextForTheMailAddress)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // Letters, digits and -_.~ pass unchanged, and other bytes become % and two upper-case hex
    // digits. A space gives %20 and not +, while a real + gives %2B. Text is escaped byte by byte:
    // the two UTF-8 bytes C3 A9 of one accented letter give %C3%A9.
    for (const Case& testCase : std::vector<Case>{
             {"Truck Game Deluxe", "Truck%20Game%20Deluxe"},
             {"a+b", "a%2Bb"},
             {"-_.~Az09", "-_.~Az09"},
             {"&?=#/:", "%26%3F%3D%23%2F%3A"},
             {"caf\xC3\xA9", "caf%C3%A9"},
             {"", ""},
         })
    {
        EXPECT_EQ(PopUpSettings::MyEscapeURL(testCase.text), testCase.expected) << testCase.text;
    }
}

TEST(PopUpSettingsTest, PrivacyPolicyOpensOnlyWebLinks)
{
    struct Case
    {
        std::optional<std::string> link;
        std::vector<std::string> expected;
    };
    for (const Case& testCase : std::vector<Case>{
             {"https://example.com/privacy", {"https://example.com/privacy"}},
             {"http://example.com/privacy", {"http://example.com/privacy"}},
             {"javascript:alert(1)", {}},
             {"mailto:someone@example.com", {}},
             {"market://details?id=x", {}},
             {"", {}},
             {std::nullopt, {}},
         })
    {
        // A new rig for each case starts with an empty list of URLs, so one link's result cannot
        // leak into the next.
        PopUpRig rig(SettingsOptions());
        // Set before the pop-up opens, so it holds the case's link whether it is read on opening
        // or on the press.
        rig.Remote().privacyPolicyLink = testCase.link;
        ASSERT_NE(OpenSettings(rig), nullptr);
        // The press succeeds in every case, with or without a usable link; what differs is whether
        // a URL is opened.
        EXPECT_EQ(rig.Driver().PressByName(FrameworkTemplates::SETTINGS_PRIVACY_BUTTON), PressResult::Pressed);
        EXPECT_EQ(OpenedUrls(rig), testCase.expected) << testCase.link.value_or("<none>");
        // AllowedUrls alone could hide a link that was requested and then turned down by the
        // launcher. Comparing the count of all requests shows that the pop-up itself held the link
        // back.
        EXPECT_TRUE(rig.App().Service<Platform::UrlLauncher>().Requests().size() == testCase.expected.size())
            << "refused links never reach the platform";
    }
}

}
