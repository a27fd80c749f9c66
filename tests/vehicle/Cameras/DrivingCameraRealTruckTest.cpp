#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameManager.h"
#include "game/Flow/Layers.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/spline/SplineComponent.h"
#include "tests/vehicle/Truck/TruckRunRig.h"
#include "vehicle/Cameras/DrivingCamera.h"
#include "vehicle/Cameras/GameCameraScene.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

constexpr float RAD_TO_DEG = 57.29578f;

// The real-truck run at the first-time stage, which starts itself, seen through the game scene's
// own cameras.
class RealTruckCameraRig : public TruckTest::TruckRunRig
{
public:
    DrivingCamera& Driving() { return *DrivingCamera::Instance(); }
    glm::vec3 CameraPosition() { return Driving().Owner().GetTransform().Position(); }
    Platform::VirtualCamera* LiveCamera()
    {
        Platform::SceneObject* real = Platform::SceneObject::Find(GameCameraScene::GAMEPLAY_CAMERA_OBJECT_NAME);
        Platform::CameraBrain* brain = real != nullptr ? real->GetComponent<Platform::CameraBrain>() : nullptr;
        return brain != nullptr ? brain->ActiveVirtualCamera().Get() : nullptr;
    }
    // Height of the camera over the terrain straight below it; 0 without terrain there.
    float Clearance()
    {
        const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
        const std::int32_t layer = world->Layers().NameToLayer(Layers::TERRAIN);
        const glm::vec3 camera = CameraPosition();
        const auto hit = world->Raycast(camera + glm::vec3(0.0f, 200.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 400.0f,
                                        1u << static_cast<std::uint32_t>(layer));
        return hit ? camera.y - hit->point.y : 0.0f;
    }
};

// The camera yaw that looks along a horizontal direction from behind, as the follow camera counts it.
float YawBehind(glm::vec3 direction)
{
    return std::atan2(direction.x, direction.z) * RAD_TO_DEG - 180.0f;
}

TEST(DrivingCameraRealTruckTest, TheDriftCameraFollowsTheStageWithinItsRangeAndClearsTheHillsThenRises)
{
    RealTruckCameraRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.DriveFromStart());
    Platform::VirtualCamera* drivingCam = rig.Driving().Owner().GetComponent<Platform::VirtualCamera>();
    ASSERT_NE(drivingCam, nullptr);
    rig.Step();
    EXPECT_EQ(rig.LiveCamera(), drivingCam);
    // No remote wheel block: the wheel counts as on, so the camera follows the path by itself.
    ASSERT_EQ(rig.Driving().CurrentSettingsIndex(), 1u);
    DrivingCamera::Settings& settings = rig.Driving().CurrentSettings();
    ASSERT_EQ(settings.cameraMode, DrivingCamera::CameraMode::DRIFT);
    // The stage's bends and hills are gentle: a narrow range and a low camera make both limits work.
    settings.angleRange = 3.0f;
    settings.pitch = 3.0f;
    settings.minHeightAboveTerrain = 4.0f;

    float wantedMin = 1e9f;
    float wantedMax = -1e9f;
    float worstYawExcess = -1e9f;
    float worstShortfall = -1e9f;
    float lift = 0.0f;
    int worstFrame = 0;
    bool completed = false;
    for (int frame = 0; frame < 60 * 60 && !completed; ++frame)
    {
        rig.DriveFrame();
        {
            const glm::vec3 truck = rig.Truck().Owner().GetTransform().Position();
            const float wanted = YawBehind(rig.Driving().LookAheadTarget() - truck);
            wantedMin = std::min(wantedMin, wanted);
            wantedMax = std::max(wantedMax, wanted);
            const float off = std::abs(DrivingCamera::UnwrapAngle(settings.yaw - wanted));
            worstYawExcess = std::max(worstYawExcess, off - settings.angleRange);
            // The first second settles the lift to the lowered camera.
            if (frame >= 60 && settings.minHeightAboveTerrain - rig.Clearance() > worstShortfall)
            {
                worstShortfall = settings.minHeightAboveTerrain - rig.Clearance();
                worstFrame = frame;
            }
            lift = std::max(lift, rig.Driving().AdditionalHeight());
            EXPECT_EQ(rig.LiveCamera(), drivingCam);
            completed = rig.stageComplete > 0;
        }
    }
    ASSERT_TRUE(completed) << "reached " << rig.Truck().DistanceAlongSpline() << " m of "
                           << LevelManager::LevelStage()->Spline()->Length();
    std::printf("wanted yaw %.1f..%.1f, worst excess %.2f deg, worst shortfall %.2f m (frame %d), lift %.2f m\n",
                wantedMin, wantedMax, worstYawExcess, worstShortfall, worstFrame, lift);
    // The bends swing the wanted yaw well past the range, and the limit keeps up with them, lagging
    // by its damping a couple of degrees at most.
    EXPECT_GT(wantedMax - wantedMin, 4.0f * settings.angleRange);
    EXPECT_LT(worstYawExcess, 2.5f);
    // The camera was lifted over the hills and never sank far under the clearance.
    EXPECT_GT(lift, 1.0f);
    EXPECT_LT(worstShortfall, 0.75f);

    // The completed stage: the look point rises to the settings' height.
    EXPECT_TRUE(rig.Driving().DoingCompleteAnim());
    EXPECT_LT(rig.Driving().HeightOffset(), settings.maxHeightOffset);
    const float lowY = rig.CameraPosition().y - rig.Truck().Owner().GetTransform().Position().y;
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.Driving().DoingCompleteAnim(); }, 60 * 20));
    EXPECT_FLOAT_EQ(rig.Driving().HeightOffset(), settings.maxHeightOffset);
    const float highY = rig.CameraPosition().y - rig.Truck().Owner().GetTransform().Position().y;
    EXPECT_GT(highY - lowY, settings.maxHeightOffset * 0.5f);
}

TEST(DrivingCameraRealTruckTest, ACrashEndingTheRunRaisesTheCameraToTheFailHeight)
{
    RealTruckCameraRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.DriveFromStart());
    rig.Step(120);
    DrivingCamera& driving = rig.Driving();
    const DrivingCamera::Settings& settings = driving.CurrentSettings();
    ASSERT_GT(settings.maxFailHeightOffset, 0.0f);
    const float lowY = rig.CameraPosition().y - rig.Truck().Owner().GetTransform().Position().y;

    GameManager::Instance()->GameOver_Crash();
    EXPECT_TRUE(driving.DoingFailAnim());
    EXPECT_FALSE(driving.DoingCompleteAnim());
    rig.Step(30);
    const float partWay = driving.HeightOffset();
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, settings.maxFailHeightOffset);
    ASSERT_TRUE(rig.StepUntil([&] { return !driving.DoingFailAnim(); }, 60 * 20));
    EXPECT_FLOAT_EQ(driving.HeightOffset(), settings.maxFailHeightOffset);
    // The camera itself stands higher over the truck by about the offset.
    const float highY = rig.CameraPosition().y - rig.Truck().Owner().GetTransform().Position().y;
    EXPECT_GT(highY - lowY, settings.maxFailHeightOffset * 0.5f);
}

}
