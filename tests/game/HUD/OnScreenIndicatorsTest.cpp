/*
 * Drives the on-screen indicators through a small scene and checks where each target's marker
 * sits, when the enter and exit callbacks fire and when a projection is searched again. Each test
 * builds its own rig, registers targets through the static AddTarget and reads the results back
 * from Targets(), which holds them in the order they were added. A change to a target is followed
 * by a stepped frame before its marker is read. The last test needs no scene and checks a vector
 * helper alone.
 */
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/HUD/OnScreenIndicators.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectangleTransform.h"
#include "support/TestApp.h"

namespace
{

constexpr const char* INDICATOR_TEMPLATE = "Tests/Indicator";
constexpr float RECT_WIDTH = 1000.0f;
constexpr float RECT_HEIGHT = 500.0f;

// A landscape screen, a main camera at the origin looking along +z, and the indicators on an
// object centred in a 1000 x 500 UI rectangle.
class IndicatorRig
{
public:
    explicit IndicatorRig(OnScreenIndicators::Settings settings)
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1920, 1080, 60});
        // The factory adds nothing, so an indicator is a bare object; the tests read just its
        // active flag and its local position.
        Platform::Resources::RegisterTemplate(INDICATOR_TEMPLATE, [](Platform::SceneObject&) {});
        Platform::SceneObject* cameraObject = Platform::SceneObject::Create("Camera");
        cameraObject->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Platform::Camera>();
        Platform::SceneObject* panel = Platform::SceneObject::Create("Panel");
        Platform::RectangleTransform::Ensure(*panel).SetSizeDelta({RECT_WIDTH, RECT_HEIGHT});
        Platform::SceneObject* object = Platform::SceneObject::Create("Indicators", panel);
        // The object stays inactive while the component is added and configured, so the settings
        // are in place before it is activated.
        object->SetActive(false);
        indicators = object->AddComponent<OnScreenIndicators>();
        // This replaces whatever template the caller's settings name, so the tests leave that
        // field out.
        settings.indicatorModel = INDICATOR_TEMPLATE;
        indicators->SetSettings(settings);
        object->SetActive(true);
    }

    Platform::SceneObject* Target(glm::vec3 position)
    {
        Platform::SceneObject* target = Platform::SceneObject::Create("Target");
        target->GetTransform().SetPosition(position);
        return target;
    }

    // Indices follow the order of adding, and at() throws for an index that has no target.
    Platform::SceneObject* Indicator(std::size_t index) const
    {
        return indicators->Targets().at(index).indicator.Get();
    }

    void Step(int frames = 1) { m_app.App().StepFrames(frames, 1.0 / 60.0); }

    OnScreenIndicators* indicators = nullptr;

private:
    // Although declared last, the app is built before the constructor's body runs, which needs it
    // to create objects.
    TestSupport::TestApp m_app;
};

constexpr glm::vec3 ON_SCREEN{0.0f, 0.0f, 10.0f};
// Ten units ahead and a hundred to the side is about 84 degrees off the view axis, so outside the
// view.
constexpr glm::vec3 FAR_RIGHT{100.0f, 0.0f, 10.0f};

TEST(OnScreenIndicatorsTest, AFullHdScreenGlidesAboutElevenUnitsAFrame)
{
    IndicatorRig rig({});
    EXPECT_NEAR(rig.indicators->MoveSpeedScaled(), 11.01f, 0.005f);
}

