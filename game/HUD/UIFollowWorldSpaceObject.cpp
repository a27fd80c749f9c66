/*
 * Keeps a UI element over a world object by converting the object's position to canvas space at
 * start and on each followed frame. The target and canvas are held through handles that are read
 * again at every placement, so either may vanish between frames, after which the element stays
 * where it last was.
 */
#include "game/HUD/UIFollowWorldSpaceObject.h"

#include <glm/vec3.hpp>

#include "core/UI/ScreenManager.h"
#include "core/Utils/CanvasPositioningExtensions.h"
#include "platform/render/Camera.h"

void UIFollowWorldSpaceObject::SetTarget(Platform::Transform* trans)
{
    m_followTarget = trans != nullptr ? &trans->Owner() : nullptr;
}

void UIFollowWorldSpaceObject::OnStart()
{
    // A canvas set beforehand wins; the fallback is tried only here, not on later frames.
    if (!m_canvas && QVUserInterface::ScreenManager::Exist())
    {
        m_canvas = QVUserInterface::ScreenManager::Instance()->GetCanvas();
    }
    // Places the element once even when following is off.
    SetPosition();
}

void UIFollowWorldSpaceObject::OnFrame()
{
    if (m_follow)
    {
        SetPosition();
    }
}

void UIFollowWorldSpaceObject::SetPosition()
{
    const Platform::SceneObject* target = m_followTarget.Get();
    const Platform::Canvas* canvas = m_canvas.Get();
    if (target == nullptr || canvas == nullptr)
    {
        return;
    }
    const glm::vec3 onCanvas =
        QVCore::Utils::CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, target->GetTransform().Position(),
                                                                          Platform::Camera::Main());
    GetTransform().SetLocalPosition(glm::vec3(onCanvas.x + m_offset.x, onCanvas.y + m_offset.y, 0.0f));
}
