/*
 * Caches its object's camera before the singleton base runs its own creation step.
 */
#include "vehicle/Cameras/GameplayCamera.h"

#include "platform/engine/SceneObject.h"

void GameplayCamera::OnCreated()
{
    m_cam = Owner().GetComponent<Platform::Camera>();
    MonoSingleton<GameplayCamera>::OnCreated();
}
