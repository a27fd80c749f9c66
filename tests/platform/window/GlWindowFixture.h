/*
 * Gives each test an application that renders into a hidden window, with helpers to build simple
 * scene objects and check single pixels. SetUp opens the window, creates the backend and hands it
 * to the render service; a test then steps the application, reads the frame back and looks up
 * colours with Pixel. The service gets only a raw pointer, so TearDown takes it away again before
 * the fixture's members are destroyed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/GlWindow.h"
#include "support/TestApp.h"

namespace Platform::WindowTest {

constexpr int32_t WIDTH = 320;
constexpr int32_t HEIGHT = 480;

// A hidden window drawing one application's frames; skipped where no display can be opened.
class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        m_window =
            GlWindow::Open(WindowConfig{.title = "test", .width = WIDTH, .height = HEIGHT, .hidden = true}, error);
        // The window comes first because GL calls need a context; without a display the backend
        // stays null.
        if (m_window == nullptr) {
            GTEST_SKIP() << error;
        }
        m_backend = GlRenderBackend::Create(m_app.App(), error);
        ASSERT_NE(m_backend, nullptr) << error;
        m_backend->SetScreenSize({WIDTH, HEIGHT});
        m_app->Service<Screen>().SetNativeResolution({WIDTH, HEIGHT, 60});
        m_app->Service<RenderService>().SetBackend(m_backend.get());
    }

    void TearDown() override
    {
        // Null after a skip, when nothing was handed to the service.
        if (m_backend != nullptr) {
            m_app->Service<RenderService>().SetBackend(nullptr);
        }
    }

    // RGBA of the pixel at (x, y) from the top-left of the last frame.
    glm::ivec4 Pixel(const std::vector<uint8_t>& pixels, int32_t x, int32_t y) const
    {
        // Four bytes per pixel in rows of WIDTH: (5, 5) starts at (5 * 320 + 5) * 4 = 6420. The
        // position is not checked, so it must lie inside a full-size frame.
        const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    static void ExpectColour(const glm::ivec4& actual, const glm::ivec3& expected, int tolerance = 12)
    {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    static Camera* MakeCamera(const Colour& sky)
    {
        SceneObject* object = SceneObject::Create("Camera");
        object->SetTag(Camera::MAIN_CAMERA_TAG);
        Camera* camera = object->AddComponent<Camera>();
        // A solid clear makes each pixel that nothing covers show exactly the sky colour.
        camera->SetClearFlags(CameraClearFlags::SolidColour);
        camera->SetBackgroundColour(sky);
        return camera;
    }

    static MeshRenderer* MakeQuad(const std::string& name, glm::vec3 centre, float half, const Colour& colour)
    {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(centre);
        const std::shared_ptr<Mesh>& mesh = object->AddComponent<MeshFilter>()->GetMesh();
        mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        // The normals point to -z, back at a camera that looks along +z, so light travelling with
        // the view falls on them head-on.
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->SetMainColour(colour);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Members are destroyed in reverse order: the backend goes while its window still exists, and
    // the application outlives both.
    TestSupport::TestApp m_app;
    std::unique_ptr<GlWindow> m_window;
    std::unique_ptr<GlRenderBackend> m_backend;
};

}
