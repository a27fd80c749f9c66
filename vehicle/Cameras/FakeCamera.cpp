/*
 * Finds the virtual camera on its own object at creation and aims it at the run loop's truck at
 * start, changing nothing when camera, manager or truck is absent.
 */
#include "vehicle/Cameras/FakeCamera.h"

#include "game/Flow/GameManager.h"
#include "platform/engine/SceneObject.h"

void FakeCamera::OnCreated()
{
    m_cam = Platform::Ref<Platform::VirtualCamera>(Owner().GetComponent<Platform::VirtualCamera>());
}

void FakeCamera::OnStart()
{
    GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
    Platform::VirtualCamera* camera = m_cam.Get();
    if (camera != nullptr && manager != nullptr && manager->Vehicle() != nullptr)
    {
        camera->SetLookAt(Platform::Ref<Platform::SceneObject>(manager->Vehicle()));
    }
}
