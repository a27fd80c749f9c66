/*
 * Tests how a CameraBrain picks one virtual camera and passes its pose and lens to the Camera on
 * the brain's own object. A test adds virtual cameras, changes their priority, state or targets,
 * steps the app, and then reads the real camera. The fixture also records every switch as a pair
 * of names, which the priority test compares in order.
 */
#include "platform/render/CameraBrain.h"

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "RenderTestFixture.h"
#include "platform/engine/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {
namespace {

using Testing::ExpectNear;

class CameraBrainTest : public Testing::RenderTest {
protected:
    CameraBrainTest()
    {
        SceneObject* object = Make("Main Camera");
        m_camera = object->AddComponent<Camera>();
        m_brain = object->AddComponent<CameraBrain>();
        // Subscribed before any virtual camera exists, so the first activation is recorded too.
        // Storing names rather than pointers keeps the record readable after a camera is
        // destroyed.
        m_brain->CameraActivated().Add(this, [this](VirtualCamera* next, VirtualCamera* previous) {
            m_switches.emplace_back(Name(next), Name(previous));
        });
    }

    // The first activation has no previous camera, so null needs a name as well.
    static std::string Name(VirtualCamera* camera) { return camera != nullptr ? camera->Owner().Name() : "none"; }

    // The new camera is enabled as soon as it is added, so between equal priorities the order of
    // these calls decides which one wins. The object owns the camera.
    VirtualCamera* AddVirtual(const std::string& name, int32_t priority, const glm::vec3& position)
    {
        SceneObject* object = Make(name);
        object->GetTransform().SetPosition(position);
        VirtualCamera* camera = object->AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        return camera;
    }

    glm::vec3 CameraPosition() const { return m_camera->GetTransform().Position(); }

    Camera* m_camera = nullptr;
    CameraBrain* m_brain = nullptr;
    std::vector<std::pair<std::string, std::string>> m_switches;
};

TEST_F(CameraBrainTest, HighestPriorityDrivesTheCameraAndLosingItSwitchesBack)
{
    VirtualCamera* driving = AddVirtual("Driving", 10, {0, 5, -10});
    VirtualCamera* shop = AddVirtual("Shop", 0, {3, 1, 3});
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), driving);
    EXPECT_TRUE(driving->IsLive());
    EXPECT_FALSE(shop->IsLive());
    ExpectNear(CameraPosition(), {0, 5, -10}, 1e-5f);

    shop->SetPriority(20);
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), shop);
    ExpectNear(CameraPosition(), {3, 1, 3}, 1e-5f);

    // Shop keeps its priority of 20, above Driving's 10, but a disabled camera does not compete.
    shop->SetEnabled(false);
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), driving);
    ExpectNear(CameraPosition(), {0, 5, -10}, 1e-5f);

    // Each pair holds the next camera first and the previous one second.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Driving", "none"}, {"Shop", "Driving"}, {"Driving", "Shop"}};
    EXPECT_EQ(m_switches, expected);
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheMostRecentlyEnabled)
{
    VirtualCamera* first = AddVirtual("First", 10, {1, 0, 0});
    VirtualCamera* second = AddVirtual("Second", 10, {2, 0, 0});
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), second);

    // Off and on again with no step in between, so the brain never runs while the camera is
    // inactive. The new order has to come from the enabling itself.
    first->Owner().SetActive(false);
    first->Owner().SetActive(true);
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), first);

    // Only enabling counts as activation; raising and restoring a priority changes nothing.
    second->SetPriority(11);
    second->SetPriority(10);
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), first);
}

TEST_F(CameraBrainTest, ADestroyedLiveCameraHandsOverAndNoneLeavesTheCameraStill)
{
    VirtualCamera* low = AddVirtual("Low", 1, {0, 0, 1});
    VirtualCamera* high = AddVirtual("High", 5, {0, 0, 2});
    Step();
    // High is destroyed while it is live, so the brain must cope with its active camera vanishing
    // between two steps.
    DestroyNow(&high->Owner());
    Step();
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), low);

    low->SetEnabled(false);
    Step();
    EXPECT_FALSE(m_brain->ActiveVirtualCamera());
    // This is the last pose taken from Low, not a reset to the origin.
    ExpectNear(CameraPosition(), {0, 0, 1}, 1e-5f);
    EXPECT_FALSE(low->IsLive());
}

TEST_F(CameraBrainTest, LensIsCopiedFromTheLiveCamera)
{
    VirtualCamera* camera = AddVirtual("Wide", 10, {0, 0, 0});
    camera->SetLens(
        LensSettings{.fieldOfView = 80.0f, .orthographicSize = 3.0f, .nearClipPlane = 2.0f, .farClipPlane = 50.0f});
    Step();
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 80.0f);
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(m_camera->NearClipPlane(), 2.0f);
    EXPECT_FLOAT_EQ(m_camera->FarClipPlane(), 50.0f);

    // A near plane beyond the current far one still lands intact.
    camera->SetLens(
        LensSettings{.fieldOfView = 60.0f, .orthographicSize = 5.0f, .nearClipPlane = 100.0f, .farClipPlane = 900.0f});
    // The new near plane of 100 lies beyond the far plane of 50 left by the first lens. The check
    // fails if either plane ends up limited by an old value of the other.
    Step();
    EXPECT_FLOAT_EQ(m_camera->NearClipPlane(), 100.0f);
    EXPECT_FLOAT_EQ(m_camera->FarClipPlane(), 900.0f);
}

