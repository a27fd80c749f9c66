/*
 * Fixes the geometric conventions of rotations and transforms with poses that can be worked out by
 * hand. The rotation tests need no application and compare turned axes or the angle between two
 * rotations, since different Euler angles can describe the same rotation. The transform tests use
 * a parent and a child object and check that world and local values agree through the hierarchy.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/TestApp.h"

using namespace Platform;

namespace {

constexpr float TOLERANCE = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE) << what;
}

// Member order matters: the application is constructed before the objects are created, and the
// parent before the child that is attached to it.
struct TransformFixture : ::testing::Test {
    TestSupport::TestApp app;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
};

TEST(RotationTest, EulerAnglesFollowTheAxisConventions)
{
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // Forward is +z and up is +y. Each row turns about one axis only, so a flipped sign or swapped
    // axis shows directly in the expected vectors.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = Rotation::FromEuler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward, "forward");
        ExpectNear(q * glm::vec3(0, 1, 0), c.up, "up");
    }
}

TEST(RotationTest, EulerRoundTripsIntoZeroTo360)
{
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, 200, -30}, {80, 359, 1}, {0, 0, 0}, {45, -45, 170}};
    for (const glm::vec3& euler : cases) {
        const glm::vec3 back = Rotation::ToEuler(Rotation::FromEuler(euler));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // Compares rotations and not numbers, because -10 degrees comes back as 350.
        EXPECT_LT(Rotation::Angle(Rotation::FromEuler(back), Rotation::FromEuler(euler)), 0.01f);
    }
    // Straight down: yaw and roll fold together but the rotation is the same.
    const glm::quat down = Rotation::FromEuler({90, 30, 20});
    EXPECT_LT(Rotation::Angle(Rotation::FromEuler(Rotation::ToEuler(down)), down), 0.05f);
}

TEST(RotationTest, InterpolationAndLookRotation)
{
    const glm::quat a = Rotation::FromEuler({0, 0, 0});
    const glm::quat b = Rotation::FromEuler({0, 90, 0});
    EXPECT_NEAR(Rotation::Angle(Rotation::Slerp(a, b, 0.5f), Rotation::FromEuler({0, 45, 0})), 0.0f, 0.01f);
    // Slerp limits the factor to 1, so 2 stops at b, while the unclamped form below carries on to
    // 180 degrees.
    EXPECT_NEAR(Rotation::Angle(Rotation::Slerp(a, b, 2.0f), b), 0.0f, 0.01f);
    EXPECT_NEAR(Rotation::Angle(Rotation::SlerpUnclamped(a, b, 2.0f), Rotation::FromEuler({0, 180, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Lerp(a, b, 1.0f), b), 0.0f, 0.01f);
    EXPECT_NEAR(Rotation::Angle(a, b), 90.0f, 0.01f);
    // The last argument is the largest step in degrees: 30 of the 90 between a and b.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(a, b, 30.0f), a), 30.0f, 0.01f);

    ExpectNear(Rotation::LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Up parallel to forward still gives a valid rotation.
    const glm::quat up = Rotation::LookRotation({0, 1, 0});
    ExpectNear(up * glm::vec3(0, 0, 1), {0, 1, 0});
    EXPECT_NEAR(glm::length(up), 1.0f, TOLERANCE);
    ExpectNear(Rotation::FromToRotation({1, 0, 0}, {0, 0, 1}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(TransformFixture, WorldAndLocalPoseThroughAParent)
{
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});

    // The parent's yaw turns local +z into world +x and its scale doubles the length, so the child
    // sits at 10 + 2 = 12.
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});

    child->GetTransform().SetPosition({10, 4, 0});
    // The world offset from the parent is 4 along y, which the yaw leaves alone; dividing by the
    // scale of 2 gives 2.
    ExpectNear(child->GetTransform().LocalPosition(), {0, 2, 0});
    child->GetTransform().SetRotation(Rotation::FromEuler({0, 0, 0}));
    // To face along the world axes, the child must undo the parent's 90 degrees, and -90 is
    // reported as 270.
    ExpectNear(child->GetTransform().LocalEulerAngles(), {0, 270, 0});

    const Transform& t = parent->GetTransform();
    ExpectNear(t.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(t.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions take rotation alone, vectors rotation and scale, and points the position as well:
    // the same input gives lengths 1 and 2, or the point at x = 12.
    ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(t.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(t.InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformFixture, ReparentingKeepsOrResetsTheWorldPose)
{
    parent->GetTransform().SetPosition({5, 0, 0});
    SceneObject* loose = SceneObject::Create("Loose");
    loose->GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays and the local one is recomputed, 1 - 5 = -4. With false,
    // further down, the local one stays and the world position becomes 5 + 1 = 6.
    loose->SetParent(parent, true);
    ExpectNear(loose->GetTransform().Position(), {1, 1, 1});
    ExpectNear(loose->GetTransform().LocalPosition(), {-4, 1, 1});

    SceneObject* other = SceneObject::Create("Other");
    other->GetTransform().SetLocalPosition({1, 1, 1});
    other->SetParent(parent, false);
    ExpectNear(other->GetTransform().Position(), {6, 1, 1});
}

TEST_F(TransformFixture, LookAtTranslateAndRotate)
{
    Transform& t = child->GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    // Translate works along the object's own axes by default. It faces -z here, so moving 2
    // forward ends at z = -2.
    t.Translate({0, 0, 2});
    ExpectNear(t.Position(), {0, 0, -2});
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.Position(), {1, 0, -2});

    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    // Forward already lies on the world x axis, so turning about that axis leaves it in place and
    // moves just up, from y to z.
    t.Rotate({1, 0, 0}, 90.0f, Space::World);
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 0, 1});

    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.SetPosition({1, 0, 0});
    // Moves the position around the pivot and turns the object by the same angle, so both the
    // position and the forward axis change.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});
    // Looking at its own position changes nothing.
    t.LookAt(t.Position());
    ExpectNear(t.Forward(), {1, 0, 0});
}

}
