/*
 * Tests how the driving, shop, marketing and debug cameras are chosen and how the driving camera
 * moves. CameraRig builds the scene by hand inside a TestApp; the tests then act on it through
 * manager calls, queued pointer input, gameplay events and fixed frames, and read back priorities,
 * transforms and the driving camera's state. Priorities are checked straight after a manager call,
 * while the brain's choice is read only after a frame has run. The tests that move the driving
 * camera tune m_settings[1], the entry in use when there is no remote block.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameplayEvents.h"
#include "game/Flow/Layers.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestApp.h"
#include "vehicle/Cameras/CameraManager.h"
#include "vehicle/Cameras/CosmeticCameras.h"
#include "vehicle/Cameras/DebugCameraManager.h"
#include "vehicle/Cameras/DrivingCamera.h"

namespace
{

using Platform::SceneObject;
using Platform::VirtualCamera;
using Category = ObjectCustomisationCategory;

// At 50 frames a second, the frame counts below convert by 0.02: 60 frames are 1.2 s and 300 are 6
// s.
constexpr double DT = 0.02;

// The game scene's cameras: the real camera with its brain, the driving virtual camera with its
// follow camera, a shop rig with BODIES and COLOURS (no ACCESSORIES) and the marketing camera.
class CameraRig
{
public:
    // Needs a living application, because the current physics world is used without a check.
    CameraRig()
    {
        Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
        Layers::AddTo(world->Layers());
        truck = SceneObject::Create("Truck");
        SceneObject* real = SceneObject::Create("GameplayCamera");
        real->AddComponent<Platform::Camera>();
        brain = real->AddComponent<Platform::CameraBrain>();

        SceneObject* drivingObject = SceneObject::Create("DrivingCamera");
        drivingCam = drivingObject->AddComponent<VirtualCamera>();
        driving = drivingObject->AddComponent<DrivingCamera>();

        SceneObject* rigObject = SceneObject::Create("CosmeticCameras");
        shop = rigObject->AddComponent<CosmeticCameras>();
        for (Category category : {Category::BODIES, Category::COLOURS})
        {
            auto* camera = SceneObject::Create("Shop", rigObject)->AddComponent<VirtualCamera>();
            // Starting above 0 lets the priority test see that the first frame really lowers the
            // shop cameras.
            camera->SetPriority(3);
            shop->m_cameras.push_back({Platform::Ref<VirtualCamera>(camera), category});
        }
        marketing = SceneObject::Create("MarketingCamera")->AddComponent<VirtualCamera>();
        marketing->SetPriority(0);

        manager = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
        manager->SetDrivingCamera(driving, drivingCam);
        manager->SetCosmeticCameras(shop);
        manager->SetMarketingCamera(marketing);
    }

    // The index follows the order in which the constructor added them: 0 is BODIES, 1 is COLOURS.
    VirtualCamera* ShopCamera(std::size_t index) const { return shop->m_cameras[index].camera.Get(); }

    // The rig only points at what it created in the scene and deletes none of it.
    SceneObject* truck = nullptr;
    Platform::CameraBrain* brain = nullptr;
    VirtualCamera* drivingCam = nullptr;
    DrivingCamera* driving = nullptr;
    CosmeticCameras* shop = nullptr;
    VirtualCamera* marketing = nullptr;
    CameraManager* manager = nullptr;
};

class CameraTest : public ::testing::Test
{
protected:
    CameraTest() { m_rig.driving->SetTarget(m_rig.truck); }

    void Step(int frames = 1, double seconds = DT) { m_app.Step(frames, seconds); }
    Platform::InputService& Input() { return m_app.App().Service<Platform::InputService>(); }

    // The order matters: members are constructed top to bottom, so the application exists before
    // the rig creates objects in it, and the rig goes first at the end.
    TestSupport::TestApp m_app;
    CameraRig m_rig;
};

TEST_F(CameraTest, PriorityTable)
{
    Step();
    // The first frame made the driving camera live and forced the shop cameras to 0.
    EXPECT_EQ(m_rig.manager->CurrentCamera(), m_rig.drivingCam);
    EXPECT_EQ(m_rig.drivingCam->Priority(), CameraManager::ACTIVE_PRIORITY);
    EXPECT_EQ(m_rig.ShopCamera(0)->Priority(), 0);
    EXPECT_EQ(m_rig.ShopCamera(1)->Priority(), 0);
    // After this second frame the brain has had a whole frame with the priorities that the first
    // one set.
    Step();
    ASSERT_TRUE(m_rig.brain->ActiveVirtualCamera());
    EXPECT_EQ(m_rig.brain->ActiveVirtualCamera()->Owner().Name(), "DrivingCamera");

    // Leaving the driving camera lines the rig up with the truck, turned 90 degrees.
    m_rig.truck->GetTransform().SetPosition({5, 0, 7});
    m_rig.manager->UseCosmeticCamera(Category::COLOURS);
    EXPECT_EQ(m_rig.manager->CurrentCamera(), m_rig.ShopCamera(1));
    EXPECT_EQ(m_rig.drivingCam->Priority(), 0);
    EXPECT_EQ(m_rig.ShopCamera(1)->Priority(), 10);
    EXPECT_NEAR(m_rig.shop->Owner().GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // Between categories the rig is not lined up again.
    m_rig.shop->Owner().GetTransform().SetEulerAngles({0, 30, 0});
    // The 30 degrees set above are a marker: lining the rig up again would turn it away from them.
    m_rig.manager->UseCosmeticCamera(Category::BODIES);
    EXPECT_NEAR(m_rig.shop->Owner().GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(m_rig.ShopCamera(0)->Priority(), 10);
    EXPECT_EQ(m_rig.ShopCamera(1)->Priority(), 0);
    // A category without a shop camera changes nothing.
    m_rig.manager->UseCosmeticCamera(Category::ACCESSORIES);
    // The BODIES camera, chosen last, is still the current one and still raised.
    EXPECT_EQ(m_rig.manager->CurrentCamera(), m_rig.ShopCamera(0));
    EXPECT_EQ(m_rig.ShopCamera(0)->Priority(), 10);

    // The marketing camera wins while on and returns to 0 without touching the others.
    EXPECT_TRUE(m_rig.manager->ToggleMarketingCamera());
    // 100 beats the active priority of 10, so the shop camera can keep its own value and takes
    // over again once the marketing camera drops to 0.
    EXPECT_EQ(m_rig.marketing->Priority(), 100);
    Step();
    EXPECT_EQ(m_rig.brain->ActiveVirtualCamera().Get(), m_rig.marketing);
    EXPECT_FALSE(m_rig.manager->ToggleMarketingCamera());
    EXPECT_EQ(m_rig.marketing->Priority(), 0);
    EXPECT_EQ(m_rig.ShopCamera(0)->Priority(), 10);

    m_rig.manager->UseDrivingCamera();
    EXPECT_EQ(m_rig.ShopCamera(0)->Priority(), 0);
    EXPECT_EQ(m_rig.drivingCam->Priority(), 10);
}

// No driving camera is set and no frame runs, so the first UseCamera finds no current camera to
// lower and the unrelated one keeps its 7. The second call does have a predecessor, `chosen`,
// which falls from 10 to 0.
TEST(CameraManagerTest, UseCameraWithoutACurrentOneOnlyRaisesTheNewOne)
{
    TestSupport::TestApp app;
    auto* manager = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
    auto* other = SceneObject::Create("Other")->AddComponent<VirtualCamera>();
    auto* chosen = SceneObject::Create("Chosen")->AddComponent<VirtualCamera>();
    other->SetPriority(7);
    manager->UseCamera(chosen);
    EXPECT_EQ(chosen->Priority(), 10);
    EXPECT_EQ(other->Priority(), 7);
    manager->UseCamera(other);
    EXPECT_EQ(chosen->Priority(), 0);
}

TEST_F(CameraTest, FixedOrbitFollowsADragWithinItsCapsAndStopsOnRelease)
{
    // A reference, not a copy: the camera writes its yaw back into these settings, so settings.yaw
    // below reads the live orbit angle.
    DrivingCamera::Settings& settings = m_rig.driving->m_settings[1];
    settings.cameraMode = DrivingCamera::CameraMode::FIXED;
    settings.distance = 10;
    settings.pitch = 20;
    // With frames of 0.02 s the speed may grow by 200 * 0.02 = 4 a frame, so the cap of 90 takes
    // at least 23 frames, which fits into the 30 frames of the drag.
    settings.maxAcceleration = 200;
    settings.maxSpeed = 90;
    Step();
    ASSERT_EQ(m_rig.driving->CurrentSettingsIndex(), 1u) << "no remote block: the wheel counts as on";
    const float startYaw = settings.yaw;

    // The press gets a frame of its own, so that the moves that follow count as a drag from x 300.
    Input().QueueDown({300, 900});
    Step();
    float previousSpeed = 0.0f;
    for (int frame = 1; frame <= 30; ++frame)
    {
        Input().QueueMove({300.0f + 40.0f * static_cast<float>(frame), 900});
        Step();
        const float speed = glm::length(m_rig.driving->Velocity());
        EXPECT_LE(speed - previousSpeed, 200 * DT + 1e-3) << frame;
        EXPECT_LE(speed, 90 + 1e-3) << frame;
        previousSpeed = speed;
    }
    EXPECT_NEAR(previousSpeed, 90.0f, 1e-3f) << "a steady fast drag reaches the speed cap";
    EXPECT_GT(settings.yaw, startYaw + 20);
    // The camera sits on the orbit at the settings' distance and looks at the truck.
    const glm::vec3 offset = m_rig.driving->Owner().GetTransform().Position() - m_rig.truck->GetTransform().Position();
    const float pitch = glm::radians(settings.pitch);
    // With pitch 20 and distance 10 the height is tan(20°) * 10 = 3.64 and the horizontal radius
    // cos(20°) * 10 = 9.40.
    EXPECT_NEAR(offset.y, std::tan(pitch) * 10, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), std::cos(pitch) * 10, 1e-3f);

    // A frame of time 0 leaves the orbit alone.
    const float heldYaw = settings.yaw;
    // The drag ended at x 1500, so the pointer jumps by 500 while no time passes; a speed worked
    // out as movement over time has no finite value here.
    Input().QueueMove({2000, 900});
    Step(1, 0.0);
    EXPECT_EQ(settings.yaw, heldYaw);

    Input().QueueUp({2000, 900});
    Step();
    // Read after the release frame, so the ten frames that follow would show any coasting.
    const float releasedYaw = settings.yaw;
    EXPECT_EQ(m_rig.driving->Velocity(), glm::vec3(0.0f));
    Step(10);
    EXPECT_EQ(settings.yaw, releasedYaw);
}

TEST_F(CameraTest, DriftKeepsTheYawWithinRangeOfTheHeadingAndClearsTheTerrain)
{
    DrivingCamera::Settings& settings = m_rig.driving->m_settings[1];
    settings.cameraMode = DrivingCamera::CameraMode::DRIFT;
    settings.distance = 8;
    settings.pitch = 15;
    settings.angleRange = 20;
    settings.limitDamp = 0.2f;
    settings.yaw = 180;  // behind a truck heading +z
    settings.minHeightAboveTerrain = 5;
    // A hill: its top at y 4 under the whole area the camera moves over, the truck on it.
    SceneObject* hill = SceneObject::Create("Hill");
    // The layer marks the box as terrain for the camera's height clearance, which this test
    // measures.
    hill->SetLayer(Platform::PhysicsWorld::Current()->Layers().NameToLayer(Layers::TERRAIN));
    // The box is 100 high, so its top lies at -46 + 50 = 4, the height the truck is then placed
    // at.
    hill->GetTransform().SetPosition({0, -46, 0});
    hill->AddComponent<Platform::BoxCollider>()->SetSize({400, 100, 400});
    m_rig.truck->GetTransform().SetPosition({0, 4, 0});
    Step();

    // The truck drives round a curve: its heading turns 90 degrees over 3 s.
    float worstExcess = 0.0f;
    for (int frame = 0; frame < 300; ++frame)
    {
        // At 0.6 degrees a frame the turn ends at frame 150; the other 150 frames hold the heading
        // at 90 so that the yaw can settle.
        const float turned = std::min(90.0f, static_cast<float>(frame) * 0.6f);
        m_rig.truck->GetTransform().SetRotation(Platform::Rotation::FromEuler({0, turned, 0}));
        Step();
        // The yaw that puts the camera straight behind a truck turned by `turned`.
        const float wanted = turned - 180.0f;
        // The difference must be unwrapped: at frame 0 the yaw is 180 and the wanted one -180,
        // which are 360 apart as numbers but the same direction.
        const float fromWanted = std::abs(DrivingCamera::UnwrapAngle(settings.yaw - wanted));
        // Negative values mean the yaw is inside the range; as the maximum starts at 0, only
        // overshoot is recorded.
        worstExcess = std::max(worstExcess, fromWanted - settings.angleRange);
    }
    // Turning at 30 degrees a second against a damping of 0.2 s the yaw lags a few degrees at most.
    EXPECT_LT(worstExcess, 8.0f) << "the limit pulls the yaw back close to the range";
    // The truck ends at heading 90, so the wanted yaw is 90 - 180 = -90, and subtracting it gives
    // yaw + 90.
    const float finalGap = std::abs(DrivingCamera::UnwrapAngle(settings.yaw + 90.0f));
    EXPECT_LE(finalGap, settings.angleRange + 0.5f);

    // The camera's height over the hill's top approaches the clearance.
    const float height = m_rig.driving->Owner().GetTransform().Position().y - 4.0f;
    EXPECT_GE(height, 5.0f - 0.2f);
    EXPECT_GT(m_rig.driving->AdditionalHeight(), 0.0f);

    // Without terrain below, the clearance blends back to 0.
    Platform::DestroyNow(hill);
    // 200 frames give the extra height 4 s to fade out.
    Step(200);
    EXPECT_NEAR(m_rig.driving->AdditionalHeight(), 0.0f, 1e-3f);
}

TEST_F(CameraTest, RiseAfterCompletionAndFailure)
{
    DrivingCamera::Settings& settings = m_rig.driving->m_settings[1];
    settings.maxHeightOffset = 6;
    settings.maxFailHeightOffset = 3;
    Step();
    GameplayEvents::SendStageCompleteEvent();
    // The event takes effect during the call: the flag is already set before a frame runs.
    EXPECT_TRUE(m_rig.driving->DoingCompleteAnim());
    Step(60);
    const float partWay = m_rig.driving->HeightOffset();
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 6.0f);
    // A game over during the rise: the complete rise goes on from where it is, the fail one waits.
    GameplayEvents::SendGameOverEvent();
    // The offset drops to 0 at once, while both flags stay set until their rises are over.
    EXPECT_EQ(m_rig.driving->HeightOffset(), 0.0f);
    EXPECT_TRUE(m_rig.driving->DoingCompleteAnim());
    EXPECT_TRUE(m_rig.driving->DoingFailAnim());
    // 1500 frames are 30 s, enough for both rises one after the other. The offset ends at the fail
    // height of 3, not at 6 or at the sum of 9.
    Step(1500);
    EXPECT_FALSE(m_rig.driving->DoingCompleteAnim());
    EXPECT_FALSE(m_rig.driving->DoingFailAnim());
    EXPECT_NEAR(m_rig.driving->HeightOffset(), 3.0f, 1e-3f);
    // The truck was never moved from y 0, so the target's height equals the offset alone.
    EXPECT_NEAR(m_rig.driving->TargetPosition().y, 3.0f, 1e-3f);
    // A restart also acts without a frame: it clears the raised height straight away.
    GameplayEvents::SendRestartGameEvent();
    EXPECT_EQ(m_rig.driving->HeightOffset(), 0.0f);
    EXPECT_FALSE(m_rig.driving->DoingFailAnim());
}

TEST_F(CameraTest, StageNotReadyLeavesTheCameraIdle)
{
    bool ready = false;
    // The check captures `ready` by reference, so changing the local variable below changes its
    // answer for the next frame.
    m_rig.driving->SetStageReadyCheck([&ready] { return ready; });
    // A distance of 10 makes the camera leave the origin as soon as it follows the truck, so
    // staying there shows that it idles.
    m_rig.driving->m_settings[1].distance = 10;
    Step(3);
    EXPECT_EQ(m_rig.driving->Owner().GetTransform().Position(), glm::vec3(0.0f));
    ready = true;
    Step();
    EXPECT_NE(m_rig.driving->Owner().GetTransform().Position(), glm::vec3(0.0f));
}

// The cycle has one more stop than there are children: A, B, none, then A again. Both children
// start inactive, so that the first call has to switch A on.
TEST(DebugCameraManagerTest, CyclesThroughItsChildren)
{
    TestSupport::TestApp app;
    SceneObject* root = SceneObject::Create("DebugCameras");
    SceneObject* first = SceneObject::Create("A", root);
    SceneObject* second = SceneObject::Create("B", root);
    first->SetActive(false);
    second->SetActive(false);
    auto* debug = root->AddComponent<DebugCameraManager>();
    // Each pair holds the expected active state of A and B after one more call; the fourth repeats
    // the first to prove the wrap-around.
    const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, true}, {false, false}, {true, false}};
    for (const auto& [a, b] : expected)
    {
        debug->CycleDebugCamera();
        EXPECT_EQ(first->IsActiveSelf(), a);
        EXPECT_EQ(second->IsActiveSelf(), b);
    }
}

}
