/*
 * Builds the respawn fade's object in code and registers that builder under the template path; the
 * running of the fade is inherited from the base class.
 */
#include "game/PopUps/PopUpRespawnTransition.h"

#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace
{

constexpr Platform::Colour FADE_COLOUR{0.0f, 0.0f, 0.0f, 1.0f};

void BuildRespawnTransition(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* transition = root.AddComponent<PopUpRespawnTransition>();
    // States and lengths pair up by position, so Intro and Outro each last 0.2 seconds.
    transition->SetAnimator(
        Kit::AddAnimator(root, {PopUpRespawnTransition::ANIM_INTRO, PopUpRespawnTransition::ANIM_OUTRO},
                         {PopUpRespawnTransition::FADE_SECONDS, PopUpRespawnTransition::FADE_SECONDS}));
    Kit::MakeBlocker(root, "Fade")->SetColour(FADE_COLOUR);
}

}

void PopUpRespawnTransition::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, BuildRespawnTransition);
}
