/*
 * Builds the framework's own pop-ups in code and registers the builders under their template
 * paths. MakeFrame puts the pop-up component on the root and returns the panel, the builder fills
 * that panel with labels and buttons, and parts the pop-up must reach later are handed to it
 * through its setters. Button handlers go through Bind, which holds the pop-up by handle, so a
 * press after the pop-up has gone does nothing. Register has to run before a path is looked up.
 */
#include "core/UI/FrameworkTemplates.h"

#include "core/IDFA/QVIDFAPopUp.h"
#include "core/UI/PopUpForceConnection.h"
#include "core/UI/PopUpInfo.h"
#include "core/UI/PopUpSettings.h"
#include "core/UI/RewardAdBlocker.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::UI
{

namespace
{

// These sizes are shared while the positions are written out in each builder, so a change here
// alters the gaps. The IDFA buttons lie 160 apart with a height of 130, which leaves 30 between
// them; the lower two settings buttons lie 150 apart, which leaves 20.
constexpr glm::vec2 PANEL_SIZE{860.0f, 900.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};
constexpr glm::vec2 ROW_BUTTON_SIZE{300.0f, 110.0f};

// The common frame: the pop-up component and its animator on the root, the dimmed background and
// the panel, which is returned.
template<class T>
Platform::SceneObject& MakeFrame(Platform::SceneObject& root, T*& popUp)
{
    // The component is stored through the reference parameter before the panel is returned, so a
    // builder can use its own pointer right after this call.
    UITemplateKit::StretchOverParent(root);
    popUp = root.AddComponent<T>();
    UITemplateKit::AddPopUpAnimator(root);
    UITemplateKit::MakeBlocker(root);
    return UITemplateKit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
}

// A handler bound to a button of the pop-up, safe after the pop-up has gone.
template<class T>
std::function<void()> Bind(T* popUp, void (T::*handler)())
{
    const Platform::Ref<T> target(popUp);
    return [target, handler] {
        if (T* live = target.Get())
        {
            (live->*handler)();
        }
    };
}

void BuildInfo(Platform::SceneObject& root)
{
    // The pointer's type chooses the component, since MakeFrame deduces T from it. It is null
    // until MakeFrame fills it in, so the setters and Bind must come later.
    PopUpInfo* popUp = nullptr;
    Platform::SceneObject& panel = MakeFrame(root, popUp);
    // The pop-up receives the label itself, so the sentence given here is a starting text that can
    // be replaced.
    popUp->SetBodyText(UITemplateKit::MakeLabel(panel, FrameworkTemplates::INFO_BODY_LABEL, {0.0f, 120.0f},
                                                {760.0f, 400.0f}, "Something went wrong. Please try again later.",
                                                TextRole::Body));
    // T is named because the two arguments would deduce different types: the pointer is a
    // PopUpInfo, while the handler belongs to PopUpBase. The pointer then converts to the base.
    UITemplateKit::MakeButton(panel, FrameworkTemplates::INFO_OK_BUTTON, {0.0f, -300.0f}, BUTTON_SIZE, "OK",
                              Bind<PopUpBase>(popUp, &PopUpBase::OnClosedPopUpPressed));
}

// The panel gets two labels and no button, so this template offers the player no control for
// closing it. The pointer serves only to choose the component type.
void BuildForceConnection(Platform::SceneObject& root)
{
    PopUpForceConnection* popUp = nullptr;
    Platform::SceneObject& panel = MakeFrame(root, popUp);
    UITemplateKit::MakeLabel(panel, "ForceConnectionTitle", {0.0f, 250.0f}, {760.0f, 150.0f}, "No connection",
                             TextRole::Title);
    UITemplateKit::MakeLabel(panel, "ForceConnectionBody", {0.0f, -50.0f}, {760.0f, 400.0f},
                             "Please connect to the internet to keep playing.", TextRole::Body);
}

// The captions are left empty here; the pop-up receives all five labels through SetLabels and can
// fill them in.
void BuildIDFA(Platform::SceneObject& root)
{
    QVIDFAPopUp* popUp = nullptr;
    Platform::SceneObject& panel = MakeFrame(root, popUp);
    Platform::TextLabel* title =
        UITemplateKit::MakeLabel(panel, "IDFATitle", {0.0f, 330.0f}, {760.0f, 120.0f}, "", TextRole::Title);
    Platform::TextLabel* description =
        UITemplateKit::MakeLabel(panel, "IDFADescription", {0.0f, 80.0f}, {760.0f, 340.0f}, "", TextRole::Body);
    Platform::Button* accept = UITemplateKit::MakeButton(panel, FrameworkTemplates::IDFA_ACCEPT_BUTTON,
                                                         {0.0f, -190.0f}, BUTTON_SIZE, "",
                                                         Bind<QVIDFAPopUp>(popUp, &QVIDFAPopUp::OnAcceptPressed));
    Platform::Button* decline = UITemplateKit::MakeButton(panel, FrameworkTemplates::IDFA_DECLINE_BUTTON,
                                                          {0.0f, -350.0f}, BUTTON_SIZE, "",
                                                          Bind<QVIDFAPopUp>(popUp, &QVIDFAPopUp::OnDeclinePressed));
    // The soft-forced variant: the same place and look, but it only closes the prompt.
    Platform::Button* fakeDecline =
        UITemplateKit::MakeButton(panel, FrameworkTemplates::IDFA_FAKE_DECLINE_BUTTON, {0.0f, -350.0f}, BUTTON_SIZE,
                                  "", Bind<QVIDFAPopUp>(popUp, &QVIDFAPopUp::SoftPopupClosed));
    // Both decline buttons occupy the same place, so one of them has to start hidden. The pop-up
    // gets both objects below and can swap them.
    fakeDecline->Owner().SetActive(false);
    // Relies on MakeButton placing the caption as the button's first child. If another child came
    // first, the label would be looked for on the wrong object.
    const auto labelOf = [](Platform::Button* button) {
        return button->Owner().Child(0)->GetComponent<Platform::TextLabel>();
    };
    popUp->SetDeclineButtons(&decline->Owner(), &fakeDecline->Owner());
    // The order is decline, fake decline, accept, which is not the order of creation. All five
    // arguments are label pointers, so the compiler would not notice a swap.
    popUp->SetLabels(title, description, labelOf(decline), labelOf(fakeDecline), labelOf(accept));
}

// Each control the pop-up has to change later is kept in a local and handed over through a setter;
// the title, the row captions and the close button are not needed again.
void BuildSettings(Platform::SceneObject& root)
{
    QVUserInterface::PopUpSettings* popUp = nullptr;
    Platform::SceneObject& panel = MakeFrame(root, popUp);
    using Settings = QVUserInterface::PopUpSettings;
    UITemplateKit::MakeLabel(panel, "SettingsTitle", {0.0f, 360.0f}, {760.0f, 120.0f}, "Settings", TextRole::Title);

    UITemplateKit::MakeLabel(panel, "SoundLabel", {-180.0f, 180.0f}, {360.0f, 110.0f}, "Sound", TextRole::RowLabel);
    // The button has no caption of its own; the pop-up works with it through the animator added to
    // the same object below.
    Platform::Button* sound = UITemplateKit::MakeButton(panel, FrameworkTemplates::SETTINGS_SOUND_TOGGLE,
                                                        {200.0f, 180.0f}, ROW_BUTTON_SIZE, "",
                                                        Bind<Settings>(popUp, &Settings::OnSoundTogglePressed));
    popUp->SetSoundToggle(UITemplateKit::AddToggleAnimator(sound->Owner()));

    // Caption and toggle share a parent of their own, so the pop-up can show or hide the whole row
    // through one object.
    Platform::SceneObject* hapticRow = Platform::SceneObject::Create(FrameworkTemplates::SETTINGS_HAPTIC_ROW, &panel);
    // Stretching the row over the panel lets its children use the panel's coordinates: y 30 lies
    // 150 below the sound row at 180, and with a height of 110 the rows stay 40 apart.
    UITemplateKit::StretchOverParent(*hapticRow);
    UITemplateKit::MakeLabel(*hapticRow, "HapticLabel", {-180.0f, 30.0f}, {360.0f, 110.0f}, "Vibration",
                             TextRole::RowLabel);
    Platform::Button* haptic = UITemplateKit::MakeButton(*hapticRow, FrameworkTemplates::SETTINGS_HAPTIC_TOGGLE,
                                                         {200.0f, 30.0f}, ROW_BUTTON_SIZE, "",
                                                         Bind<Settings>(popUp, &Settings::OnHapticTogglePressed));
    // Takes the row as well as the animator, unlike the sound toggle, whose caption and button sit
    // directly on the panel.
    popUp->SetHapticToggle(hapticRow, UITemplateKit::AddToggleAnimator(haptic->Owner()));

    Platform::Button* feedback = UITemplateKit::MakeButton(panel, FrameworkTemplates::SETTINGS_FEEDBACK_BUTTON,
                                                           {0.0f, -130.0f}, BUTTON_SIZE, "Feedback",
                                                           Bind<Settings>(popUp, &Settings::OnEmailPressed));
    Platform::Button* privacy = UITemplateKit::MakeButton(panel, FrameworkTemplates::SETTINGS_PRIVACY_BUTTON,
                                                          {0.0f, -280.0f}, BUTTON_SIZE, "Privacy Policy",
                                                          Bind<Settings>(popUp, &Settings::OnPrivacyPolicyPressed));
    // Hands over the button objects rather than the Button components, so the pop-up can switch
    // each one as a whole.
    popUp->SetButtons(&feedback->Owner(), &privacy->Owner());
    UITemplateKit::MakeButton(panel, FrameworkTemplates::SETTINGS_CLOSE_BUTTON, {340.0f, 380.0f}, {120.0f, 120.0f},
                              "X", Bind<Settings>(popUp, &Settings::OnClosePressed));
}

// Holds one line of text and no button, so nothing in this template lets the player dismiss it.
void BuildRewardAdBlocker(Platform::SceneObject& root)
{
    RewardAdBlocker* popUp = nullptr;
    Platform::SceneObject& panel = MakeFrame(root, popUp);
    UITemplateKit::MakeLabel(panel, "RewardAdBlockerText", {0.0f, 0.0f}, {760.0f, 300.0f}, "Loading video...",
                             TextRole::Body);
}

}

// Passes the builder functions themselves, so no pop-up is built by this code directly. A new
// builder needs a line here before its path can be found.
void FrameworkTemplates::Register()
{
    Platform::Resources::RegisterTemplate(INFO_POPUP_PATH, BuildInfo);
    Platform::Resources::RegisterTemplate(FORCE_CONNECTION_POPUP_PATH, BuildForceConnection);
    // Both IDFA paths share one builder, so a change in BuildIDFA shows up under each of them.
    Platform::Resources::RegisterTemplate(IDFA_POPUP_PATH, BuildIDFA);
    Platform::Resources::RegisterTemplate(QUORVIN_IDFA_POPUP_PATH, BuildIDFA);
    Platform::Resources::RegisterTemplate(QVUserInterface::PopUpSettings::TEMPLATE_PATH, BuildSettings);
    Platform::Resources::RegisterTemplate(REWARD_AD_BLOCKER_PATH, BuildRewardAdBlocker);
}

}