TEST_F(CameraBrainTest, BlendEasesFromTheOldPoseToTheNewOne)
{
    m_brain->SetDefaultBlendSeconds(1.0f);
    AddVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = AddVirtual("B", 0, {10, 0, 0});
    Step();
    ExpectNear(CameraPosition(), {0, 0, 0}, 1e-5f); // the first camera is cut to, there is nothing to blend from

    b->SetPriority(20);
    // 30 steps of 1/60 s are half of the one-second blend, so x should be near 5 on the way from 0
    // to 10.
    Step(30, 1.0 / 60.0);
    EXPECT_TRUE(m_brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 5.0f, 0.2f); // half-way in time is half-way along an ease in and out
    // One step more than the 30 that remain, so rounding in the summed time cannot leave the blend
    // just short of its end.
    Step(31, 1.0 / 60.0);
    EXPECT_FALSE(m_brain->IsBlending());
    ExpectNear(CameraPosition(), {10, 0, 0}, 1e-4f);
    EXPECT_EQ(m_brain->ActiveVirtualCamera().Get(), b);
}

TEST_F(CameraBrainTest, FollowTargetIsTrackedWithItsOffset)
{
    SceneObject* truck = Make("Truck");
    VirtualCamera* camera = AddVirtual("Follow", 10, {0, 0, 0});
    camera->SetFollow(truck);
    camera->SetLookAt(truck);
    camera->SetFollowOffset({0.0f, 3.0f, -8.0f});

    // No damping is set, so the camera must reach its offset in the same step as the truck moves.
    // In the last frame the truck is at z 8 and the camera at z 0.
    for (int frame = 0; frame < 5; ++frame) {
        truck->GetTransform().SetPosition({0.0f, 0.0f, static_cast<float>(frame) * 2.0f});
        Step();
        ExpectNear(CameraPosition(), truck->GetTransform().Position() + glm::vec3(0.0f, 3.0f, -8.0f), 1e-4f);
        // Looking at the truck puts it in the middle of the picture.
        const glm::vec3 v = m_camera->WorldToViewportPoint(truck->GetTransform().Position());
        EXPECT_NEAR(v.x, 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    }

    // In the target's axes the offset turns with the truck.
    camera->SetFollowBinding(FollowBinding::TargetLocal);
    truck->GetTransform().SetRotation(Rotation::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    Step();
    // A quarter turn about +Y carries +Z to +X, so the offset (0, 3, -8) becomes (-8, 3, 0).
    ExpectNear(CameraPosition(), truck->GetTransform().Position() + glm::vec3(-8.0f, 3.0f, 0.0f), 1e-4f);

    // A destroyed target is let go: the camera stays where it was.
    const glm::vec3 before = CameraPosition();
    DestroyNow(truck);
    Step();
    ExpectNear(CameraPosition(), before, 1e-5f);
}

TEST_F(CameraBrainTest, FollowDampingClosesTheGapAtTheSameRateAtAnyFrameRate)
{
    // Follows a target that jumps 10 units along x, and returns how far the camera got in half a
    // second at the given frame rate.
    auto chase = [this](const std::string& name, int framesPerSecond) {
        SceneObject* target = Make(name + " target");
        VirtualCamera* camera = AddVirtual(name, 10, {0, 0, 0});
        camera->SetFollowOffset({0, 0, 0});
        camera->SetFollow(target);
        camera->SetFollowDamping(0.5f);
        Step(); // the first update snaps
        // The jump comes after the snapping step. Made earlier, it would be covered at once and
        // leave no gap to close.
        target->GetTransform().SetPosition({10, 0, 0});
        // 15 steps of 1/30 s or 30 steps of 1/60 s, the same half second. An odd frame rate would
        // lose half a step in the integer division.
        Step(framesPerSecond / 2, 1.0 / framesPerSecond);
        const float x = camera->GetTransform().Position().x;
        // Takes this camera out of the running before the next chase adds its own.
        camera->SetEnabled(false);
        return x;
    };
    const float at30 = chase("Thirty", 30);
    const float at60 = chase("Sixty", 60);
    // Half a second is one time constant: 1 - e^-1 of the way.
    EXPECT_NEAR(at30, 10.0f * (1.0f - std::exp(-1.0f)), 1e-3f);
    // Both rates should give about 6.32. Closing a fixed share of dt / 0.5 in each frame would
    // give about 6.45 at 30 and 6.38 at 60, well outside the tolerance.
    EXPECT_NEAR(at60, at30, 1e-3f);
}

TEST_F(CameraBrainTest, WithoutTargetsOtherCodeMovesTheVirtualCamera)
{
    VirtualCamera* camera = AddVirtual("Scripted", 10, {0, 0, 0});
    Step();
    // With no follow or look-at target the virtual camera's transform belongs to whoever sets it,
    // and the next step carries that pose to the real camera.
    camera->GetTransform().SetPosition({4, 4, 4});
    camera->GetTransform().SetRotation(Rotation::AngleAxis(30.0f, {0, 1, 0}));
    Step();
    ExpectNear(CameraPosition(), {4, 4, 4}, 1e-5f);
    EXPECT_NEAR(Rotation::Angle(m_camera->GetTransform().Rotation(), camera->GetTransform().Rotation()), 0.0f, 1e-2f);
}

}
}
