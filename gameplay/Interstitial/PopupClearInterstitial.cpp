/*
 * Builds the pop-up's object tree in code and tracks the instance shown last. Creation records the
 * instance in a static reference; destruction releases it and then notifies whoever set the gone
 * callback. The close button and ClosePopUp both act through checked references, so they do
 * nothing once the pop-up is gone.
 */
#include "gameplay/Interstitial/PopupClearInterstitial.h"

#include <string>
#include <utility>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

namespace
{

constexpr glm::vec2 PANEL_SIZE{860.0f, 600.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};

void Localise(Platform::SceneObject& labelObject, std::string_view key)
{
    labelObject.AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(key));
}

void Build(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<PopupClearInterstitial>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
    Platform::TextLabel* message =
        Kit::MakeLabel(panel, PopupClearInterstitial::MESSAGE_LABEL, {0.0f, 100.0f}, {760.0f, 250.0f}, "");
    Localise(message->Owner(), QVLocalisation::Localisation::LocalisationKeys::PopupClearInterstitial_Message);
    const Platform::Ref<PopupClearInterstitial> target(popUp);
    Platform::Button* close =
        Kit::MakeButton(panel, PopupClearInterstitial::CLOSE_BUTTON, {0.0f, -170.0f}, BUTTON_SIZE, "", [target] {
            if (PopupClearInterstitial* live = target.Get())
            {
                live->OnClosePressed();
            }
        });
    // The caption is looked up as the button's first child, so that child has to stay first for
    // the text to be localised.
    Localise(*close->Owner().Child(0), QVLocalisation::Localisation::LocalisationKeys::PopupClearInterstitial_Close);
}

}

void PopupClearInterstitial::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

void PopupClearInterstitial::ClosePopUp()
{
    if (PopupClearInterstitial* popUp = s_thisPopup.Get())
    {
        popUp->Close();
    }
}

void PopupClearInterstitial::OnClosePressed()
{
    OnClosedPopUpPressed();
}

void PopupClearInterstitial::OnCreated()
{
    PopUpBase::OnCreated();
    // A newer pop-up takes over the reference, after which ClosePopUp no longer reaches an older
    // one.
    s_thisPopup = this;
}

void PopupClearInterstitial::HandleDestroyed()
{
    PopUpBase::HandleDestroyed();
    // If A is destroyed after B was created, the reference points to B and must stay.
    if (s_thisPopup.Get() == this)
    {
        s_thisPopup.Reset();
    }
    // Moved out before the call, so it cannot run twice, and run last, so that the callback no
    // longer finds this instance through Current().
    if (std::function<void()> gone = std::exchange(m_gone, {}))
    {
        gone();
    }
}

}
