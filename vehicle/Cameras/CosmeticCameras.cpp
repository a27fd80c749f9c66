/*
 * Keeps a rig of shop cameras on the truck and picks one of them by category. OnStart looks the
 * truck up once, OnLateFrame copies its pose onto the rig, and CameraManager calls HasCamera,
 * SetupPositionAndRotation and UseCamera in that order to enter the shop. UseCamera only clears
 * priorities and returns the match; raising it is left to the caller.
 */
#include "vehicle/Cameras/CosmeticCameras.h"

#include "game/Flow/GameManager.h"
#include "platform/engine/SceneObject.h"

void CosmeticCameras::OnStart()
{
    GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
    m_followTransform = Platform::Ref<Platform::SceneObject>(manager != nullptr ? manager->Vehicle() : nullptr);
}

void CosmeticCameras::OnLateFrame()
{
    const Platform::SceneObject* truck = m_followTransform.Get();
    if (truck != nullptr && m_matchVehicleRotation)
    {
        Owner().GetTransform().SetPositionAndRotation(truck->GetTransform().Position(),
                                                      truck->GetTransform().Rotation());
    }
}

bool CosmeticCameras::HasCamera(ObjectCustomisationCategory category) const
{
    for (const CosmeticCamera& entry : m_cameras)
    {
        if (entry.category == category && entry.camera)
        {
            return true;
        }
    }
    return false;
}

Platform::VirtualCamera* CosmeticCameras::UseCamera(ObjectCustomisationCategory category)
{
    for (const CosmeticCamera& entry : m_cameras)
    {
        if (entry.category == category && entry.camera)
        {
            DisableCameras();
            return entry.camera.Get();
        }
    }
    return nullptr;
}

void CosmeticCameras::DisableCameras()
{
    for (const CosmeticCamera& entry : m_cameras)
    {
        if (Platform::VirtualCamera* camera = entry.camera.Get())
        {
            camera->SetPriority(0);
        }
    }
}

void CosmeticCameras::SetupPositionAndRotation()
{
    Platform::Transform& rig = Owner().GetTransform();
    if (const Platform::SceneObject* truck = m_followTransform.Get())
    {
        rig.SetPositionAndRotation(truck->GetTransform().Position(), truck->GetTransform().Rotation());
    }
    // The truck's pose has to be in place first, because Up() is read from it: upright, a yaw of
    // 30 with the 90 degree offset becomes 120.
    rig.SetEulerAngles(rig.EulerAngles() + rig.Up() * m_yRotOffset);
}
