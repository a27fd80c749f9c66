/*
 * Runs scene helpers inside a live TestApp: hierarchy changes and component lookup, conversion of
 * positions to canvas units, random visible points, and timed tweens. One fixture builds a small
 * object tree with a log of deactivations, the other a scaled canvas to which a test can add a
 * main camera. Tween progress and the destruction of children are checked after the test has
 * stepped the application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Utils/AutoExtensions.h"
#include "core/Utils/CanvasPositioningExtensions.h"
#include "core/Utils/SceneObjectExtensions.h"
#include "core/Utils/TransformExtensions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestApp.h"

namespace
{

using namespace QVCore::Utils;
using Platform::SceneObject;

// Adds its owner's name to a log shared with the fixture, which makes the order of deactivations
// visible. The shared_ptr keeps the log alive for components that are still around after the
// fixture has released its own reference.
struct DisableRecorder : Platform::Component
{
    explicit DisableRecorder(std::shared_ptr<std::vector<std::string>> log) : m_log(std::move(log)) {}
    void OnDisabled() override { m_log->push_back(Owner().Name()); }
    std::shared_ptr<std::vector<std::string>> m_log;
};

// Has no behaviour; it gives the lookup test a type that no object in the tree carries until the
// test adds it.
struct Marker : Platform::Component
{
};

// Root > A, B (inactive) > B1, C; every object recording its deactivation.
class HierarchyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = SceneObject::Create("Root");
        // The creation order fixes the child indices the tests rely on: A is 0, B is 1 and C is 2.
        // These three carry a recorder; the root and B1 do not.
        for (const char* name : {"A", "B", "C"})
        {
            SceneObject::Create(name, root)->AddComponent<DisableRecorder>(log);
        }
        SceneObject::Create("B1", root->Child(1));
        root->Child(1)->SetActive(false);
        // Deactivating B has just written to the log, so it is emptied to let each test start from
        // nothing.
        log->clear();
    }

    // Declared first, so the application exists before SetUp creates objects and is destroyed
    // after the other members.
    TestSupport::TestApp app;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    SceneObject* root = nullptr;
};

TEST_F(HierarchyFixture, ChildOperationsGoFromTheLastChildAndOnlyOneLevelDown)
{
    TransformExtensions::DisableAllChildren(root->GetTransform());
    EXPECT_EQ(*log, (std::vector<std::string>{"C", "A"}));  // B was inactive already
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
    {
        EXPECT_FALSE(root->Child(i)->IsActiveSelf());
    }
    // Turns A back on, which leaves one active child for the filter checks below.
    root->Child(0)->SetActive(true);

    // Turns transforms into owner names, so a failed comparison prints something readable.
    const auto names = [](const std::vector<Platform::Transform*>& transforms) {
        std::vector<std::string> out;
        for (const Platform::Transform* transform : transforms)
        {
            out.push_back(transform->Owner().Name());
        }
        return out;
    };
    EXPECT_EQ(names(TransformExtensions::GetFirstLevelChildren(root->GetTransform(), false)),
              std::vector<std::string>{"A"});
    EXPECT_EQ(names(TransformExtensions::GetFirstLevelChildren(root->GetTransform(), true)),
              (std::vector<std::string>{"A", "B", "C"}));
    // A's own flag is still on, but with the root off it is not active in the hierarchy, and that
    // is what the filter goes by.
    root->SetActive(false);
    EXPECT_TRUE(TransformExtensions::GetFirstLevelChildren(root->GetTransform(), false).empty());
    root->SetActive(true);

    // Taken before the destruction, because a Ref can be asked afterwards whether its object still
    // exists, which a raw pointer can't.
    const Platform::Ref<SceneObject> grandchild(root->Child(1)->Child(0));
    TransformExtensions::DestroyAllChildren(root->GetTransform());
    app.Step();
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_FALSE(grandchild.IsAlive());
}

TEST_F(HierarchyFixture, SetLayerReachesTheHierarchyAsAsked)
{
    struct Case
    {
        const char* name;
        bool includeInactive;
        bool withChildren;
        std::vector<int> expected;  // Root, A, B, B1, C
    };
    // Without withChildren the call stays on the one object, even when inactive ones are included.
    // In the second row B is inactive and is skipped together with B1, whose own flag was never
    // turned off.
    const Case cases[] = {
        {"object only", true, false, {5, 0, 0, 0, 0}},
        {"active hierarchy", false, true, {5, 5, 0, 0, 5}},
        {"whole hierarchy", true, true, {5, 5, 5, 5, 5}},
    };
    const std::vector<SceneObject*> objects = {root, root->Child(0), root->Child(1), root->Child(1)->Child(0),
                                               root->Child(2)};
    for (const Case& c : cases)
    {
        for (SceneObject* object : objects)
        {
            // Resets what the previous row left behind, which would otherwise show up in this
            // row's result.
            object->SetLayer(0);
        }
        TransformExtensions::SetLayer(*root, 5, c.includeInactive, c.withChildren);
        std::vector<int> layers;
        for (const SceneObject* object : objects)
        {
            layers.push_back(object->Layer());
        }
        EXPECT_EQ(layers, c.expected) << c.name;
    }

    TransformExtensions::SetLayer(*root, "terrain", true, true);
    EXPECT_EQ(root->Child(1)->Child(0)->Layer(), Platform::PhysicsLayers::TERRAIN_LAYER);
    // An unknown name and the number 32 are both ignored, so the terrain layer set just before
    // must still be there.
    TransformExtensions::SetLayer(*root, "no such layer", true, true);
    TransformExtensions::SetLayer(*root, 32, true, true);
    EXPECT_EQ(root->Layer(), Platform::PhysicsLayers::TERRAIN_LAYER);
}

TEST_F(HierarchyFixture, ComponentLookupPrefersTheObjectThenItsParents)
{
    SceneObject* b1 = root->Child(1)->Child(0);
    // No object carries a Marker yet, so the search runs up to the root and ends in null.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*b1), nullptr);
    Marker* rootMarker = root->AddComponent<Marker>();
    // A has no Marker of its own, so the search climbs to the root.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*root->Child(0)), rootMarker);
    // The object's own component counts even on an inactive object.
    Marker* own = b1->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*b1), own);
    // B1 has no recorder. Its parent B has one but is inactive, and an inactive parent does not
    // count.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<DisableRecorder>(*b1), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<DisableRecorder>(*root->Child(2)),
              root->Child(2)->GetComponent<DisableRecorder>());
}

class CanvasFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1080 x 1920 pixels at 2 pixels per unit make a canvas of 540 x 960 units, so its edges
        // lie 270 and 480 units from the centre.
        app->Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        canvas = SceneObject::Create("Canvas")->AddComponent<Platform::Canvas>();
        // 2 pixels per canvas unit: results are in canvas units, not pixels.
        canvas->SetScaleFactor(2.0f);
        // Comes last, after the resolution and the scale factor are in place.
        canvas->UpdateRootPose();
    }

    // Kept out of SetUp because the tests first check what happens without a main camera. The tag
    // is what makes this camera the main one.
    Platform::Camera* MakeMainCamera()
    {
        SceneObject* object = SceneObject::Create("Camera");
        object->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        auto* camera = object->AddComponent<Platform::Camera>();
        camera->SetProjection(Platform::CameraProjection::Orthographic);
        return camera;
    }

    TestSupport::TestApp app;
    Platform::Canvas* canvas = nullptr;
};

// Compares with a tolerance, as the conversions go through floating-point divisions and
// projections.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CanvasFixture, PositionsAreRelativeToTheCanvasCentreInCanvasUnits)
{
    struct Case
    {
        const char* name;
        glm::vec3 screen;
        glm::vec3 expected;
    };
    // Lower left: (0 - 540) / 2 = -270 and (0 - 960) / 2 = -480. The depth of 7 in the last row
    // does not reach the result, whose z is 0.
    const Case cases[] = {
        {"centre", {540.0f, 960.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"lower left", {0.0f, 0.0f, 0.0f}, {-270.0f, -480.0f, 0.0f}},
        {"upper right", {1080.0f, 1920.0f, 7.0f}, {270.0f, 480.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, c.screen), c.expected, c.name);
    }
    // Viewport coordinates run from 0 to 1: 0.25 x 540 - 270 = -135 and 1 x 960 - 480 = 480.
    ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition(*canvas, {0.25f, 1.0f, 40.0f}),
               {-135.0f, 480.0f, 0.0f}, "viewport");

    // Without a main camera and with none passed in, the result is the zero vector.
    EXPECT_EQ(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, {1.0f, 2.0f, 3.0f}), glm::vec3(0.0f));
    Platform::Camera* camera = MakeMainCamera();
    camera->GetTransform().SetPosition({3.0f, 1.0f, -10.0f});
    // Asking the camera for the world point keeps the test free of its view size. The way back
    // must give 0.75 x 540 - 270 = 135 and 0.25 x 960 - 480 = -240.
    const glm::vec3 world = camera->ViewportToWorldPoint({0.75f, 0.25f, 10.0f});
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, world), {135.0f, -240.0f, 0.0f},
               "main camera");
    // An explicit camera is used instead of the main one.
    auto* other = SceneObject::Create("Other")->AddComponent<Platform::Camera>();
    other->SetProjection(Platform::CameraProjection::Orthographic);
    // The second camera stands at the point itself and so sees it in the centre, while the main
    // camera would still give 135, -240.
    other->GetTransform().SetPosition(world);
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, world, other), {0.0f, 0.0f, 0.0f},
               "explicit camera");
}

TEST_F(CanvasFixture, RandomVisiblePointsLieInTheMainCamerasView)
{
    // Without a main camera there is no view to pick from, so x and y are 0 and the requested z is
    // kept.
    EXPECT_EQ(CanvasPositioningExtensions::GetRandomVisableWorldPoint(4.0f), glm::vec3(0.0f, 0.0f, 4.0f));
    Platform::Camera* camera = MakeMainCamera();
    camera->GetTransform().SetPosition({10.0f, -5.0f, 0.0f});
    // Start at the opposite ends, so that the first point replaces both.
    float minX = 1.0f;
    float maxX = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        const glm::vec3 point = CanvasPositioningExtensions::GetRandomVisableWorldPoint(4.0f);
        EXPECT_EQ(point.z, 4.0f);
        // Converted back to the viewport, a visible point lies between 0 and 1; the small margin
        // allows for rounding.
        const glm::vec3 viewport = camera->WorldToViewportPoint(point);
        EXPECT_GE(viewport.x, -1e-4f);
        EXPECT_LE(viewport.x, 1.0f + 1e-4f);
        EXPECT_GE(viewport.y, -1e-4f);
        EXPECT_LE(viewport.y, 1.0f + 1e-4f);
        minX = std::min(minX, viewport.x);
        maxX = std::max(maxX, viewport.x);
    }
    // Shows that the points spread across the width of the view and do not gather in one place.
    EXPECT_LT(minX, 0.2f);
    EXPECT_GT(maxX, 0.8f);
}

TEST(AutoExtensionsTest, PlainFloatTweenRunsInGameTimeWhateverTheScale)
{
    TestSupport::TestApp app;
    std::vector<float> values;
    int finished = 0;
    // Set before the tweens start, so no game time passes for them until it is changed back.
    Platform::Time::SetTimeScale(0.0f);
    const Platform::RoutineHandle handle = AutoExtensions::AutoLerpTo(
        0.0f, 1.0f, 0.1f, [&values](float v) { values.push_back(v); }, [&finished] { ++finished; });
    // A canvas-group tween asked for real time goes on meanwhile.
    auto* group = SceneObject::Create("Group")->AddComponent<Platform::CanvasGroup>();
    int groupFinished = 0;
    AutoExtensions::AutoLerpAlphaTo(
        *group, 1.0f, 0.0f, 0.1f, QVGameplay::QVEase::Type::LINEAR, {}, [&groupFinished] { ++groupFinished; }, true,
        true);
    // Game time stands still during these 20 steps, so the float tween keeps running at its start
    // value, while the group's tween in real time reaches its end.
    app.Step(20);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(finished, 0);
    // Guards the call to back(), and shows that the update callback runs even while no game time
    // passes.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_EQ(groupFinished, 1);
    EXPECT_EQ(group->Alpha(), 0.0f);

    // With time moving again, 10 steps are enough for the 0.1 second tween. The finish callback
    // must have run exactly once and the last value must be exactly 1.
    Platform::Time::SetTimeScale(1.0f);
    app.Step(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(AutoExtensionsTest, TransformTweensTakeAnEaseTypeOrACurve)
{
    TestSupport::TestApp app;
    SceneObject* truck = SceneObject::Create("Truck");
    int finished = 0;
    const Platform::RoutineHandle move =
        AutoExtensions::AutoMoveTo(truck->GetTransform(), {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.2f,
                                   QVGameplay::QVEase::Type::LINEAR, {}, [&finished] { ++finished; });
    // A curve that stays at 0 holds the scale where it started until the exact end is written.
    std::vector<glm::vec3> scales;
    AutoExtensions::AutoScaleTo(truck->GetTransform(), glm::vec3(1.0f), glm::vec3(3.0f), 0.2f,
                                Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f),
                                [&scales](glm::vec3 scale) { scales.push_back(scale); });
    EXPECT_TRUE(move.IsRunning());
    // Part of the way through the 0.2 seconds. Checking that x lies between the two ends avoids
    // relying on the exact step length.
    app.Step(5);
    EXPECT_GT(truck->GetTransform().Position().x, 0.0f);
    EXPECT_LT(truck->GetTransform().Position().x, 10.0f);
    app.Step(10);
    EXPECT_EQ(finished, 1);
    // Exact equality works because the tween ends on the target value itself.
    EXPECT_EQ(truck->GetTransform().Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_GE(scales.size(), 3u);
    // With the curve at 0 the scale is 1 + (3 - 1) x 0 = 1, so the second update still reports the
    // start. The jump to 3 comes with the final write.
    EXPECT_EQ(scales[1], glm::vec3(1.0f));
    EXPECT_EQ(truck->GetTransform().LocalScale(), glm::vec3(3.0f));
}

}
