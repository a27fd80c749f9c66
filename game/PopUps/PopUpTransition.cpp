/*
 * Covers a level load by stopping game time and the main camera, then gives both back. A static
 * reference names the open fade, while a flag on each fade records whether it still owes the time
 * scale and camera. FadeIn comes first and FadeOut ends by destroying the object; destruction at
 * any earlier point pays back what the flag says is owed.
 */
#include "game/PopUps/PopUpTransition.h"

#include <utility>

#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

namespace
{

constexpr Platform::Colour FADE_COLOUR{0.0f, 0.0f, 0.0f, 1.0f};

void BuildTransition(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* transition = root.AddComponent<PopUpTransition>();
    transition->SetAnimator(Kit::AddAnimator(root, {PopUpTransition::ANIM_INTRO, PopUpTransition::ANIM_OUTRO},
                                             {PopUpTransition::FADE_SECONDS, PopUpTransition::FADE_SECONDS}));
    // Takes every touch, so nothing behind the fade can be pressed while it covers.
    Kit::MakeBlocker(root, "Fade")->SetColour(FADE_COLOUR);
}

}

void PopUpTransition::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, BuildTransition);
}

void PopUpTransition::OnCreated()
{
    PopUpTransitionBase::OnCreated();
    if (PopUpTransition* older = s_instance.Get(); older != nullptr && older != this)
    {
        // Cleared before the older fade closes, so that nothing run by that close still finds it
        // as the open instance.
        s_instance = nullptr;
        older->SupersededBy(*this);
    }
    s_instance = this;
}

void PopUpTransition::SupersededBy(PopUpTransition& newer)
{
    if (m_mainCamera && !newer.m_mainCamera)
    {
        newer.m_mainCamera = m_mainCamera;
    }
    // With the flag and camera dropped, the older fade's HandleDestroyed restores nothing;
    // otherwise it could set the time scale to 1 while the newer fade covers.
    m_mainCamera = nullptr;
    m_covering = false;
    Close();
}

void PopUpTransition::FadeIn(std::function<void()> finished)
{
    // When no main camera is found, one inherited from a superseded fade stays remembered for
    // FadeOut.
    if (Platform::Camera* camera = Platform::Camera::Main())
    {
        m_mainCamera = camera;
        camera->SetEnabled(false);
    }
    m_covering = true;
    Platform::Time::SetTimeScale(0.0f);
    PlayThen(ANIM_INTRO, std::move(finished));
}

void PopUpTransition::FadeOut(std::function<void()> finished)
{
    m_covering = false;
    Platform::Time::SetTimeScale(1.0f);
    if (Platform::Camera* camera = m_mainCamera.Get())
    {
        camera->SetEnabled(true);
    }
    // The callback may destroy this pop-up, so the lambda holds a reference and checks it again
    // afterwards instead of using `this`.
    const Platform::Ref<PopUpTransition> self(this);
    PlayThen(ANIM_OUTRO, [self, finished = std::move(finished)] {
        if (finished)
        {
            finished();
        }
        if (PopUpTransition* live = self.Get())
        {
            live->DestroySelf();
        }
    });
}

void PopUpTransition::ClosePopUp()
{
    s_instance = nullptr;
    Close();
}

void PopUpTransition::HandleDestroyed()
{
    PopUpTransitionBase::HandleDestroyed();
    // Only this fade's own registration is dropped: an older fade that a newer one closed is
    // destroyed after the newer one has taken its place.
    if (s_instance.Get() == this)
    {
        s_instance = nullptr;
    }
    if (m_covering)
    {
        m_covering = false;
        Platform::Time::SetTimeScale(1.0f);
        if (Platform::Camera* camera = m_mainCamera.Get())
        {
            camera->SetEnabled(true);
        }
    }
}
