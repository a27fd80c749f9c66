/*
 * Checks that the provider's look-ahead walk, which may skip evaluating points, ends exactly where
 * a plain walk ends. EveryStepWalk is the reference: it steps along the spline until the chase
 * point is far enough from the truck or the path runs out. The test drives a truck along five
 * differently transformed paths and hands both walks the same truck, look-ahead and start point.
 * Each walk keeps its own running distance between truck positions, so a difference in one step
 * would carry into the next.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/spline/SplineComponent.h"
#include "support/TestApp.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"

namespace
{

using Provider = InputManagerQuaggerVehicleInputProvider;

// The walk as it reads without skipping: every step's point evaluated and tested.
glm::vec3 EveryStepWalk(const Platform::SplineComponent& path, glm::vec3 truck, float lookAhead, glm::vec3 start,
                        float& distance)
{
    glm::vec3 chase = start;
    // The length is tested before the step, so the walk can end up to one CHASE_STEP beyond the
    // end, and a distance already past the end returns the start point untouched.
    while (distance < path.Length())
    {
        // Only x and z count, so the half metre the truck is raised by in the test has no effect
        // on where the walk stops.
        const glm::vec2 apart(chase.x - truck.x, chase.z - truck.z);
        if (glm::length(apart) >= lookAhead)
        {
            break;
        }
        // The distance is a chain of float additions. Reaching it another way, such as one
        // multiplied jump, could round differently and fail the bit comparison.
        distance += Provider::CHASE_STEP;
        chase = path.WorldPointAtDistance(distance);
    }
    return chase;
}

std::vector<glm::vec3> WindingPoints(bool tight)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 24; ++i)
    {
        // At 0.9 radians a point, a tight bend repeats about every seven points; at 0.35 a wide
        // one takes about eighteen.
        const float t = static_cast<float>(i);
        points.emplace_back(tight ? 6.0f * std::sin(0.9f * t) : 9.0f * std::sin(0.35f * t), 0.4f * std::cos(t),
                            (tight ? 2.0f : 7.0f) * t);
    }
    return points;
}

struct Scene
{
    const char* name;
    bool tight;
    bool closed;
    // The scale sits on the parent and the rotation on the child, because an uneven scale above a
    // turned child is what produces shear.
    glm::vec3 parentScale;
    glm::vec3 childEuler;
    glm::vec3 offset;
};

// The skipped steps change nothing: for a truck driven along each path (beside it, behind the walk
// or far off), the walk ends on the same step with the same point, bit for bit, on paths under
// rotated, far-off, shrunk and sheared transforms and with look-aheads from half a metre to 25.
TEST(ChaseWalkTest, SkippingStepsEndsTheWalkWhereEveryStepWould)
{
    TestSupport::TestApp app;
    const Scene scenes[] = {
        {"plain", false, false, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"turned and far off", false, false, {1, 1, 1}, {0, 37, 0}, {3000, 40, -2500}},
        {"tight bends, closed", true, true, {1, 1, 1}, {0, -120, 0}, {-15, 0, 8}},
        {"shrunk", true, false, {0.05f, 0.05f, 0.05f}, {0, 0, 0}, {0, 0, 0}},
        {"sheared by a squashed parent", false, false, {2.5f, 1.0f, 0.4f}, {10, 55, 0}, {200, 0, 0}},
    };
    int compared = 0;
    for (const Scene& scene : scenes)
    {
        auto* parent = Platform::SceneObject::Create(std::string(scene.name) + " parent");
        parent->GetTransform().SetLocalScale(scene.parentScale);
        auto* object = Platform::SceneObject::Create(scene.name);
        object->SetParent(parent, false);
        object->GetTransform().SetLocalEulerAngles(scene.childEuler);
        object->GetTransform().SetLocalPosition(scene.offset);
        const auto* path = object->AddComponent<Platform::SplineComponent>(WindingPoints(scene.tight), scene.closed);

        for (const float lookAhead : {25.0f, 4.0f, 0.5f})
        {
            for (const float side : {0.0f, 3.0f, -40.0f})
            {
                float walked = -1.0f;
                float reference = -1.0f;
                // The truck starts before the path and runs past its end, so both ends of the walk
                // are covered.
                for (float along = -2.0f; along < path->Length() + 5.0f; along += 0.73f)
                {
                    SCOPED_TRACE(std::string(scene.name) + " look-ahead " + std::to_string(lookAhead) + " side " +
                                 std::to_string(side) + " at " + std::to_string(along));
                    const glm::vec3 truck = path->WorldPointAtDistance(along) + glm::vec3(side, 0.5f, 0.0f);
                    const glm::vec3 start = path->WorldPointAtDistance(walked);
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(walked), std::bit_cast<std::uint32_t>(reference));
                    const glm::vec3 expected = EveryStepWalk(*path, truck, lookAhead, start, reference);
                    const glm::vec3 actual = Provider::WalkToLookAhead(*path, truck, lookAhead, start, walked);
                    // Comparing bits also tells 0.0 from -0.0, which a float comparison would
                    // accept as equal.
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(walked), std::bit_cast<std::uint32_t>(reference));
                    for (int k = 0; k < 3; ++k)
                    {
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(actual[k]), std::bit_cast<std::uint32_t>(expected[k]));
                    }
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

}
