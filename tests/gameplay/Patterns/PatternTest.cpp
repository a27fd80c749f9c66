/*
 * Checks movements that carry an object over time, the pattern that plays an object's movements in
 * turn, and the drawer that shows position moves as lines. Fixed time steps make each expected
 * position simple arithmetic, mostly on a run from y 0 to y 10. When a movement ends, the pattern
 * hands the time left over to the next one, which is why the tests look at timers as well as
 * positions. A frame of zero length starts the components without moving time.
 */
#include "gameplay/Patterns/Pattern.h"

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "gameplay/Patterns/PatternDrawer.h"
#include "gameplay/Patterns/PatternMovement.h"
#include "gameplay/Spline/Spline.h"
#include "platform/render/LineRenderer.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::Pattern;
using QVGameplay::PatternMovement;
using TYPE = PatternMovement::TYPE;

PatternMovement* AddMove(Platform::SceneObject& object, float duration, glm::vec3 from = {0, 0, 0},
                         glm::vec3 to = {0, 10, 0})
{
    auto* movement = object.AddComponent<PatternMovement>();
    movement->SetType(TYPE::POSITION);
    movement->SetDuration(duration);
    movement->SetPositionInitial(from);
    movement->SetPositionEnd(to);
    return movement;
}

float Y(const PatternMovement& movement)
{
    return movement.MovementTransform().LocalPosition().y;
}

TEST(PatternMovementTest, PositionAtHalfTimeForwardsAndReversed)
{
    for (bool reversed : {false, true})
    {
        TestSupport::TestApp app;
        PatternMovement* movement = AddMove(*Platform::SceneObject::Create("Box"), 2.0f);
        movement->SetReversed(reversed);
        movement->SetPlayAtStart(true);
        app.Step(1, 0.1);
        // The first frame already counts its 0.1 s: 0.1 / 2 of 10 units is 0.5, or 9.5 counted
        // down. This check tells the directions apart, since at half time both stand at 5.
        EXPECT_NEAR(Y(*movement), reversed ? 9.5f : 0.5f, 1e-4f);
        app.Step(9, 0.1);
        EXPECT_NEAR(Y(*movement), 5.0f, 1e-4f) << "reversed " << reversed;
    }
}

TEST(PatternMovementTest, LoopsPingPongAndEndlessLoops)
{
    struct Case
    {
        std::int32_t loops;
        bool pingpong;
        std::vector<float> ys;  // at 0.5, 1.5, 2.5 s
        bool activeAfter;
    };
    // The loop count is the number of repeats after the first run: 0 is one run, 1 is two and -1
    // has no end. With one repeat the movement stops after 2 s, at 10 when it restarts from the
    // bottom and at 0 when ping-pong brings it back.
    const Case cases[] = {
        {1, false, {5.0f, 5.0f, 10.0f}, false},
        {1, true, {5.0f, 5.0f, 0.0f}, false},
        {-1, true, {5.0f, 5.0f, 5.0f}, true},
        {0, false, {5.0f, 10.0f, 10.0f}, false},
    };
    for (const Case& c : cases)
    {
        TestSupport::TestApp app;
        PatternMovement* movement = AddMove(*Platform::SceneObject::Create("Box"), 1.0f);
        movement->SetLoops(c.loops);
        movement->SetPingpong(c.pingpong);
        float leftOver = -1.0f;
        movement->Play([&leftOver](float seconds) { leftOver = seconds; });
        std::vector<float> ys;
        for (int i = 0; i < 3; ++i)
        {
            app.Step(i == 0 ? 5 : 10, 0.1);
            ys.push_back(Y(*movement));
        }
        app.Step(100, 0.1);
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " pingpong " << c.pingpong);
        ASSERT_EQ(ys.size(), c.ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
        {
            EXPECT_NEAR(ys[i], c.ys[i], 1e-3f) << i;
        }
        EXPECT_EQ(movement->IsActive(), c.activeAfter);
        EXPECT_EQ(leftOver >= 0.0f, !c.activeAfter) << "the left-over time is reported once, at the end";
    }
}

TEST(PatternMovementTest, AStepStartingMidCycleWrapsRound)
{
    TestSupport::TestApp app;
    PatternMovement* movement = AddMove(*Platform::SceneObject::Create("Box"), 2.0f);
    movement->SetInitialTime(0.5f);
    movement->Play();
    app.Step(2, 0.25);
    EXPECT_NEAR(Y(*movement), 5.0f, 1e-4f) << "1 s into the 2 s cycle";
    app.Step(4, 0.25);
    EXPECT_NEAR(Y(*movement), 10.0f, 1e-4f);
    // The cycle began at 0.5 s, so this frame reaches 2.25 s, which is 0.25 s into the 2 s cycle:
    // 1.25 units. The movement ends one frame later, after a full 2 s of play, at the point where
    // it began.
    app.Step(1, 0.25);
    EXPECT_NEAR(Y(*movement), 1.25f, 1e-4f) << "the last quarter wraps round to the start";
    app.Step(1, 0.25);
    EXPECT_NEAR(Y(*movement), 2.5f, 1e-4f);
    EXPECT_FALSE(movement->IsActive());

    movement->Stop(true);
    EXPECT_EQ(Y(*movement), 0.0f);
}

// The pattern's position as (movement, backwards) after each frame, without repeats.
std::vector<std::pair<int, bool>> Trace(TestSupport::TestApp& app, const Pattern& pattern, int frames, double delta)
{
    std::vector<std::pair<int, bool>> trace;
    for (int i = 0; i < frames; ++i)
    {
        const std::pair<int, bool> now{pattern.Current(), pattern.Backwards()};
        if (trace.empty() || trace.back() != now)
        {
            trace.push_back(now);
        }
        app.Step(1, delta);
    }
    return trace;
}

