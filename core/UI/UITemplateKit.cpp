/*
 * Builds the objects of pop-up and screen templates: blockers, images, labels, buttons and
 * animators, created as children or components of what the caller passes in. `MakeButton` puts an
 * image and a button on one object and a caption label beneath it as a child. Label sizes start
 * from a table of roles and are lowered by `StyleText` to what the rectangle allows. `AddAnimator`
 * gives the controller and the `UIAnimator` the same state names, since the latter plays only
 * listed names.
 */
#include "core/UI/UITemplateKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/UI/UIAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectangleTransform.h"

namespace QVCore::UI
{

namespace
{

struct RoleStyle
{
    float points = 0.0f;       // the role's size where the rectangle has room, canvas units
    float heightShare = 0.0f;  // of the rectangle's height one line may take
    int32_t typicalChars = 0;  // characters assumed across before the text is known; 0 = wrapped
    Platform::UiAlignment alignment = Platform::UiAlignment::MiddleCenter;
};

// Sizes for the 1080-unit-wide reference canvas: a title reads from arm's length, a caption fills
// about half its button, and sentences keep some thirty characters a line in a pop-up's panel.
RoleStyle StyleOf(TextRole role)
{
    using Platform::UiAlignment;
    switch (role)
    {
    case TextRole::Title:
        return {.points = 96.0f, .heightShare = 0.6f, .typicalChars = 20};
    case TextRole::Caption:
        return {.points = 72.0f, .heightShare = 0.45f, .typicalChars = 8};
    case TextRole::Value:
        return {.points = 56.0f, .heightShare = 0.6f, .typicalChars = 8};
    case TextRole::Body:
        return {.points = 48.0f, .heightShare = 0.6f};
    case TextRole::Hint:
        return {.points = 40.0f, .heightShare = 0.6f};
    case TextRole::RowLabel:
        return {.points = 56.0f, .heightShare = 0.6f, .typicalChars = 10, .alignment = UiAlignment::MiddleLeft};
    }
    // The cases above cover the whole enum, so only a value cast from outside it comes here.
    return {.points = static_cast<float>(Platform::TextLabel::DEFAULT_FONT_SIZE), .heightShare = 1.0f};
}

// Advance of an average character of the UI font, in ems; a little generous, so that a line
// measured with it does not wrap.
constexpr float AVERAGE_ADVANCE_EMS = 0.6f;

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// such as é counts once.
int32_t CodePoints(std::string_view text)
{
    return static_cast<int32_t>(std::count_if(text.begin(), text.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

Platform::RectangleTransform& Place(Platform::SceneObject& object, glm::vec2 centre, glm::vec2 size)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return rect;
}

}

void UITemplateKit::StretchOverParent(Platform::SceneObject& object)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Against spread anchors a zero size delta means exactly the parent's size, so the rectangle
    // follows it.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

Platform::Image* UITemplateKit::MakeBlocker(Platform::SceneObject& parent, const std::string& name)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
    auto* image = object->AddComponent<Platform::Image>();
    image->SetColour(DIM_COLOUR);
    StretchOverParent(*object);
    return image;
}

Platform::Image* UITemplateKit::MakeImage(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                          glm::vec2 size, Platform::Colour colour)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
    auto* image = object->AddComponent<Platform::Image>();
    image->SetColour(colour);
    Place(*object, centre, size);
    return image;
}

// Takes the smallest of the role's size, the height share and, for one-line roles, the size at
// which the characters fill the width. Example: a caption of 4 characters in 300 by 100 gives
// min(72, 45, 300 / 2.4 = 125) = 45; with 15 characters the width allows 300 / 9 = 33.3, so 33.
void UITemplateKit::StyleText(Platform::TextLabel& label, TextRole role, glm::vec2 size, std::string_view text)
{
    const RoleStyle style = StyleOf(role);
    float points = std::min(style.points, style.heightShare * size.y);
    if (style.typicalChars > 0)
    {
        // Empty text is measured as the typical count, which also keeps the divisor from being 0.
        const int32_t chars = text.empty() ? style.typicalChars : CodePoints(text);
        points = std::min(points, size.x / (AVERAGE_ADVANCE_EMS * static_cast<float>(chars)));
    }
    // Rounded down so the text does not outgrow the limit; a rectangle without height still yields
    // 1.
    label.SetFontSize(std::max(1, static_cast<int32_t>(std::floor(points))));
    label.SetAlignment(style.alignment);
}

Platform::TextLabel* UITemplateKit::MakeLabel(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                              glm::vec2 size, std::string text, TextRole role)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
    auto* label = object->AddComponent<Platform::TextLabel>();
    // A touch on a button's caption would otherwise be caught by the label rather than the
    // button's image.
    label->SetRaycastTarget(false);
    // Measured before `text` is moved into the label; afterwards the string could no longer be
    // relied on.
    StyleText(*label, role, size, text);
    label->SetText(std::move(text));
    Place(*object, centre, size);
    return label;
}

Platform::Button* UITemplateKit::MakeButton(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                            glm::vec2 size, std::string text, std::function<void()> onClick)
{
    Platform::Image* image = MakeImage(parent, name, centre, size, BUTTON_COLOUR);
    auto* button = image->Owner().AddComponent<Platform::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().Add(button, std::move(onClick));
    MakeLabel(image->Owner(), name + "Label", {0.0f, 0.0f}, size, std::move(text), TextRole::Caption);
    return button;
}

UIAnimator* UITemplateKit::AddAnimator(Platform::SceneObject& object, const std::vector<std::string>& states,
                                       const std::vector<float>& lengthsSeconds)
{
    auto controller = std::make_shared<Platform::AnimatorController>(object.Name());
    std::vector<UIAnimator::UIAnimState> listed;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        // A missing length becomes 0, and `UIAnimator` treats a state without length as ended.
        const float length = i < lengthsSeconds.size() ? lengthsSeconds[i] : 0.0f;
        controller->AddState(0, {.name = states[i], .clipLengthSeconds = length});
        // The position flags stay false, so `UIAnimator` leaves the authored positions of these
        // states as they are.
        listed.push_back({.animationName = states[i]});
    }
    auto* animator = object.AddComponent<Platform::Animator>();
    animator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    animator->SetController(controller);
    auto* uiAnimator = object.AddComponent<UIAnimator>();
    uiAnimator->SetAnimator(animator);
    uiAnimator->SetAnimationList(std::move(listed));
    return uiAnimator;
}

UIAnimator* UITemplateKit::AddPopUpAnimator(Platform::SceneObject& object)
{
    return AddAnimator(object, {"Intro", "Outro"}, {POPUP_TRANSITION_SECONDS, POPUP_TRANSITION_SECONDS});
}

UIAnimator* UITemplateKit::AddToggleAnimator(Platform::SceneObject& object)
{
    // Lengths pair with names by index: the two resting states take 0 seconds and the two slides
    // 0.15.
    return AddAnimator(object, {"On", "Off", "SlideOn", "SlideOff"},
                       {0.0f, 0.0f, TOGGLE_SLIDE_SECONDS, TOGGLE_SLIDE_SECONDS});
}

}
