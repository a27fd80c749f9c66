/*
 * Runs tween and wait routines one frame at a time and compares what they report with fixed lists.
 * A test gives RoutineHost a factory, Step advances the application, and the host starts the
 * routine inside the next frame, so that frame's delta already counts. Callbacks built by Trace
 * turn values and finishes into text stamped with the frame number, which makes timing and values
 * one comparison. The fixture builds its own application for a test, so the first stepped frame is
 * number 1.
 */
#include "gameplay/Tween/CoroutineUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::CoroutineUtils;
using QVGameplay::QVEase;

// Starts a routine from its frame hook, as game code does, so that the routine's first step runs
// inside a frame and sees that frame's delta.
class RoutineHost : public Platform::Component
{
public:
    // There is one pending slot: a second call before the next frame replaces the first factory.
    // Tests that need two routines step once in between.
    void StartNextFrame(std::function<Platform::Routine()> make) { m_pending = std::move(make); }
    void OnFrame() override
    {
        if (m_pending)
        {
            // The slot is emptied before the factory is called, so a factory starts one routine
            // and the following frames find nothing pending.
            handle = StartRoutine(std::exchange(m_pending, {})());
        }
    }

    // Refers to the latest routine started. Overwriting it leaves an earlier routine running,
    // which the time scale test relies on.
    Platform::RoutineHandle handle;

private:
    std::function<Platform::Routine()> m_pending;
};

// What a routine reported, frame by frame: "<frame>:<value>" entries and "<frame>:finish".
class Trace
{
public:
    void Value(float value) { m_entries.push_back(Frame() + ":" + Text(value)); }
    // Only x is recorded, so a vector tween under test has to move along x to show up in the
    // trace.
    void Value(glm::vec3 value) { m_entries.push_back(Frame() + ":" + Text(value.x)); }
    void Finish() { m_entries.push_back(Frame() + ":finish"); }
    std::function<void(float)> Floats()
    {
        // The callback holds a plain pointer to this Trace, so the Trace must outlive the routine
        // or the routine must have finished or been stopped first.
        return [this](float value) { Value(value); };
    }
    std::function<void(glm::vec3)> Vectors()
    {
        return [this](glm::vec3 value) { Value(value); };
    }
    std::function<void()> Finished()
    {
        return [this] { Finish(); };
    }
    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    static std::string Frame() { return std::to_string(Platform::Time::FrameCount()); }
    // Three decimals, so that single-precision steps compare as text.
    static std::string Text(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
        return text;
    }

    std::vector<std::string> m_entries;
};

class CoroutineUtilsTest : public ::testing::Test
{
protected:
    // m_app is the first member, so the application exists before the body creates a scene object
    // in it. Config is static because it runs before the fixture's members exist.
    CoroutineUtilsTest() : m_app(Config())
    {
        m_host = Platform::SceneObject::Create("Host")->AddComponent<RoutineHost>();
    }

    static Platform::ApplicationConfig Config()
    {
        Platform::ApplicationConfig config;
        // The tests step up to 0.5 s per frame. This limit lies far above that, so the routines
        // get the whole delta and the expected values follow from plain sums.
        config.maximumDeltaSeconds = 10.0;
        return config;
    }

    RoutineHost& Host() { return *m_host; }
    void Step(int frames, double deltaSeconds) { m_app.Step(frames, deltaSeconds); }

    TestSupport::TestApp m_app;
    RoutineHost* m_host = nullptr;
    Trace m_trace;
};

using Entries = std::vector<std::string>;

// An angle of [0, 360) to tenths, with 359.99... read as 0.
float Degrees(float angle)
{
    // Rounding comes before fmod so that 359.99 becomes 360.0 and then 0. Adding 0.0f turns a
    // negative zero, as from -0.01, into plain zero, which would otherwise print as "-0.000".
    return std::fmod(std::round(angle * 10.0f) / 10.0f, 360.0f) + 0.0f;
}

// With 0.4 s steps the elapsed time is 0.4, 0.8 and 1.2; the last is clamped to the end value 10.
// The finish comes in a frame of its own, and the two spare steps show that nothing follows it.
TEST_F(CoroutineUtilsTest, FloatTweenReportsFromTheFirstFrameAndFinishesOneStepAfterTheEnd)
{
    Host().StartNextFrame(
        [this] { return CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, m_trace.Floats(), m_trace.Finished()); });
    Step(6, 0.4);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:4.000", "2:8.000", "3:10.000", "4:finish"}));
}

