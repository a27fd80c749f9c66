#pragma once

#include <cstdint>

#include "core/Utils/MonoSingleton.h"
#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"

class CosmeticCameras;
class DrivingCamera;
class InputManagerQuaggerVehicleInputProvider;

// Decides which virtual camera the brain films from, by priority: exactly one of the driving
// camera and the shop cameras is live at ACTIVE_PRIORITY, the others at INACTIVE_PRIORITY (the shop
// cameras are forced there whenever a camera is chosen). The marketing camera stands outside:
// toggled on, its MARKETING_CAMERA_PRIORITY beats the live camera; toggled off it returns to 0.
// At its first frame it sets the driving camera up and makes it live. Main thread only.
class CameraManager : public QVCore::Utils::MonoSingleton<CameraManager>
{
public:
    static constexpr std::int32_t ACTIVE_PRIORITY = 10;
    static constexpr std::int32_t INACTIVE_PRIORITY = 0;
    static constexpr std::int32_t MARKETING_CAMERA_PRIORITY = 100;

    // Scene data.
    void SetInput(InputManagerQuaggerVehicleInputProvider* input);
    void SetDrivingCamera(DrivingCamera* controller, Platform::VirtualCamera* drivingCam);
    void SetCosmeticCameras(CosmeticCameras* cameras);
    void SetMarketingCamera(Platform::VirtualCamera* camera);

    // The previous current camera to INACTIVE_PRIORITY, `camera` current at ACTIVE_PRIORITY.
    void UseCamera(Platform::VirtualCamera* camera);
    void UseDrivingCamera();
    // Lines the rig up when leaving the driving camera; a category without a shop camera changes
    // nothing.
    void UseCosmeticCamera(ObjectCustomisationCategory category);
    // True when the marketing camera is now on.
    bool ToggleMarketingCamera();

    DrivingCamera* GetDrivingCamera() const;
    Platform::VirtualCamera* CurrentCamera() const { return m_currentCamera.Get(); }

    void OnStart() override;

protected:
    void Init() override {}

private:
    Platform::Ref<InputManagerQuaggerVehicleInputProvider> m_input;
    Platform::Ref<DrivingCamera> m_drivingCameraController;
    Platform::Ref<CosmeticCameras> m_cosmeticsCameras;
    Platform::Ref<Platform::VirtualCamera> m_marketingCamera;
    Platform::Ref<Platform::VirtualCamera> m_drivingCam;
    Platform::Ref<Platform::VirtualCamera> m_currentCamera;
};
