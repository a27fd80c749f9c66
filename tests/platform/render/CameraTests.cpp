/*
 * Tests how a Camera maps points between world, viewport and screen, how it limits its lens
 * values, and which camera counts as the main one. The fixture sets a 1000 by 500 display, and the
 * expected pixels and the aspect of 2 follow from that until a test changes the resolution, the
 * rectangle or the target. In viewport and screen points, z is the distance in front of the camera
 * in world units. A parameterised test sends random points through the mappings and back.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <memory>
#include <random>

#include <glm/geometric.hpp>

#include "RenderTestFixture.h"
#include "platform/engine/Rotation.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace Platform {
namespace {

using Testing::ExpectNear;

class CameraTest : public Testing::RenderTest {
protected:
    CameraTest()
    {
        m_object = Make("Camera");
        m_camera = m_object->AddComponent<Camera>();
        // Width and height differ, so swapping them anywhere would change the expected results.
        m_app->App().Service<Screen>().SetResolution(1000, 500, FullScreenMode::ExclusiveFullScreen);
    }

    SceneObject* m_object = nullptr;
    Camera* m_camera = nullptr;
};

TEST_F(CameraTest, AxesFollowTheEngineConvention)
{
    // Looking along +Z with +Y up, +X is to the right: right and up show as larger viewport x and y.
    ExpectNear(m_camera->WorldToViewportPoint({0.0f, 0.0f, 10.0f}), {0.5f, 0.5f, 10.0f}, 1e-6f);
    EXPECT_GT(m_camera->WorldToViewportPoint({1.0f, 0.0f, 10.0f}).x, 0.5f);
    EXPECT_GT(m_camera->WorldToViewportPoint({0.0f, 1.0f, 10.0f}).y, 0.5f);
    ExpectNear(m_camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {500.0f, 250.0f, 10.0f}, 1e-4f);

    // With a 90 degree vertical field, the top edge at depth 10 is 10 up and the right edge 10 x aspect across.
    m_camera->SetFieldOfView(90.0f);
    // Half of 90 degrees has a tangent of 1, so the half height equals the depth: 10 up and, times
    // the aspect of 2, 20 across.
    EXPECT_FLOAT_EQ(m_camera->Aspect(), 2.0f);
    ExpectNear(m_camera->WorldToViewportPoint({0.0f, 10.0f, 10.0f}), {0.5f, 1.0f, 10.0f}, 1e-5f);
    ExpectNear(m_camera->WorldToViewportPoint({20.0f, 0.0f, 10.0f}), {1.0f, 0.5f, 10.0f}, 1e-5f);

    // The camera's own turn carries its view: a quarter turn about +Y looks along world +X.
    m_object->GetTransform().SetRotation(Rotation::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    ExpectNear(m_camera->WorldToViewportPoint({7.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 7.0f}, 1e-5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAtAnyDepth)
{
    m_camera->SetProjection(CameraProjection::Orthographic);
    m_camera->SetOrthographicSize(5.0f);
    // The half width is 5 times the aspect of 2, so x -10 is the left edge. The same points must
    // stay on the edges at every depth, where a perspective view would draw them inwards.
    for (float depth : {1.0f, 50.0f, 500.0f}) {
        ExpectNear(m_camera->WorldToViewportPoint({0.0f, 5.0f, depth}), {0.5f, 1.0f, depth}, 1e-5f);
        ExpectNear(m_camera->WorldToViewportPoint({-10.0f, -5.0f, depth}), {0.0f, 0.0f, depth}, 1e-5f);
    }
}

// One camera set-up for the round trip. An empty rect means the whole target, and renderTexture
// swaps the display for a 512 by 300 texture.
struct ProjectionCase {
    const char* name;
    CameraProjection projection;
    glm::vec3 position;
    glm::vec3 euler;
    ViewportRect rect;
    bool renderTexture;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> { };

TEST_P(CameraRoundTrip, PointsSurviveTheTripThroughViewportAndScreen)
{
    const ProjectionCase& c = GetParam();
    m_camera->SetProjection(c.projection);
    m_camera->SetFieldOfView(55.0f);
    m_camera->SetOrthographicSize(12.0f);
    m_camera->SetRect(c.rect);
    if (c.renderTexture) {
        m_camera->SetTargetTexture(std::make_shared<RenderTexture>(512, 300));
    }
    m_object->GetTransform().SetPosition(c.position);
    m_object->GetTransform().SetEulerAngles(c.euler);

    // The seed is fixed, so a failing point comes up again on the next run.
    std::mt19937 random(42u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Depth starts at 0.5 to keep the points clearly in front of the camera, where the mapping can
    // be undone.
    std::uniform_real_distribution<float> depth(0.5f, 400.0f);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 viewport(unit(random), unit(random), depth(random));
        const glm::vec3 world = m_camera->ViewportToWorldPoint(viewport);
        // Float error grows with distance, so the tolerance does too: 0.04 at depth 400. Close to
        // the camera it would become too strict, hence the floor of 1e-4 where it is used. World
        // positions get ten times as much.
        const float tolerance = 1e-4f * viewport.z;
        ExpectNear(m_camera->WorldToViewportPoint(world), viewport, std::max(tolerance, 1e-4f));

        const glm::vec3 screen = m_camera->WorldToScreenPoint(world);
        ExpectNear(m_camera->ScreenToWorldPoint(screen), world, std::max(tolerance * 10.0f, 1e-3f));
        ExpectNear(m_camera->ScreenToViewportPoint(m_camera->ViewportToScreenPoint(viewport)), viewport, 1e-4f);

        // The ray through the screen point passes through the world point, heading towards it.
        const Ray ray = m_camera->ScreenPointToRay(screen);
        const glm::vec3 toPoint = world - ray.origin;
        // With a unit direction this is the distance along the ray to the spot nearest the point.
        // What is left after subtracting that stretch is the sideways miss. The slightly negative
        // limit below allows for a point that sits at the ray's origin.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, -1e-3f);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), std::max(tolerance * 10.0f, 1e-3f));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

// The last argument names each case. GoogleTest accepts only letters, digits and underscores
// there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
    ::testing::Values(
        ProjectionCase{"PerspectiveAtOrigin", CameraProjection::Perspective, {0, 0, 0}, {0, 0, 0}, {}, false},
        ProjectionCase{"PerspectiveTurned", CameraProjection::Perspective, {12, 30, -7}, {25, 140, 10}, {}, false},
        ProjectionCase{"PerspectiveSubRect", CameraProjection::Perspective, {1, 2, 3}, {-10, 30, 0},
            {0.25f, 0.1f, 0.5f, 0.8f}, false},
        ProjectionCase{"PerspectiveIntoTexture", CameraProjection::Perspective, {0, 5, 0}, {45, 0, 0}, {}, true},
        ProjectionCase{"OrthographicTurned", CameraProjection::Orthographic, {-4, 8, 2}, {60, -20, 5}, {}, false},
        ProjectionCase{"OrthographicIntoTexture", CameraProjection::Orthographic, {0, 0, 0}, {0, 90, 0},
            {0.0f, 0.5f, 1.0f, 0.5f}, true}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenPointsCountPixelsOfTheRenderTarget)
{
    m_camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    // The right half of 1000 pixels starts at 500 and is 500 wide. With the full height of 500
    // that makes a square, so the aspect drops to 1.
    EXPECT_EQ(m_camera->GetPixelRect(), (PixelRect{500.0f, 0.0f, 500.0f, 500.0f}));
    ExpectNear(m_camera->ViewportToScreenPoint({0.0f, 0.0f, 1.0f}), {500.0f, 0.0f, 1.0f}, 1e-4f);
    EXPECT_FLOAT_EQ(m_camera->Aspect(), 1.0f);

    // Into a texture the pixels are the texture's, whatever the display's size.
    m_camera->SetRect({});
    m_camera->SetTargetTexture(std::make_shared<RenderTexture>(320, 240));
    EXPECT_EQ(m_camera->PixelWidth(), 320);
    EXPECT_EQ(m_camera->PixelHeight(), 240);
    ExpectNear(m_camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f}), {160.0f, 120.0f, 3.0f}, 1e-4f);

    // A rectangle reaching outside the target is clipped to it.
    m_camera->SetRect({0.75f, -0.5f, 1.0f, 1.0f});
    // Across, 0.75 to 1.75 is cut to 0.75 to 1, which is 240 to 320 of 320 pixels. Up, -0.5 to 0.5
    // is cut to 0 to 0.5, which is 0 to 120 of 240.
    EXPECT_EQ(m_camera->GetPixelRect(), (PixelRect{240.0f, 0.0f, 80.0f, 120.0f}));
}

TEST_F(CameraTest, AspectFollowsTheDisplayResolution)
{
    // Read once before the change, so an aspect kept from the first call would be caught.
    EXPECT_FLOAT_EQ(m_camera->Aspect(), 2.0f);
    m_app->App().Service<Screen>().SetResolution(600, 1200, FullScreenMode::ExclusiveFullScreen);
    EXPECT_FLOAT_EQ(m_camera->Aspect(), 0.5f);
}

TEST_F(CameraTest, LensValuesStayUsable)
{
    struct Case {
        float fov;
        float expectedFov;
    };
    // The field of view is held between 0.01 and 179 degrees. The 75 case has to stay last,
    // because the NaN check after the loop expects that value to be kept.
    for (const Case c : {Case{0.0f, 0.01f}, Case{-30.0f, 0.01f}, Case{200.0f, 179.0f}, Case{75.0f, 75.0f}}) {
        m_camera->SetFieldOfView(c.fov);
        EXPECT_FLOAT_EQ(m_camera->FieldOfView(), c.expectedFov);
    }
    // Comparisons with NaN are false, so a plain clamp would let it through. The setter has to
    // ignore it.
    m_camera->SetFieldOfView(NAN);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 75.0f);

    m_camera->SetNearClipPlane(-1.0f);
    EXPECT_GT(m_camera->NearClipPlane(), 0.0f);
    m_camera->SetFarClipPlane(5.0f);
    // Moves the near plane past the far plane at 5. The check asks only that the order holds, not
    // which of the two gives way.
    m_camera->SetNearClipPlane(10.0f);
    EXPECT_GT(m_camera->FarClipPlane(), m_camera->NearClipPlane());

    // A point on the camera plane stays finite instead of dividing by zero.
    const glm::vec3 v = m_camera->WorldToViewportPoint({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST_F(CameraTest, MainCameraIsTheLiveOneTaggedMainCamera)
{
    // The fixture's own camera is live but has no tag, so it does not count.
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject* mainObject = Make("Main");
    mainObject->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* main = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);

    // Disabling the component and deactivating its object must each take the camera out, and
    // enabling must bring it back.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), main);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}
}