// An elapsed time equal to the duration does not yet end the loop. At 0.5 s steps, 1.0 reports 10,
// 1.5 reports a clamped 10 again, and only then comes the finish.
TEST_F(CoroutineUtilsTest, AStepLandingOnTheDurationReportsTheEndTwice)
{
    Host().StartNextFrame(
        [this] { return CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, m_trace.Floats(), m_trace.Finished()); });
    Step(6, 0.5);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:5.000", "2:10.000", "3:10.000", "4:finish"}));
}

TEST_F(CoroutineUtilsTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeGoesOn)
{
    Trace realTime;
    Platform::Time::SetTimeScale(0.0f);
    Host().StartNextFrame([this, &realTime] {
        // The first flag after the curve is the clamp, the second selects real time, which ignores
        // the time scale.
        return CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, realTime.Floats(), realTime.Finished(),
                                         QVEase::Type::LINEAR, true, true);
    });
    // This step consumes the first factory before the second takes the slot. The game-time tween
    // therefore starts in frame 2.
    Step(1, 0.4);
    Host().StartNextFrame(
        [this] { return CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, m_trace.Floats(), m_trace.Finished()); });
    Step(5, 0.4);
    EXPECT_EQ(realTime.Entries(), (Entries{"1:4.000", "2:8.000", "3:10.000", "4:finish"}));
    EXPECT_EQ(m_trace.Entries(), (Entries{"2:0.000", "3:0.000", "4:0.000", "5:0.000", "6:0.000"}));

    Platform::Time::SetTimeScale(1.0f);
    // Game time resumes from 0 in frame 7: 4, 8 and a clamped 10 in frame 9, then the finish in
    // frame 10.
    Step(4, 0.4);
    EXPECT_EQ(m_trace.Entries().back(), "10:finish");
    EXPECT_EQ(m_trace.Entries()[m_trace.Entries().size() - 2], "9:10.000");
}

// A zero duration must not wait for time to pass, or at time scale 0 it would never end. Value and
// finish share one frame here, unlike in a tween with a length.
TEST_F(CoroutineUtilsTest, ADurationOfZeroReportsTheEndAndFinishesInTheFirstStep)
{
    for (const float timeScale : {1.0f, 0.0f})
    {
        SCOPED_TRACE(timeScale);
        Trace trace;
        Platform::Time::SetTimeScale(timeScale);
        Host().StartNextFrame(
            [&trace] { return CoroutineUtils::LerpFloat(2.0f, 7.0f, 0.0f, trace.Floats(), trace.Finished()); });
        // The frame count runs on between the passes, so the expected frame is 1 in the first and
        // 4 in the second.
        const std::string frame = std::to_string(Platform::Time::FrameCount() + 1);
        Step(3, 0.1);
        EXPECT_EQ(trace.Entries(), (Entries{frame + ":7.000", frame + ":finish"}));
    }
}

