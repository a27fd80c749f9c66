#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderService.h"
#include "support/TestApp.h"

namespace Platform::Testing {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fresh application per test, so that no camera, renderer or setting leaks between cases.
class RenderTest : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    RenderTest() { m_app = std::make_unique<TestSupport::TestApp>(); }

    RenderService& Service() { return m_app->App().Service<RenderService>(); }
    void Step(int frames = 1, double seconds = FRAME_SECONDS) { m_app->Step(frames, seconds); }
    static SceneObject* Make(const std::string& name) { return SceneObject::Create(name); }

    std::unique_ptr<TestSupport::TestApp> m_app;
};

}