// Both targets feed the same two counters, so a callback from the target that is never on screen
// would push a count above 1.
TEST(OnScreenIndicatorsTest, EnterAndExitFireOnceEachAndTheExitOnlyAfterTheEnter)
{
    IndicatorRig rig({.clearOnScreenExit = true});
    int enters = 0;
    int exits = 0;
    Platform::SceneObject* target = rig.Target(ON_SCREEN);
    Platform::SceneObject* never = rig.Target(FAR_RIGHT);
    OnScreenIndicators::AddTarget(
        target, [&] { ++enters; }, [&] { ++exits; });
    OnScreenIndicators::AddTarget(
        never, [&] { ++enters; }, [&] { ++exits; });
    rig.Step();
    EXPECT_EQ(enters, 1) << "in the first frame";
    EXPECT_TRUE(rig.Indicator(0)->IsActiveSelf()) << "over its target while on screen";
    EXPECT_TRUE(rig.Indicator(1)->IsActiveSelf()) << "never on screen: kept at the edge";
    // The first target's placement used up this frame's snap, so the second glides to the edge.
    EXPECT_FLOAT_EQ(rig.Indicator(1)->GetTransform().LocalPosition().x, rig.indicators->MoveSpeedScaled());
    // The edge lies at 500 - 50 = 450. At about 11.01 a frame the glide from the centre takes 41
    // frames, so 45 more are enough, and the marker has to rest there without overshooting.
    rig.Step(45);
    EXPECT_FLOAT_EQ(rig.Indicator(1)->GetTransform().LocalPosition().x, RECT_WIDTH / 2.0f - 50.0f);

    // The second pass leaves and returns again: the marker hides and shows each time, while both
    // counts stay at 1.
    for (int pass = 0; pass < 2; ++pass)
    {
        target->GetTransform().SetPosition(FAR_RIGHT);
        rig.Step();
        EXPECT_FALSE(rig.Indicator(0)->IsActiveSelf()) << "hidden off screen once seen";
        target->GetTransform().SetPosition(ON_SCREEN);
        rig.Step();
        EXPECT_TRUE(rig.Indicator(0)->IsActiveSelf());
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST(OnScreenIndicatorsTest, AProjectionThatNeverReachesTheScreenIsSearchedAgainEachFrame)
{
    IndicatorRig rig({.projectDirection = true, .projectionStep = 1.0f});
    Platform::SceneObject* target = rig.Target(FAR_RIGHT);
    // Facing +x: its forward ray runs away from the view.
    target->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    OnScreenIndicators::AddTarget(target);
    for (int frame = 0; frame < 3; ++frame)
    {
        rig.Step();
        const OnScreenIndicators::TargetData& data = rig.indicators->Targets()[0];
        EXPECT_FALSE(data.projectionCalculated);
        // The failed search leaves the point 1000 units along the ray, at x = 100 + 1000 = 1100,
        // and the flag stays false from frame to frame.
        EXPECT_NEAR(data.projectedPosition.x, FAR_RIGHT.x + 1000.0f, 0.1f);
    }
    EXPECT_TRUE(rig.Indicator(0)->IsActiveSelf());
    // Three frames of gliding from the centre towards the right edge.
    EXPECT_NEAR(rig.Indicator(0)->GetTransform().LocalPosition().x, 3.0f * rig.indicators->MoveSpeedScaled(), 0.01f);

    // A ray that comes back into view is found once and reused.
    target->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Turned by -90 degrees, forward is -x, so the ray from (100, 0, 10) passes through (0, 0,
    // 10), straight ahead of the camera, after 100 units.
    rig.Step();
    EXPECT_TRUE(rig.indicators->Targets()[0].projectionCalculated);
}

TEST(OnScreenIndicatorsTest, RemovingTakesOnlyAKnownTargetWithItsIndicator)
{
    IndicatorRig rig({});
    Platform::SceneObject* first = rig.Target(FAR_RIGHT);
    Platform::SceneObject* second = rig.Target(FAR_RIGHT);
    OnScreenIndicators::AddTarget(first);
    OnScreenIndicators::AddTarget(second);
    // Held as a Ref because it turns false once the object is destroyed; after the removal, index
    // 0 is the second target's.
    const Platform::Ref<Platform::SceneObject> firstIndicator(rig.Indicator(0));
    // This target was never added, so the call must leave both entries alone.
    OnScreenIndicators::RemoveTarget(rig.Target(ON_SCREEN));
    ASSERT_EQ(rig.indicators->Targets().size(), 2u);
    OnScreenIndicators::RemoveTarget(first);
    rig.Step();
    ASSERT_EQ(rig.indicators->Targets().size(), 1u);
    EXPECT_FALSE(firstIndicator);
    EXPECT_NE(rig.Indicator(0), nullptr);

    // Hiding keeps the target registered, so Show brings its marker back without another
    // AddTarget.
    OnScreenIndicators::Hide();
    rig.Step();
    EXPECT_FALSE(rig.Indicator(0)->IsActiveSelf());
    OnScreenIndicators::Show();
    rig.Step();
    EXPECT_TRUE(rig.Indicator(0)->IsActiveSelf());
}

TEST(OnScreenIndicatorsTest, Vector3MaximizeDividesByTheLargestOfZeroAndTheComponents)
{
    struct Case
    {
        glm::vec3 in;
        glm::vec3 out;
    };
    // (2, 4, 1) is divided by 4. With no component above zero the largest is zero and the vector
    // comes back unchanged, as (-1, -2, -3) does. (-1, 0.5, 0) is divided by 0.5, so a negative
    // component can end up below -1.
    for (const Case& c :
         {Case{{2.0f, 4.0f, 1.0f}, {0.5f, 1.0f, 0.25f}}, Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
          Case{{-1.0f, -2.0f, -3.0f}, {-1.0f, -2.0f, -3.0f}}, Case{{-1.0f, 0.5f, 0.0f}, {-2.0f, 1.0f, 0.0f}}})
    {
        const glm::vec3 got = OnScreenIndicators::Vector3Maximize(c.in);
        EXPECT_FLOAT_EQ(got.x, c.out.x);
        EXPECT_FLOAT_EQ(got.y, c.out.y);
        EXPECT_FLOAT_EQ(got.z, c.out.z);
    }
}

}
