/*
 * Checks the camera scene that GameCameraScene::Build assembles, as opposed to one put together by
 * hand. Each test starts an application, builds the scene, activates its objects and then steps
 * frames. One test follows which camera the brain picks as debug cameras go on and off; the other
 * checks that the driving camera rests without a stage.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/RenderService.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestApp.h"
#include "vehicle/Cameras/CameraManager.h"
#include "vehicle/Cameras/DebugCameraManager.h"
#include "vehicle/Cameras/DrivingCamera.h"
#include "vehicle/Cameras/GameCameraScene.h"
#include "vehicle/Quality/RenderTextureSetup.h"

namespace
{

TEST(GameCameraSceneTest, TheSceneFilmsFromTheDrivingCameraThroughTheOffScreenImage)
{
    TestSupport::TestApp app;
    for (const Platform::Ref<Platform::SceneObject>& object : GameCameraScene::Build())
    {
        // Build returns the objects for the caller to activate; the singletons are used only after
        // this loop.
        object->SetActive(true);
    }
    app.Step(3);
    const auto* brain = Platform::SceneObject::Find(GameCameraScene::GAMEPLAY_CAMERA_OBJECT_NAME)
                            ->GetComponent<Platform::CameraBrain>();
    ASSERT_TRUE(brain->ActiveVirtualCamera());
    EXPECT_EQ(brain->ActiveVirtualCamera()->Owner().Name(), GameCameraScene::DRIVING_CAMERA_OBJECT_NAME);
    ASSERT_NE(DrivingCamera::Instance(), nullptr);
    // The settings are indexed by position, and entry 1 must be the drifting one.
    EXPECT_EQ(DrivingCamera::Instance()->m_settings.size(), 2u);
    EXPECT_EQ(DrivingCamera::Instance()->m_settings[1].cameraMode, DrivingCamera::CameraMode::DRIFT);
    ASSERT_TRUE(RenderTextureSetup::Instance()->RT());
    EXPECT_GT(Platform::RenderService::Current()->ScreenCopyCount(), 0);

    // The debug cameras outrank the marketing camera while one is on.
    DebugCameraManager::Instance()->CycleDebugCamera();
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera()->Owner().Name(), "DebugCameraHigh");
    // Two more calls finish the cycle with no debug camera on, and after another frame the brain
    // is back on the driving camera.
    DebugCameraManager::Instance()->CycleDebugCamera();
    DebugCameraManager::Instance()->CycleDebugCamera();
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera()->Owner().Name(), GameCameraScene::DRIVING_CAMERA_OBJECT_NAME);
}

TEST(GameCameraSceneTest, TheDrivingCameraIdlesWhileNoStageSurfacesExist)
{
    TestSupport::TestApp app;
    for (const Platform::Ref<Platform::SceneObject>& object : GameCameraScene::Build())
    {
        object->SetActive(true);
    }
    Platform::SceneObject* truck = Platform::SceneObject::Create("Truck");
    // The truck stands away from the origin and is set as the target, so a camera that followed it
    // would have to move.
    truck->GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    DrivingCamera* driving = DrivingCamera::Instance();
    ASSERT_NE(driving, nullptr);
    driving->SetTarget(truck);
    // Taken before the first frame, so that movement in any of the five frames shows up in the
    // comparison.
    const glm::vec3 before = driving->Owner().GetTransform().Position();
    app.Step(5);
    // No stage is loaded, so there is no surface manager: the camera stays where it was made.
    EXPECT_EQ(driving->Owner().GetTransform().Position(), before);
}
}
