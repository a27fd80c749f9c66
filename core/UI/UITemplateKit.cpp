#include "core/UI/UITemplateKit.h"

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

Platform::TextLabel* UITemplateKit::MakeLabel(Platform::SceneObject& parent, const std::string& name,
                                              glm::vec2 centre, glm::vec2 size, std::string text)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
    auto* label = object->AddComponent<Platform::TextLabel>();
    label->SetRaycastTarget(false);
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
    MakeLabel(image->Owner(), name + "Label", {0.0f, 0.0f}, size, std::move(text));
    return button;
}

UIAnimator* UITemplateKit::AddAnimator(Platform::SceneObject& object, const std::vector<std::string>& states,
                                       const std::vector<float>& lengthsSeconds)
{
    auto controller = std::make_shared<Platform::AnimatorController>(object.Name());
    std::vector<UIAnimator::UIAnimState> listed;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        const float length = i < lengthsSeconds.size() ? lengthsSeconds[i] : 0.0f;
        controller->AddState(0, {.name = states[i], .clipLengthSeconds = length});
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
    return AddAnimator(object, {"On", "Off", "SlideOn", "SlideOff"},
                       {0.0f, 0.0f, TOGGLE_SLIDE_SECONDS, TOGGLE_SLIDE_SECONDS});
}

}
