#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "support/TestApp.h"

namespace Platform::Testing {
namespace {

class InputServiceTest : public ::testing::Test {
protected:
    InputService& Fingers() { return m_app.App().Service<InputService>(); }
    void Step(int frames = 1) { m_app.Step(frames); }

    // "d", "h", "u" for down, held, up of a finger in the current frame.
    static std::string FrameState(int32_t finger)
    {
        std::string state;
        state += Input::GetMouseButtonDown(finger) ? "d" : "-";
        state += Input::GetMouseButton(finger) ? "h" : "-";
        state += Input::GetMouseButtonUp(finger) ? "u" : "-";
        return state;
    }

    TestSupport::TestApp m_app;
};

struct FrameCase {
    std::string name;
    std::vector<std::vector<TouchPhase>> framesOfEvents;  // events of finger 0 queued before each frame
    std::vector<std::string> expectedStates;               // FrameState(0) after each frame
};

TEST_F(InputServiceTest, QueuedEventsBecomeEachFramesState)
{
    using enum TouchPhase;
    const std::vector<FrameCase> cases = {
        {"press, hold, release", {{Began}, {}, {}, {Ended}, {}}, {"dh-", "-h-", "-h-", "--u", "---"}},
        {"tap inside one frame", {{Began, Ended}, {}}, {"d-u", "---"}},
        {"second press after a release waits a frame",
         {{Began}, {Ended, Began}, {}, {Ended}},
         {"dh-", "--u", "dh-", "--u"}},
        {"press after a tap in one frame waits a frame", {{Began, Ended, Began, Ended}, {}}, {"d-u", "d-u"}},
        {"moves and ends of a finger not down are ignored", {{Moved}, {Ended}, {Stationary}}, {"---", "---", "---"}},
        {"a second press of a held finger only moves it", {{Began}, {Began}}, {"dh-", "-h-"}},
        {"cancel releases", {{Began}, {Canceled}}, {"dh-", "--u"}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestApp app;
        InputService& input = app.App().Service<InputService>();
        for (std::size_t frame = 0; frame < c.framesOfEvents.size(); ++frame) {
            for (TouchPhase phase : c.framesOfEvents[frame]) {
                input.QueueTouch(0, phase, {10.0f, 20.0f});
            }
            app.Step();
            EXPECT_EQ(FrameState(0), c.expectedStates[frame]) << "frame " << frame;
        }
    }
}

TEST_F(InputServiceTest, FingersAreIndependentAndOutOfRangeFingersAreRefused)
{
    EXPECT_TRUE(Fingers().QueueDown({1.0f, 2.0f}, 2));
    EXPECT_FALSE(Fingers().QueueDown({1.0f, 2.0f}, InputService::MAX_FINGERS));
    EXPECT_FALSE(Fingers().QueueDown({1.0f, 2.0f}, -1));
    Step();
    EXPECT_EQ(FrameState(0), "---");
    EXPECT_EQ(FrameState(2), "dh-");
    EXPECT_FALSE(Input::GetMouseButton(InputService::MAX_FINGERS));
    EXPECT_FALSE(Input::GetMouseButtonDown(-3));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(0.0f)) << "the pointer is finger 0";
}

TEST_F(InputServiceTest, TouchesListHeldAndJustReleasedFingersWithPhasesAndDeltas)
{
    Fingers().QueueDown({100.0f, 100.0f}, 0);
    Fingers().QueueDown({500.0f, 500.0f}, 4);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);

    Fingers().QueueMove({130.0f, 90.0f}, 0);
    Fingers().QueueMove({140.0f, 80.0f}, 0);
    Fingers().QueueUp({500.0f, 500.0f}, 4);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    const Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.deltaPosition, glm::vec2(40.0f, -20.0f));
    EXPECT_EQ(moved.position, glm::vec2(140.0f, 80.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(140.0f, 80.0f, 0.0f));

    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a default touch outside the list";
    EXPECT_EQ(Fingers().Finger(0).pressPosition, glm::vec2(100.0f, 100.0f));
}

TEST_F(InputServiceTest, ResetForgetsHeldFingersUntilTheyPressAgain)
{
    Fingers().QueueDown({1.0f, 1.0f});
    Step();
    Input::ResetInputAxes();
    EXPECT_EQ(FrameState(0), "---");
    Fingers().QueueMove({5.0f, 5.0f});
    Fingers().QueueUp({5.0f, 5.0f});
    Step();
    EXPECT_EQ(FrameState(0), "---");
    Fingers().QueueDown({2.0f, 2.0f});
    Step();
    EXPECT_EQ(FrameState(0), "dh-");
}

TEST_F(InputServiceTest, ScriptsPlayTheirStepsOnTheirOwnFrameCount)
{
    Step(3);
    InputScript script;
    script.Tap(1, {50.0f, 60.0f}, 2).Drag(4, {0.0f, 0.0f}, {30.0f, 0.0f}, 3, 1);
    EXPECT_EQ(script.LastFrame(), 7);
    Fingers().Play(script);

    std::vector<std::string> finger0;
    std::vector<std::string> finger1;
    std::vector<float> finger1X;
    for (int frame = 0; frame <= 7; ++frame) {
        Step();
        finger0.push_back(FrameState(0));
        finger1.push_back(FrameState(1));
        finger1X.push_back(Fingers().Finger(1).position.x);
    }
    EXPECT_EQ(finger0, (std::vector<std::string>{"---", "dh-", "-h-", "--u", "---", "---", "---", "---"}));
    EXPECT_EQ(finger1, (std::vector<std::string>{"---", "---", "---", "---", "dh-", "-h-", "-h-", "--u"}));
    EXPECT_EQ(finger1X, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 30.0f}));
    EXPECT_FALSE(Fingers().IsPlayingScript());
    EXPECT_EQ(InputScript::FramesFor(0.5, 1.0 / 60.0), 30);
    EXPECT_EQ(InputScript::FramesFor(-1.0, 1.0 / 60.0), 0);
}

TEST_F(InputServiceTest, HostsMayQueueFromAnotherThread)
{
    std::thread host([this] {
        for (int i = 0; i < 100; ++i) {
            Fingers().QueueDown({static_cast<float>(i), 0.0f}, i % InputService::MAX_FINGERS);
        }
    });
    host.join();
    Step();
    EXPECT_EQ(Input::TouchCount(), InputService::MAX_FINGERS);
}

TEST(InputStaticsTest, AnswerNothingWithoutAnApplicationOrService)
{
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Cursor::IsVisible());
    Cursor::SetVisible(false);
    TestSupport::TestApp app;
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(app.App().FindService<InputService>(), nullptr);
    Cursor::SetVisible(false);
    EXPECT_FALSE(Cursor::IsVisible());
    EXPECT_FALSE(app.App().Service<InputService>().IsCursorVisible());
    Cursor::SetVisible(true);
    EXPECT_TRUE(Cursor::IsVisible());
}

}
}