// The trailing false switches the clamp off, so elapsed 1.2 of 1.0 puts x at 1.2. The last step
// then writes the target itself without passing it to the value callback, hence "4:finish" with no
// value beside it.
TEST_F(CoroutineUtilsTest, MoveWithoutClampOvershootsThenWritesTheExactTarget)
{
    Platform::SceneObject* moved = Platform::SceneObject::Create("Moved");
    Host().StartNextFrame([this, moved] {
        return CoroutineUtils::MoveTo(moved->GetTransform(), glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 1.0f,
                                      QVEase::Type::LINEAR, m_trace.Vectors(), m_trace.Finished(), false);
    });
    Step(6, 0.4);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:0.400", "2:0.800", "3:1.200", "4:finish"}));
    EXPECT_EQ(moved->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Unlike LerpFloat, this loop ends once the elapsed time reaches the duration: 0.5 s steps give 45
// and 90, with no second 90 before the finish.
TEST_F(CoroutineUtilsTest, DurationRotationStepsWhileBelowTheDurationThenWritesTheEnd)
{
    Platform::SceneObject* turned = Platform::SceneObject::Create("Turned");
    Host().StartNextFrame([this, turned] {
        return CoroutineUtils::RotateTo(
            turned->GetTransform(), glm::vec3(0.0f, 90.0f, 0.0f), 1.0f, QVEase::Type::LINEAR,
            [this](glm::vec3 euler) { m_trace.Value(Degrees(euler.y)); }, m_trace.Finished());
    });
    Step(5, 0.5);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:45.000", "2:90.000", "3:finish"}));
    // Compares orientations by the angle between them, because one orientation can be written as
    // different Euler angles.
    EXPECT_NEAR(Platform::Rotation::Angle(turned->GetTransform().Rotation(),
                                          Platform::Rotation::FromEuler({0.0f, 90.0f, 0.0f})),
                0.0f, 0.01f);
}

// Progress grows by 2 × 0.125 = 0.25 a frame but is reported before it is advanced, giving 0, 20,
// 40 and 60 degrees. On reaching 1 the end is written and finished in frame 5 without reporting
// 80.
TEST_F(CoroutineUtilsTest, SpeedRotationStartsAtZeroAndAdvancesBySpeedTimesDelta)
{
    Platform::SceneObject* turned = Platform::SceneObject::Create("Turned");
    Host().StartNextFrame([this, turned] {
        return CoroutineUtils::Rotate(
            turned->GetTransform(), glm::vec3(0.0f, 80.0f, 0.0f), 2.0f, QVEase::Type::LINEAR,
            [this](glm::vec3 euler) { m_trace.Value(Degrees(euler.y)); }, m_trace.Finished());
    });
    Step(7, 0.125);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:0.000", "2:20.000", "3:40.000", "4:60.000", "5:finish"}));
    EXPECT_NEAR(turned->GetTransform().EulerAngles().y, 80.0f, 0.01f);
}

// At speed 0 the progress would stay at 0 for good, so the end rotation and the finish come in the
// first frame. The value callback is left empty, which must be accepted.
TEST_F(CoroutineUtilsTest, ASpeedRotationThatWouldNeverArriveGoesStraightToTheEnd)
{
    Platform::SceneObject* turned = Platform::SceneObject::Create("Turned");
    Host().StartNextFrame([this, turned] {
        return CoroutineUtils::Rotate(turned->GetTransform(), glm::vec3(0.0f, 30.0f, 0.0f), 0.0f, QVEase::Type::LINEAR,
                                      {}, m_trace.Finished());
    });
    Step(2, 0.1);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:finish"}));
    EXPECT_NEAR(turned->GetTransform().EulerAngles().y, 30.0f, 0.01f);
}

TEST_F(CoroutineUtilsTest, ClampCutsTheOvershootOfABackCurve)
{
    for (const bool clamp : {true, false})
    {
        std::vector<float> values;
        Host().StartNextFrame([&values, clamp] {
            return CoroutineUtils::LerpFloat(
                0.0f, 1.0f, 1.0f, [&values](float value) { values.push_back(value); }, {}, QVEase::Type::OUT_BACK,
                clamp);
        });
        // Long enough for the tween to end within its pass, since its callback writes into a
        // vector that is destroyed with the pass.
        Step(14, 0.1);
        // Stops here on an empty list, because the dereference of max_element and the call to back
        // both need an element.
        ASSERT_FALSE(values.empty());
        const float highest = *std::max_element(values.begin(), values.end());
        if (clamp)
        {
            EXPECT_LE(highest, 1.0f);
            EXPECT_EQ(values.back(), 1.0f);
        }
        else
        {
            // The curve peaks near 1.1, and samples 0.1 apart come close to it, so 1.05 leaves
            // room for where they fall.
            EXPECT_GT(highest, 1.05f);
        }
    }
}

// The starting frame counts as 1, so three waited frames end in frame 4. A delay leaves out the
// starting frame's own delta: at 0.2 s steps, frames 2, 3 and 4 bring 0.2, 0.4 and 0.6, and the
// last passes 0.5.
TEST_F(CoroutineUtilsTest, WaitsCallBackAfterTheirFramesOrTimeOrAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<Platform::Routine(std::function<void()>)> make;
        int expectedFrame;  // counted from the frame the wait is started in, as 1
    };
    const Case cases[] = {
        {"three frames", [](std::function<void()> done) { return CoroutineUtils::WaitFrames(3, std::move(done)); }, 4},
        {"no frames", [](std::function<void()> done) { return CoroutineUtils::WaitFrames(0, std::move(done)); }, 1},
        {"negative frames", [](std::function<void()> done) { return CoroutineUtils::WaitFrames(-2, std::move(done)); },
         1},
        {"no delay", [](std::function<void()> done) { return CoroutineUtils::Delay(0.0f, std::move(done)); }, 1},
        {"0.5 s of game time", [](std::function<void()> done) { return CoroutineUtils::Delay(0.5f, std::move(done)); },
         4},
        {"0.5 s of real time",
         [](std::function<void()> done) { return CoroutineUtils::DelayRealtime(0.5f, std::move(done)); }, 4},
        {"end of frame", [](std::function<void()> done) { return CoroutineUtils::WaitForEndOfFrame(std::move(done)); },
         1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // If the callback never came, 0 would give a result below 1, which matches no expected
        // frame.
        int calledAt = 0;
        const int first = Platform::Time::FrameCount() + 1;
        Host().StartNextFrame(
            [&test, &calledAt] { return test.make([&calledAt] { calledAt = Platform::Time::FrameCount(); }); });
        Step(6, 0.2);
        EXPECT_EQ(calledAt - first + 1, test.expectedFrame);
    }
}

TEST_F(CoroutineUtilsTest, AlphaOfAGraphicKeepsTheColourItHadWhenCalled)
{
    auto* image = Platform::SceneObject::Create("Image")->AddComponent<Platform::Image>();
    image->SetColour({0.2f, 0.4f, 0.6f, 1.0f});
    std::vector<float> alphas;
    Host().StartNextFrame([image, &alphas] {
        return CoroutineUtils::LerpAlpha(*image, 1.0f, 0.0f, 1.0f, QVEase::Type::LINEAR,
                                         [&alphas](float alpha) { alphas.push_back(alpha); });
    });
    Step(1, 0.25);
    // The tween writes the whole colour, so the next step replaces this white with the red, green
    // and blue it took at the start. Alpha 0 is listed twice because four steps of 0.25 land
    // exactly on the duration.
    image->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    Step(5, 0.25);
    EXPECT_EQ(image->GetColour(), Platform::Colour(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
}

TEST_F(CoroutineUtilsTest, ColourTargetsAreWrittenEachStep)
{
    auto material = std::make_shared<Platform::Material>();
    auto* group = Platform::SceneObject::Create("Group")->AddComponent<Platform::CanvasGroup>();
    Host().StartNextFrame([material] {
        return CoroutineUtils::LerpMaterialColour(material, Platform::Colour(0.0f), Platform::Colour(1.0f), 1.0f);
    });
    Step(1, 0.5);
    EXPECT_EQ(material->MainColour(), Platform::Colour(0.5f));
    Host().StartNextFrame([group] { return CoroutineUtils::LerpAlpha(*group, 0.0f, 1.0f, 1.0f); });
    // Both tweens now run on one host: the material goes on from 0.5 while the group starts with
    // its first 0.25.
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    Step(5, 0.25);
    EXPECT_EQ(material->MainColour(), Platform::Colour(1.0f));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(CoroutineUtilsTest, AStoppedOrOrphanedTweenNeverFinishes)
{
    Platform::SceneObject* moved = Platform::SceneObject::Create("Moved");
    Host().StartNextFrame([this, moved] {
        return CoroutineUtils::MoveTo(moved->GetTransform(), glm::vec3(0.0f), glm::vec3(1.0f), 1.0f,
                                      QVEase::Type::LINEAR, m_trace.Vectors(), m_trace.Finished());
    });
    Step(1, 0.25);
    Platform::DestroyNow(moved);
    Step(8, 0.25);
    EXPECT_EQ(m_trace.Entries(), (Entries{"1:0.250"}));

    Trace stopped;
    Host().StartNextFrame(
        [&stopped] { return CoroutineUtils::LerpFloat(0.0f, 1.0f, 1.0f, stopped.Floats(), stopped.Finished()); });
    Step(1, 0.25);
    Host().handle.Stop();
    Step(8, 0.25);
    EXPECT_EQ(stopped.Entries().size(), 1u);
}

// Reports fall in frames 1 to 3 and the finish in frame 4, yet the handle still counts as running
// until frame 5. Code that waits on the handle therefore goes on one frame later than code using
// the callback.
TEST_F(CoroutineUtilsTest, TheHandedOutRoutineEndsTheFrameAfterTheFinish)
{
    int finishedAt = 0;
    Host().StartNextFrame([&finishedAt] {
        return CoroutineUtils::LerpFloat(
            0.0f, 1.0f, 0.5f, [](float) {}, [&finishedAt] { finishedAt = Platform::Time::FrameCount(); });
    });
    Step(4, 0.25);
    EXPECT_EQ(finishedAt, 4);
    EXPECT_TRUE(Host().handle.IsRunning());
    Step(1, 0.25);
    EXPECT_FALSE(Host().handle.IsRunning());
}

}
