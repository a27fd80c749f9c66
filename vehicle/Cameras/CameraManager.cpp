/*
 * Switches the filming between the driving camera, the shop cameras and a marketing camera purely
 * by writing priorities on them. The setters store the scene's references first; OnStart then
 * fills a missing input from the run loop's truck, hands it to the driving camera and makes that
 * camera live. Later switches go through UseCamera, which keeps m_currentCamera in step with the
 * camera at ACTIVE_PRIORITY, while the marketing toggle leaves m_currentCamera alone.
 */
#include "vehicle/Cameras/CameraManager.h"

#include "game/Flow/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "vehicle/Cameras/CosmeticCameras.h"
#include "vehicle/Cameras/DrivingCamera.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"

void CameraManager::SetInput(InputManagerQuaggerVehicleInputProvider* input)
{
    m_input = Platform::Ref<InputManagerQuaggerVehicleInputProvider>(input);
}

void CameraManager::SetDrivingCamera(DrivingCamera* controller, Platform::VirtualCamera* drivingCam)
{
    m_drivingCameraController = Platform::Ref<DrivingCamera>(controller);
    m_drivingCam = Platform::Ref<Platform::VirtualCamera>(drivingCam);
}

void CameraManager::SetCosmeticCameras(CosmeticCameras* cameras)
{
    m_cosmeticsCameras = Platform::Ref<CosmeticCameras>(cameras);
}

void CameraManager::SetMarketingCamera(Platform::VirtualCamera* camera)
{
    m_marketingCamera = Platform::Ref<Platform::VirtualCamera>(camera);
}

DrivingCamera* CameraManager::GetDrivingCamera() const
{
    return m_drivingCameraController.Get();
}

void CameraManager::OnStart()
{
    // The scene may leave the input to the truck that the run loop spawned.
    if (!m_input)
    {
        GameManager* game = GameManager::Exist() ? GameManager::Instance() : nullptr;
        Platform::SceneObject* truck = game != nullptr ? game->Vehicle() : nullptr;
        SetInput(truck != nullptr ? truck->GetComponent<InputManagerQuaggerVehicleInputProvider>() : nullptr);
    }
    if (DrivingCamera* driving = m_drivingCameraController.Get())
    {
        driving->Setup(m_input.Get());
    }
    UseDrivingCamera();
}

void CameraManager::UseCamera(Platform::VirtualCamera* camera)
{
    // Lowering comes before raising so that choosing the camera that is already current ends at
    // 10; the other way round it would be left at 0.
    if (Platform::VirtualCamera* previous = m_currentCamera.Get())
    {
        previous->SetPriority(INACTIVE_PRIORITY);
    }
    m_currentCamera = Platform::Ref<Platform::VirtualCamera>(camera);
    if (camera != nullptr)
    {
        camera->SetPriority(ACTIVE_PRIORITY);
    }
}

void CameraManager::UseDrivingCamera()
{
    if (CosmeticCameras* shop = m_cosmeticsCameras.Get())
    {
        shop->DisableCameras();
    }
    UseCamera(m_drivingCam.Get());
}

void CameraManager::UseCosmeticCamera(ObjectCustomisationCategory category)
{
    CosmeticCameras* shop = m_cosmeticsCameras.Get();
    if (shop == nullptr || !shop->HasCamera(category))
    {
        return;
    }
    // Lining up only on the way out of the driving camera keeps a switch between two shop
    // categories from resetting the rig.
    if (m_currentCamera && m_currentCamera == m_drivingCam)
    {
        shop->SetupPositionAndRotation();
    }
    UseCamera(shop->UseCamera(category));
}

bool CameraManager::ToggleMarketingCamera()
{
    Platform::VirtualCamera* marketing = m_marketingCamera.Get();
    if (marketing == nullptr)
    {
        return false;
    }
    // The camera's own priority is the on/off state: 0 becomes 100 and returns true, 100 becomes 0
    // and returns false.
    const bool on = marketing->Priority() != MARKETING_CAMERA_PRIORITY;
    marketing->SetPriority(on ? MARKETING_CAMERA_PRIORITY : INACTIVE_PRIORITY);
    return on;
}
