#pragma once

#include <cmath>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainBuilder.h"
#include "platform/terrain/TerrainGroup.h"
#include "support/TestApp.h"

namespace TerrainTest {

using namespace Platform;

// Rolling ground with a gentle rise along x, 1 to 7 metres high: inside a 20-metre height scale,
// and twisted enough that no grid cell is planar.
inline float Rolling(float x, float z)
{
    return 4.0f + 3.0f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.01f * x;
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fresh application per case, so that no tile or collider leaks between tests.
class TerrainSceneTest : public ::testing::Test {
protected:
    Application& App() { return m_app.App(); }
    PhysicsWorld& Physics() { return App().Service<PhysicsWorld>(); }
    uint32_t TerrainMask() { return PhysicsLayers::MaskOf(Physics().Layers().NameToLayer("terrain")); }
    void Step(int frames = 1) { m_app.Step(frames); }

    TestSupport::TestApp m_app;
};

}
