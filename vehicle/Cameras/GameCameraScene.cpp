/*
 * Builds the game's camera, quality, lighting and mask objects in code, wires them together and
 * returns them inactive. The gameplay camera comes first because the screen camera's setup is
 * given it, and the camera manager comes after the driving, shop and marketing cameras it
 * receives. Virtual cameras of these three kinds start at INACTIVE_PRIORITY, so none is preferred
 * until CameraManager::OnStart raises the driving one. References between the cameras are set
 * here, while the truck and its input are looked up later from the run loop.
 */
#include "vehicle/Cameras/GameCameraScene.h"

#include <memory>
#include <string>

#include "core/UI/UIAnimator.h"
#include "game/Levels/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Material.h"
#include "platform/render/VirtualCamera.h"
#include "vehicle/Cameras/CameraManager.h"
#include "vehicle/Cameras/CosmeticCameras.h"
#include "vehicle/Cameras/DebugCameraManager.h"
#include "vehicle/Cameras/DrivingCamera.h"
#include "vehicle/Cameras/GameplayCamera.h"
#include "vehicle/Cameras/MarketingCamera.h"
#include "vehicle/Lighting/EnvironmentMaskController.h"
#include "vehicle/Lighting/SceneLighting.h"
#include "vehicle/Quality/QualityManager.h"
#include "vehicle/Quality/RenderTextureSetup.h"

namespace
{

// The copying camera draws after every other camera.
constexpr float SCREEN_CAMERA_DEPTH = 100.0f;
constexpr const char* SCREEN_COPY_SHADER = "Hidden/ScreenCopy";

Platform::SceneObject* MakeWaiting(const std::string& name, Platform::SceneObject* parent = nullptr)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, parent);
    // Build never switches these objects on, so whoever receives its list decides when they wake.
    object->SetActive(false);
    return object;
}

// With the wheel off the player orbits the truck by dragging (FIXED); with it on the drag steers,
// so the camera swings behind the truck's heading by itself (DRIFT), a little higher and further
// back so that the wheel under the thumb hides less of the road.
void AuthorDrivingSettings(DrivingCamera& camera)
{
    // HandleNewPlayer selects by position, so the wheel-off entry must stay at index 0 and the
    // wheel-on entry at 1. Yaw 180 is relative to the truck until DrivingCamera::OnStart adds the
    // truck's yaw to the selected entry. The look-ahead of 12 makes UpdateDrift take its direction
    // from a path point 12 units further on rather than from the truck's own heading. Fields left
    // out keep the defaults of Settings.
    camera.m_settings = {
        DrivingCamera::Settings{
            .description = "Orbit (wheel off)",
            .lookAheadOffset = 0.0f,
            .yaw = 180.0f,
            .pitch = 22.0f,
            .distance = 11.0f,
            .cameraMode = DrivingCamera::CameraMode::FIXED,
            .maxAcceleration = 900.0f,
            .maxSpeed = 240.0f,
            .controlSensitivity = 80.0f,
            .maxHeightOffset = 4.0f,
            .minHeightAboveTerrain = 2.5f,
            .maxFailHeightOffset = 2.0f,
        },
        DrivingCamera::Settings{
            .description = "Follow (wheel on)",
            .lookAheadOffset = 12.0f,
            .yaw = 180.0f,
            .pitch = 24.0f,
            .distance = 12.5f,
            .cameraMode = DrivingCamera::CameraMode::DRIFT,
            .limitDamp = 0.35f,
            .angleRange = 18.0f,
            .directionOffset = 0.0f,
            .maxHeightOffset = 4.0f,
            .minHeightAboveTerrain = 3.0f,
            .maxFailHeightOffset = 2.0f,
        },
    };
}

void BuildMask(Platform::SceneObject& object)
{
    auto controller = std::make_shared<Platform::AnimatorController>("EnvironmentMask");
    // The default state is the one marked as looping; intro and outro get 0.4 s clips without the
    // loop flag.
    controller->AddState(0, {.name = EnvironmentMaskController::ANIM_DEFAULT, .clipLengthSeconds = 1.0f, .loop = true});
    controller->AddState(0, {.name = EnvironmentMaskController::ANIM_INTRO, .clipLengthSeconds = 0.4f});
    controller->AddState(0, {.name = EnvironmentMaskController::ANIM_OUTRO, .clipLengthSeconds = 0.4f});
    object.AddComponent<Platform::Animator>()->SetController(controller);
    auto* animator = object.AddComponent<QVCore::UI::UIAnimator>();
    // UIAnimator gets the same three names as the controller, so a state added to one list has to
    // be added to the other.
    for (const char* state : {EnvironmentMaskController::ANIM_INTRO, EnvironmentMaskController::ANIM_OUTRO,
                              EnvironmentMaskController::ANIM_DEFAULT})
    {
        animator->AddState(state);
    }
    object.AddComponent<EnvironmentMaskController>()->SetAnimator(Platform::Ref<QVCore::UI::UIAnimator>(animator));
}

}

