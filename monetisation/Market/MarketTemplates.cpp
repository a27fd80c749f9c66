/*
 * Builds the special-offer pop-up in code and registers the builder under the pop-up's resource
 * path. The builder adds the pop-up component first, then the panel and its children, and at the
 * end hands the finished labels and image to the component. The buttons reach the component
 * through a checked reference.
 */
#include "monetisation/Market/MarketTemplates.h"

#include "core/UI/UITemplateKit.h"
#include "monetisation/Market/SpecialOfferPopup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectangleTransform.h"

namespace QVMarket::UI
{

namespace
{

using QVCore::UI::TextRole;
using QVCore::UI::UITemplateKit;

// Sizes and positions go together. If positions are offsets from the panel's centre, the close
// control at {360, 560} reaches 420 across and 620 up, 20 inside the panel's half-extents of 440
// and 640.
constexpr glm::vec2 PANEL_SIZE{880.0f, 1280.0f};
constexpr glm::vec2 TEXT_SIZE{780.0f, 90.0f};
constexpr glm::vec2 IMAGE_SIZE{640.0f, 400.0f};
constexpr glm::vec2 BUTTON_SIZE{420.0f, 140.0f};
constexpr glm::vec2 CLOSE_SIZE{120.0f, 120.0f};

// Wraps a pop-up method as a button callback. The reference is checked at each press, so a press
// that arrives after the pop-up is destroyed does nothing instead of using a dead pointer.
template<class F>
std::function<void()> Bind(SpecialOfferPopup* popUp, F handler)
{
    const Platform::Ref<SpecialOfferPopup> target(popUp);
    return [target, handler] {
        if (SpecialOfferPopup* live = target.Get())
        {
            handler(*live);
        }
    };
}

// Title and subtitle over the picture, the pitch and the old price under it, the buy button at
// the foot and the close control in the panel's top right corner.
void BuildSpecialOfferPopup(Platform::SceneObject& root)
{
    UITemplateKit::StretchOverParent(root);
    // Must come before the buttons, whose callbacks capture this pointer.
    auto* popUp = root.AddComponent<SpecialOfferPopup>();
    UITemplateKit::AddPopUpAnimator(root);
    UITemplateKit::MakeBlocker(root);
    Platform::SceneObject& panel = UITemplateKit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();

    Platform::TextLabel* title =
        UITemplateKit::MakeLabel(panel, MarketTemplates::TITLE_TEXT, {0.0f, 540.0f}, TEXT_SIZE, "", TextRole::Title);
    Platform::TextLabel* subtitle =
        UITemplateKit::MakeLabel(panel, MarketTemplates::SUBTITLE_TEXT, {0.0f, 440.0f}, TEXT_SIZE, "", TextRole::Body);
    Platform::SceneObject* imageObject = Platform::SceneObject::Create(MarketTemplates::MAIN_IMAGE, &panel);
    auto* image = imageObject->AddComponent<Platform::RawImage>();
    // The picture is decoration and must not catch presses.
    image->SetRaycastTarget(false);
    Platform::RectangleTransform& imageRect = Platform::RectangleTransform::Ensure(*imageObject);
    imageRect.SetSizeDelta(IMAGE_SIZE);
    imageRect.SetAnchoredPosition({0.0f, 150.0f});
    Platform::TextLabel* body = UITemplateKit::MakeLabel(panel, MarketTemplates::BODY_TEXT, {0.0f, -140.0f},
                                                         {780.0f, 160.0f}, "", TextRole::Body);
    Platform::TextLabel* oldPrice = UITemplateKit::MakeLabel(panel, MarketTemplates::OLD_PRICE_TEXT, {-200.0f, -290.0f},
                                                             {360.0f, 80.0f}, "", TextRole::Value);
    Platform::TextLabel* descriptor = UITemplateKit::MakeLabel(panel, MarketTemplates::DESCRIPTOR_TEXT,
                                                               {200.0f, -290.0f}, {360.0f, 80.0f}, "", TextRole::Value);
    Platform::Button* buy =
        UITemplateKit::MakeButton(panel, MarketTemplates::BUY_BUTTON, {0.0f, -470.0f}, BUTTON_SIZE, "",
                                  Bind(popUp, [](SpecialOfferPopup& live) { live.OnCTAPressed(); }));
    UITemplateKit::MakeButton(panel, MarketTemplates::CLOSE_BUTTON, {360.0f, 560.0f}, CLOSE_SIZE, "X",
                              Bind(popUp, [](SpecialOfferPopup& live) { live.OnClosedPopUpPressed(); }));

    // The first five arguments share one type, so a swapped pair would still compile and fill the
    // wrong label. The buy button's caption is taken as its first child, so nothing may be
    // inserted ahead of that child.
    popUp->SetTexts(title, subtitle, body, oldPrice, descriptor,
                    buy->Owner().Child(0)->GetComponent<Platform::TextLabel>());
    popUp->SetMainImage(image);
}

}

void MarketTemplates::Register()
{
    Platform::Resources::RegisterTemplate(SpecialOfferPopup::TEMPLATE_PATH, BuildSpecialOfferPopup);
}

}
