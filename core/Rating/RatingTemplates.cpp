/*
 * Builds the object tree of the rating prompt and registers the builder under the pop-up's
 * resource path. The RatePopUp component is added to the root first, because the button handlers
 * are bound to it while the panel is being filled. Its references to stars, labels, buttons and
 * input lock are handed over at the end, once those objects exist.
 */
#include "core/Rating/RatingTemplates.h"

#include <array>
#include <string>

#include "core/Rating/RatePopUp.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVRating::UI
{

namespace
{

using QVCore::UI::TextRole;
using QVCore::UI::UITemplateKit;

constexpr glm::vec2 PANEL_SIZE{860.0f, 900.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};
constexpr glm::vec2 STAR_SIZE{130.0f, 130.0f};
// Twice RatePopUp::STAR_DELAY, so each star starts while the one before is half filled.
constexpr float STAR_FILL_SECONDS = 0.2f;

// Wraps a handler so that it holds a Ref instead of the raw pointer: a press arriving after the
// pop-up is gone does nothing.
template<class F>
std::function<void()> Bind(RatePopUp* popUp, F handler)
{
    const Platform::Ref<RatePopUp> target(popUp);
    return [target, handler] {
        if (RatePopUp* live = target.Get())
        {
            handler(*live);
        }
    };
}

void BuildRatePopUp(Platform::SceneObject& root)
{
    UITemplateKit::StretchOverParent(root);
    auto* popUp = root.AddComponent<RatePopUp>();
    UITemplateKit::AddPopUpAnimator(root);
    UITemplateKit::MakeBlocker(root);
    Platform::SceneObject& panel = UITemplateKit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();

    // The labels start empty; RatePopUp::OnStart fills in the localised texts.
    Platform::TextLabel* title =
        UITemplateKit::MakeLabel(panel, "RateTitle", {0.0f, 330.0f}, {760.0f, 120.0f}, "", TextRole::Title);
    Platform::TextLabel* content =
        UITemplateKit::MakeLabel(panel, "RateContent", {0.0f, 180.0f}, {760.0f, 160.0f}, "", TextRole::Body);
    std::array<Platform::Ref<QVCore::UI::UIAnimator>, RatePopUp::STAR_COUNT> stars;
    for (std::size_t i = 0; i < RatePopUp::STAR_COUNT; ++i)
    {
        // Star numbers run from 1 to 5 while the array index runs from 0 to 4. The number is
        // captured by value, as it ends with each pass of the loop.
        const auto number = static_cast<std::int32_t>(i + 1);
        // The x positions are -300, -150, 0, 150 and 300, which leaves 20 units between stars 130
        // wide.
        Platform::Button* star =
            UITemplateKit::MakeButton(panel, RatingTemplates::STAR_BUTTON_PREFIX + std::to_string(number),
                                      {-300.0f + 150.0f * static_cast<float>(i), 0.0f}, STAR_SIZE, "",
                                      Bind(popUp, [number](RatePopUp& live) { live.OnStarPressed(number); }));
        stars[i] = UITemplateKit::AddAnimator(star->Owner(), {RatePopUp::ANIM_EMPTY, RatePopUp::ANIM_FILLEDIN},
                                              {0.0f, STAR_FILL_SECONDS});
    }
    Platform::Button* action =
        UITemplateKit::MakeButton(panel, RatingTemplates::ACTION_BUTTON, {0.0f, -220.0f}, BUTTON_SIZE, "",
                                  Bind(popUp, [](RatePopUp& live) { live.OnConfirmPressed(); }));
    Platform::Button* close =
        UITemplateKit::MakeButton(panel, RatingTemplates::CLOSE_BUTTON, {340.0f, 380.0f}, {120.0f, 120.0f}, "X",
                                  Bind(popUp, [](RatePopUp& live) { live.OnNotNowPressed(); }));
    Platform::Image* lock = UITemplateKit::MakeBlocker(root, RatingTemplates::LOCK_INPUT_LAYER);
    // Starts switched off, otherwise it would block the stars; RatePopUp::OpenReviewPage switches
    // it on.
    lock->Owner().SetActive(false);

    popUp->SetStars(stars);
    // Relies on MakeButton placing the label as the button's first child; ShowButton writes the
    // action text through it.
    popUp->SetLabels(title, content, action->Owner().Child(0)->GetComponent<Platform::TextLabel>());
    popUp->SetButtons(action, close);
    popUp->SetLockInputLayer(&lock->Owner());
}

}

void RatingTemplates::Register()
{
    Platform::Resources::RegisterTemplate(RatePopUp::TEMPLATE_PATH, BuildRatePopUp);
}

}
