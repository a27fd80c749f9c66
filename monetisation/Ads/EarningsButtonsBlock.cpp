/*
 * Builds a holder stretched over the parent, with the buttons' component on it, and then the three
 * buttons. The component comes first because each button's click handler captures a reference to
 * it and calls one of its member functions through that reference. The finished configs are handed
 * over together at the end, and the component is returned to the caller.
 */
#include "monetisation/Ads/EarningsButtonsBlock.h"

#include <functional>

#include "core/UI/UITemplateKit.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace QVAds::Ads
{

namespace
{

// With the default centres 160 apart and a height of 130, a gap of 30 stays between the collect
// button and the multiplier place above it.
constexpr glm::vec2 BUTTON_SIZE{420.0f, 130.0f};

VideoEarningsButtons::ButtonConfig MakeButton(Platform::SceneObject& holder, const char* name, glm::vec2 centre,
                                              Platform::Ref<VideoEarningsButtons> target,
                                              void (VideoEarningsButtons::*handler)())
{
    using Kit = QVCore::UI::UITemplateKit;
    Platform::Button* button = Kit::MakeButton(holder, name, centre, BUTTON_SIZE, "", [target, handler] {
        // The reference is resolved at each press, so a press that finds no component does
        // nothing.
        if (VideoEarningsButtons* buttons = target.Get())
        {
            (buttons->*handler)();
        }
    });
    VideoEarningsButtons::ButtonConfig config;
    config.m_button = button;
    config.m_visual = &button->Owner();
    config.m_text = button->Owner().GetComponentInChildren<Platform::TextLabel>(true);
    button->Owner().SetActive(false);
    return config;
}

}

VideoEarningsButtons* EarningsButtonsBlock::Build(Platform::SceneObject& parent, glm::vec2 collectCentre,
                                                  glm::vec2 multiplierCentre)
{
    Platform::SceneObject* holder = Platform::SceneObject::Create(HOLDER, &parent);
    QVCore::UI::UITemplateKit::StretchOverParent(*holder);
    auto* buttons = holder->AddComponent<VideoEarningsButtons>();
    const Platform::Ref<VideoEarningsButtons> target(buttons);
    // Double and triple overlap completely, so showing both at once would hide one behind the
    // other.
    auto doubleButton =
        MakeButton(*holder, DOUBLE_BUTTON, multiplierCentre, target, &VideoEarningsButtons::OnDoublePressed);
    auto tripleButton =
        MakeButton(*holder, TRIPLE_BUTTON, multiplierCentre, target, &VideoEarningsButtons::OnTriplePressed);
    auto collectButton =
        MakeButton(*holder, COLLECT_BUTTON, collectCentre, target, &VideoEarningsButtons::OnCollectPressed);
    buttons->SetButtons(std::move(doubleButton), std::move(tripleButton), std::move(collectButton));
    return buttons;
}

}