TEST(PatternTest, PingPongPlaysAThenBackFromTheEnd)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Door");
    for (int i = 0; i < 3; ++i)
    {
        AddMove(*object, 1.0f)->SetLoops(3);
    }
    auto* pattern = object->AddComponent<Pattern>();
    pattern->SetPingpong(true);
    // The movement at each end plays twice running, once each way, so a round takes 6 s. 74 frames
    // are 7.4 s, enough to see the second movement begin again at 7 s; with their own three
    // repeats the movements would take 4 s each.
    const std::vector<std::pair<int, bool>> expected = {{0, false}, {1, false}, {2, false}, {2, true},
                                                        {1, true},  {0, true},  {0, false}, {1, false}};
    app.Step(1, 0.0);
    EXPECT_EQ(Trace(app, *pattern, 74, 0.1), expected) << "each movement's own loops are dropped";
}

TEST(PatternTest, OvershootIsCarriedAndLongOffsetsSkipSteps)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Lift");
    PatternMovement* first = AddMove(*object, 1.0f);
    PatternMovement* second = AddMove(*object, 2.0f, {0, 10, 0}, {0, 30, 0});
    PatternMovement* third = AddMove(*object, 0.1f, {0, 30, 0}, {0, 40, 0});
    auto* pattern = object->AddComponent<Pattern>();
    app.Step(1, 0.0);
    // Three frames make 0.9 s and the next brings 1.1 s, so the second step begins 0.1 s in. A
    // further 0.3 s puts it at 0.4 s of its 2 s, which is y 14.
    app.Step(3, 0.3);
    EXPECT_TRUE(first->IsActive());
    app.Step(1, 0.2);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_NEAR(second->Timer(), 0.1f, 1e-4f) << "the 0.1 s past the end of the first step";
    app.Step(1, 0.3);
    EXPECT_NEAR(Y(*second), 10.0f + 20.0f * 0.4f / 2.0f, 1e-3f) << "counted once, not twice, in a frame";

    // A frame that overshoots the second step by more than the third's length skips it.
    app.Step(5, 0.3);
    EXPECT_TRUE(second->IsActive());
    // The second step stood at 1.9 s and now reaches 2.2 s. Of the 0.2 s left over the third step
    // takes 0.1 s, and the first starts again with the rest.
    app.Step(1, 0.3);
    EXPECT_FALSE(third->IsActive());
    EXPECT_EQ(pattern->Current(), 0);
    EXPECT_NEAR(first->Timer(), 0.1f, 1e-3f) << "0.2 s over, less the third's 0.1 s";
}

TEST(PatternTest, StepsOfNoLengthPassOnAtOnceWithoutRecursingForEver)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Blink");
    AddMove(*object, 0.0f);
    PatternMovement* real = AddMove(*object, 1.0f);
    object->AddComponent<Pattern>();
    app.Step(1, 0.0);
    EXPECT_TRUE(real->IsActive()) << "the empty step is skipped";

    TestSupport::TestApp other;
    Platform::SceneObject* empty = Platform::SceneObject::Create("Empty");
    AddMove(*empty, 0.0f);
    AddMove(*empty, 0.0f);
    auto* pattern = empty->AddComponent<Pattern>();
    // With no step of any length the point is that Step returns at all: passing on from one empty
    // step to the next has to stop somewhere within a frame.
    other.Step(5, 0.1);
    EXPECT_GE(pattern->Current(), 0);
}

TEST(PatternMovementTest, SplineRunsFaceAlongTheSpline)
{
    TestSupport::TestApp app;
    auto* spline = Platform::SceneObject::Create("Path")->AddComponent<QVGameplay::Spline>();
    spline->SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    Platform::SceneObject* car = Platform::SceneObject::Create("Car");
    auto* movement = car->AddComponent<PatternMovement>();
    movement->SetType(TYPE::SPLINE);
    movement->SetSpline(spline);
    movement->SetDuration(1.0f);
    movement->SetOrientate(true);
    // The car starts turned a quarter away from the spline's z direction, so facing along z at the
    // end can only come from the movement's orientation.
    car->GetTransform().SetLocalEulerAngles({0, 90, 0});
    movement->Play();
    app.Step(5, 0.1);
    EXPECT_NEAR(car->GetTransform().LocalPosition().z, 1.5f, 1e-3f);
    const glm::vec3 forward = car->GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    EXPECT_EQ(movement->GetSplineCount(), 1);
}

TEST(PatternDrawerTest, DrawsEachPositionMoveAsAWorldLine)
{
    TestSupport::TestApp app;
    Platform::SceneObject* parent = Platform::SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({100, 0, 0});
    Platform::SceneObject* object = Platform::SceneObject::Create("Mover");
    object->SetParent(parent, false);
    AddMove(*object, 1.0f, {0, 0, 0}, {0, 5, 0});
    object->AddComponent<PatternMovement>()->SetType(TYPE::ROTATION);
    object->AddComponent<QVGameplay::PatternDrawer>();
    app.Step(1, 0.0);
    const std::vector<Platform::LineRenderer*> lines = object->GetComponentsInChildren<Platform::LineRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Owner().Name(), "LineRender");
    // The move is given in local space and the parent stands at x 100, so both ends are shifted by
    // 100. The rotation movement adds no line, which is why just one is expected.
    EXPECT_EQ(lines[0]->GetPosition(0), glm::vec3(100, 0, 0));
    EXPECT_EQ(lines[0]->GetPosition(1), glm::vec3(100, 5, 0));
}

}
