/*
 * Builds the object trees of the promo placements in code and registers the builders, so that a
 * resource path leads to the matching one. Each builder lays out its root, adds the placement's
 * own component and then calls a shared helper, which attaches the player, its hidden visuals and
 * its spinner. Taps travel from a button through a bound callback to the placement component. That
 * component must exist before the binding is made, as the callback refers to it.
 */
#include "monetisation/CrossPromotion/CrossPromotionTemplates.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "core/UI/LoadingSpinnerWidget.h"
#include "core/UI/NonDrawingGraphic.h"
#include "core/UI/UITemplateKit.h"
#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "monetisation/CrossPromotion/CrossPromotionAmbient.h"
#include "monetisation/CrossPromotion/CrossPromotionBanner.h"
#include "monetisation/CrossPromotion/CrossPromotionInterstitialPopup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectangleTransform.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

using Kit = QVCore::UI::UITemplateKit;
using T = CrossPromotionTemplates;

// Sizes in canvas units: the ambient widget is a 16:9 tile, the banner fills the advert banner
// strip along the bottom edge (kept below the screens' lowest buttons), the pop-up shows a large
// 16:9 video.
constexpr glm::vec2 AMBIENT_SIZE{384.0f, 216.0f};
// The banner's root takes only the height from this, as its width follows the parent; the visuals
// take both values.
constexpr glm::vec2 BANNER_SIZE{1080.0f, 90.0f};
constexpr glm::vec2 POPUP_VIDEO_SIZE{1000.0f, 562.0f};
constexpr glm::vec2 SPINNER_SIZE{96.0f, 96.0f};
constexpr glm::vec2 CLOSE_SIZE{110.0f, 110.0f};
// Measured from the pop-up's centre. At 110 units square the button reaches down to 380 - 55 =
// 325, which clears the video's top edge at 562 / 2 = 281 by 44 units.
constexpr glm::vec2 POPUP_CLOSE_CENTRE{440.0f, 380.0f};

void Place(Platform::SceneObject& object, glm::vec2 centre, glm::vec2 size)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
}

// Wraps a member function as a tap callback. It holds a Ref instead of the bare pointer and looks
// the target up on each tap, so a tap after the target is gone does nothing.
template<class H>
std::function<void()> Bind(H* target, void (H::*handler)())
{
    const Platform::Ref<H> ref(target);
    return [ref, handler] {
        if (H* live = ref.Get())
        {
            (live->*handler)();
        }
    };
}

// The player on `root` with its hidden visual container (the image and the tap target over it)
// and the spinner beside the container, so it can spin while the visuals are hidden.
CrossPromotion* AddPlayer(Platform::SceneObject& root, glm::vec2 size, const std::string& buttonName,
                          std::function<void()> onTap)
{
    auto* player = root.AddComponent<CrossPromotion>();

    Platform::SceneObject* visuals = Platform::SceneObject::Create(T::VISUALS, &root);
    Place(*visuals, {0.0f, 0.0f}, size);
    // Hidden from the start. The image and the tap target are made as its children and are hidden
    // with it, so there is nothing to tap until the container is switched on.
    visuals->SetActive(false);
    player->SetVisualContainer(visuals);

    Platform::SceneObject* imageObject = Platform::SceneObject::Create(T::IMAGE, visuals);
    Kit::StretchOverParent(*imageObject);
    auto* image = imageObject->AddComponent<Platform::RawImage>();
    // The image takes no pointer hits, which leaves them to the tap object stretched over the same
    // area.
    image->SetRaycastTarget(false);
    player->SetImage(image);

    Platform::SceneObject* tap = Platform::SceneObject::Create(buttonName, visuals);
    Kit::StretchOverParent(*tap);
    // The button needs a graphic that can be hit; this one draws nothing and so leaves the image
    // visible.
    auto* target = tap->AddComponent<QVCore::UI::NonDrawingGraphic>();
    auto* button = tap->AddComponent<Platform::Button>();
    button->SetTargetGraphic(target);
    button->OnClick().Add(button, std::move(onTap));

    Platform::SceneObject* spinnerObject =
        &Kit::MakeImage(root, T::SPINNER, {0.0f, 0.0f}, SPINNER_SIZE, Kit::BUTTON_COLOUR)->Owner();
    player->SetLoadingSpinner(spinnerObject->AddComponent<QVCore::UI::LoadingSpinnerWidget>());
    return player;
}