std::vector<Platform::Ref<Platform::SceneObject>> GameCameraScene::Build()
{
    Platform::SceneObject* gameplayObject = MakeWaiting(GAMEPLAY_CAMERA_OBJECT_NAME);
    gameplayObject->SetTag("MainCamera");
    auto* gameplayCamera = gameplayObject->AddComponent<Platform::Camera>();
    gameplayObject->AddComponent<Platform::CameraBrain>();
    gameplayObject->AddComponent<GameplayCamera>();

    Platform::SceneObject* screenObject = MakeWaiting(SCREEN_CAMERA_OBJECT_NAME);
    screenObject->AddComponent<Platform::Camera>()->SetDepth(SCREEN_CAMERA_DEPTH);
    auto* setup = screenObject->AddComponent<RenderTextureSetup>();
    setup->SetGameCamera(Platform::Ref<Platform::Camera>(gameplayCamera));
    setup->SetMaterial(std::make_shared<Platform::Material>(SCREEN_COPY_SHADER, "ScreenCopy"));

    Platform::SceneObject* drivingObject = MakeWaiting(DRIVING_CAMERA_OBJECT_NAME);
    auto* drivingCam = drivingObject->AddComponent<Platform::VirtualCamera>();
    drivingCam->SetPriority(CameraManager::INACTIVE_PRIORITY);
    auto* driving = drivingObject->AddComponent<DrivingCamera>();
    AuthorDrivingSettings(*driving);
    // Between stages (and before the first one) there is no ground to clear or follow.
    driving->SetStageReadyCheck([] { return LevelManager::SurfaceManager() != nullptr; });

    Platform::SceneObject* shopObject = MakeWaiting(COSMETIC_CAMERAS_OBJECT_NAME);
    auto* shop = shopObject->AddComponent<CosmeticCameras>();
    // Bodies from the front quarter, colours from the side, accessories from above.
    struct ShopView
    {
        ObjectCustomisationCategory category;
        glm::vec3 localPosition;
    };
    // Positions are local to the shop object, which takes the truck's pose, so each view keeps its
    // place beside the truck wherever that stands or turns.
    for (const ShopView& view : {ShopView{ObjectCustomisationCategory::BODIES, {5.5f, 2.2f, 5.5f}},
                                 ShopView{ObjectCustomisationCategory::COLOURS, {7.0f, 1.6f, 0.0f}},
                                 ShopView{ObjectCustomisationCategory::ACCESSORIES, {3.5f, 5.0f, 3.0f}}})
    {
        Platform::SceneObject* cameraObject =
            Platform::SceneObject::Create(std::string("Shop") + std::string(CategoryName(view.category)), shopObject);
        cameraObject->GetTransform().SetLocalPosition(view.localPosition);
        auto* camera = cameraObject->AddComponent<Platform::VirtualCamera>();
        camera->SetPriority(CameraManager::INACTIVE_PRIORITY);
        // CosmeticCameras finds a camera by the category stored with it, and the first match wins,
        // so a second entry for a category would not be chosen.
        shop->m_cameras.push_back({Platform::Ref<Platform::VirtualCamera>(camera), view.category});
    }

    Platform::SceneObject* marketingObject = MakeWaiting(MARKETING_CAMERA_OBJECT_NAME);
    auto* marketing = marketingObject->AddComponent<Platform::VirtualCamera>();
    marketing->SetPriority(CameraManager::INACTIVE_PRIORITY);
    marketingObject->AddComponent<MarketingCamera>();

    Platform::SceneObject* debugObject = MakeWaiting(DEBUG_CAMERAS_OBJECT_NAME);
    debugObject->AddComponent<DebugCameraManager>();
    for (const char* name : {"DebugCameraHigh", "DebugCameraSide"})
    {
        Platform::SceneObject* child = Platform::SceneObject::Create(name, debugObject);
        // 101 beats the marketing camera's 100 and the live camera's 10, so a debug camera wins
        // whenever it is switched on.
        child->AddComponent<Platform::VirtualCamera>()->SetPriority(CameraManager::MARKETING_CAMERA_PRIORITY + 1);
        // Each child is off by itself, because CycleDebugCamera switches children one at a time
        // and waking the parent must not show them.
        child->SetActive(false);
    }

    Platform::SceneObject* managerObject = MakeWaiting(CAMERA_MANAGER_OBJECT_NAME);
    auto* manager = managerObject->AddComponent<CameraManager>();
    // No input is set here, so CameraManager::OnStart takes it from the run loop's truck. Both
    // arguments sit on the same object: the manager raises the priority of drivingCam while
    // driving moves the object.
    manager->SetDrivingCamera(driving, drivingCam);
    manager->SetCosmeticCameras(shop);
    manager->SetMarketingCamera(marketing);

    Platform::SceneObject* qualityObject = MakeWaiting(QUALITY_MANAGER_OBJECT_NAME);
    qualityObject->AddComponent<QualityManager>();
    Platform::SceneObject* lightingObject = MakeWaiting(SCENE_LIGHTING_OBJECT_NAME);
    lightingObject->AddComponent<SceneLighting>();
    Platform::SceneObject* maskObject = MakeWaiting(ENVIRONMENT_MASK_OBJECT_NAME);
    BuildMask(*maskObject);

    // The driving camera and the shop come before the manager, whose OnStart calls into both, so
    // keep that order when adding objects. The single shop and debug cameras are not listed
    // because they are children of objects that are.
    std::vector<Platform::Ref<Platform::SceneObject>> order;
    for (Platform::SceneObject* object : {gameplayObject, screenObject, drivingObject, shopObject, marketingObject,
                                          debugObject, managerObject, qualityObject, lightingObject, maskObject})
    {
        order.emplace_back(object);
    }
    return order;
}
