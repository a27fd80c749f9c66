#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// Builds the game scene's cameras and the look of the frame: the real gameplay camera with its
// brain, the off-screen image and the camera that copies it to the screen, the driving virtual
// camera with its two settings (index 0 with the steering wheel off, 1 with it on), one shop
// camera per cosmetic category, the marketing camera, two debug cameras, the camera manager, the
// quality manager, the scene lighting and the environment mask. Objects are made inactive and
// returned in wake order, for the scene's activation list. Main thread only.
class GameCameraScene
{
public:
    GameCameraScene() = delete;

    static constexpr const char* GAMEPLAY_CAMERA_OBJECT_NAME = "GameplayCamera";
    static constexpr const char* SCREEN_CAMERA_OBJECT_NAME = "ScreenCamera";
    static constexpr const char* DRIVING_CAMERA_OBJECT_NAME = "DrivingCamera";
    static constexpr const char* COSMETIC_CAMERAS_OBJECT_NAME = "CosmeticCameras";
    static constexpr const char* MARKETING_CAMERA_OBJECT_NAME = "MarketingCamera";
    static constexpr const char* DEBUG_CAMERAS_OBJECT_NAME = "DebugCameras";
    static constexpr const char* CAMERA_MANAGER_OBJECT_NAME = "CameraManager";
    static constexpr const char* QUALITY_MANAGER_OBJECT_NAME = "QualityManager";
    static constexpr const char* SCENE_LIGHTING_OBJECT_NAME = "SceneLighting";
    static constexpr const char* ENVIRONMENT_MASK_OBJECT_NAME = "EnvironmentMask";

    static std::vector<Platform::Ref<Platform::SceneObject>> Build();
};