void BuildAmbient(Platform::SceneObject& root)
{
    Place(root, {0.0f, 0.0f}, AMBIENT_SIZE);
    auto* ambient = root.AddComponent<CrossPromotionAmbient>();
    AddPlayer(root, AMBIENT_SIZE, T::AMBIENT_BUTTON, Bind(ambient, &CrossPromotionAmbient::PressedButton));
}

void BuildBanner(Platform::SceneObject& root)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(root);
    // The anchors span the parent's bottom edge, so a width delta of 0 means the full parent
    // width. The y position is 90 / 2 = 45, which puts the strip between 0 and 90 above the edge
    // when the pivot is in the middle.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetSizeDelta({0.0f, BANNER_SIZE.y});
    rect.SetAnchoredPosition({0.0f, BANNER_SIZE.y / 2.0f});
    auto* banner = root.AddComponent<CrossPromotionBanner>();
    AddPlayer(root, BANNER_SIZE, T::BANNER_BUTTON, Bind(banner, &CrossPromotionBanner::PressedButton));
}

void BuildInterstitial(Platform::SceneObject& root)
{
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<CrossPromotionInterstitialPopup>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    AddPlayer(root, POPUP_VIDEO_SIZE, T::POPUP_PROMO_BUTTON, Bind(popUp, &CrossPromotionInterstitialPopup::PressedAdd));

    // The close button sits outside the visuals, so the pop-up can be closed while nothing shows.
    Platform::Button* close = Kit::MakeButton(root, T::POPUP_CLOSE_BUTTON, POPUP_CLOSE_CENTRE, CLOSE_SIZE, "",
                                              Bind(popUp, &CrossPromotionInterstitialPopup::PressedX));
    Platform::SceneObject& closeObject = close->Owner();
    Platform::SceneObject* icon =
        &Kit::MakeLabel(closeObject, T::POPUP_CLOSE_ICON, {0.0f, 0.0f}, CLOSE_SIZE, "X", Kit::Role::Caption)->Owner();
    // The count-down gets an object of its own, so that switching it also switches its label and
    // leaves the icon alone. Both cover the same spot on the button.
    Platform::SceneObject* timer = Platform::SceneObject::Create(T::POPUP_CLOSE_TIMER, &closeObject);
    Place(*timer, {0.0f, 0.0f}, CLOSE_SIZE);
    popUp->SetCloseButtonTimerText(
        Kit::MakeLabel(*timer, T::POPUP_CLOSE_TIMER_LABEL, {0.0f, 0.0f}, CLOSE_SIZE, "", Kit::Role::Value));
    popUp->SetCloseButtonIconObject(icon);
    popUp->SetCloseButtonTimerObject(timer);
}

}

void CrossPromotionTemplates::Register()
{
    Platform::Resources::RegisterTemplate(AMBIENT_PATH, BuildAmbient);
    Platform::Resources::RegisterTemplate(BANNER_PATH, BuildBanner);
    Platform::Resources::RegisterTemplate(INTERSTITIAL_PATH, BuildInterstitial);
}

Platform::SceneObject* CrossPromotionTemplates::PlaceAmbient(Platform::SceneObject& parent, glm::vec2 centre)
{
    Platform::SceneObject* ambient = Platform::Resources::Instantiate(AMBIENT_PATH, &parent);
    if (ambient != nullptr)
    {
        // Only the position changes here; the 384 by 216 size comes from BuildAmbient.
        Platform::RectangleTransform::Ensure(*ambient).SetAnchoredPosition(centre);
    }
    return ambient;
}

}
