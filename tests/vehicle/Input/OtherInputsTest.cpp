/*
 * Tests two small input helpers: a detector that turns a press and a release into one of four
 * swipe callbacks, and a component that holds the time scale at zero while it lives. The swipe
 * test feeds positions and times straight into Step, so no real input or clock is involved. The
 * stopper tests create and destroy scene objects and step the app between checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestApp.h"
#include "vehicle/Input/SwipeDetector.h"
#include "vehicle/Input/TimeStopper.h"

namespace
{

TEST(SwipeDetectorTest, OnlyLongFastSwipesNearAnAxisRaiseTheirCallback)
{
    TestSupport::TestApp app;
    auto* detector = Platform::SceneObject::Create("Swipes")->AddComponent<SwipeDetector>();
    std::vector<std::string> raised;
    detector->m_onSwipeUp = [&] { raised.push_back("up"); };
    detector->m_onSwipeDown = [&] { raised.push_back("down"); };
    detector->m_onSwipeLeft = [&] { raised.push_back("left"); };
    detector->m_onSwipeRight = [&] { raised.push_back("right"); };
    struct Case
    {
        const char* name;
        glm::vec2 move;
        double seconds;
        const char* expected;  // "" for none
    };
    // About 141 px in 0.02 s is longer and faster than the accepted 61 px swipe, so only the
    // direction can hold this one back.
    const float diagonal = 100.0f;
    for (const Case& c :
         {Case{"59 px, however fast", {0.0f, 59.0f}, 0.001, ""},
          Case{"61 px up over 0.05 s (1220 px/s)", {0.0f, 61.0f}, 0.05, ""},
          Case{"61 px up over 0.03 s", {0.0f, 61.0f}, 0.03, "up"}, Case{"down", {0.0f, -80.0f}, 0.02, "down"},
          Case{"to the left", {-80.0f, 10.0f}, 0.02, "left"}, Case{"to the right", {80.0f, -10.0f}, 0.02, "right"},
          Case{"exactly diagonal", {diagonal, diagonal}, 0.02, ""}, Case{"no time passed", {0.0f, 200.0f}, 0.0, ""}})
    {
        // One detector serves all the cases, so the list must be emptied or an earlier callback
        // would count again.
        raised.clear();
        const glm::vec2 start{500.0f, 500.0f};
        detector->Step(true, false, start, 10.0);
        detector->Step(false, true, start + c.move, 10.0 + c.seconds);
        const std::vector<std::string> expected =
            std::string(c.expected).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        // Comparing the whole list also fails a swipe that raises two callbacks.
        EXPECT_EQ(raised, expected) << c.name;
    }
}

TEST(TimeStopperTest, NestedStoppersRestoreTheScaleTheFirstOneFound)
{
    TestSupport::TestApp app;
    // A scale other than 1 shows that the old value is restored and not simply reset to normal
    // speed.
    Platform::Time::SetTimeScale(0.5f);
    Platform::SceneObject* outer = Platform::SceneObject::Create("Outer");
    outer->AddComponent<TimeStopper>();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    Platform::SceneObject* inner = Platform::SceneObject::Create("Inner");
    inner->AddComponent<TimeStopper>();
    EXPECT_EQ(TimeStopper::Count(), 2);

    // The outer stopper goes first although it is the one that found 0.5. The inner one found 0,
    // so restoring its own finding at the end would leave time stopped.
    Platform::Destroy(outer);
    app.Step();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f) << "one stopper still holds time";
    Platform::Destroy(inner);
    app.Step();
    EXPECT_EQ(TimeStopper::Count(), 0);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.5f);
}

TEST(TimeStopperTest, ScaledWaitsStandStillWhileAStopperLives)
{
    TestSupport::TestApp app;
    const float before = Platform::Time::TimeSinceStart();
    Platform::SceneObject* stopper = Platform::SceneObject::Create("Stopper");
    stopper->AddComponent<TimeStopper>();
    app.Step(50);
    // Exact equality holds because a scale of zero adds nothing in any of the 50 frames.
    EXPECT_EQ(Platform::Time::TimeSinceStart(), before);
    Platform::Destroy(stopper);
    app.Step(50);
    EXPECT_GT(Platform::Time::TimeSinceStart(), before);
}

}
