#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputService.h"
#include "support/TestApp.h"

namespace Platform::Testing {
namespace {

struct BackCase {
    std::string name;
    std::vector<int> pressesBeforeFrame;  // back presses queued before each frame
    std::string expected;                 // per frame: "b" when the back key read down, "-" when not
};

TEST(BackKeyTest, EachQueuedPressIsDownInExactlyOneFrame)
{
    const std::vector<BackCase> cases = {
        {"nothing queued", {0, 0}, "--"},
        {"one press is down for one frame", {1, 0, 0}, "b--"},
        {"presses queued together come one frame after the other", {3, 0, 0, 0, 0}, "bbb--"},
        {"a press queued while others wait joins the end of the line", {2, 1, 0, 0}, "bbb-"},
        {"presses in successive frames", {1, 1, 0}, "bb-"},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestApp app;
        InputService& input = app.App().Service<InputService>();
        std::string seen;
        for (int presses : c.pressesBeforeFrame) {
            for (int i = 0; i < presses; ++i) {
                input.QueueBack();
            }
            app.Step();
            EXPECT_EQ(Input::GetBackDown(), input.GetBackDown());
            seen += input.GetBackDown() ? "b" : "-";
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(BackKeyTest, AScriptedBackPressIsDownInItsFrameAndTouchesNoFinger)
{
    TestSupport::TestApp app;
    InputService& input = app.App().Service<InputService>();
    input.Play(InputScript().Down(0, {5.0f, 5.0f}).Back(2).Up(3, {5.0f, 5.0f}));
    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        app.Step();
        seen += input.GetBackDown() ? "b" : "-";
        EXPECT_EQ(input.GetFinger(0), frame >= 0 && frame < 3) << "frame " << frame;
    }
    EXPECT_EQ(seen, "--b--");
    EXPECT_FALSE(input.IsPlayingScript());
}

TEST(BackKeyTest, ResettingTheAxesKeepsTheBackKey)
{
    TestSupport::TestApp app;
    InputService& input = app.App().Service<InputService>();
    input.QueueBack();
    input.QueueDown({1.0f, 1.0f});
    app.Step();
    input.ResetInputAxes();
    EXPECT_FALSE(input.GetFinger(0));
    EXPECT_TRUE(input.GetBackDown()) << "a pop-up that blocks touches must still hear the back key";
}

TEST(BackKeyTest, WithoutAnInputServiceTheBackKeyIsUp)
{
    TestSupport::TestApp app;
    EXPECT_FALSE(Input::GetBackDown());
    EXPECT_EQ(app.App().FindService<InputService>(), nullptr) << "the query must not make the service";
}

}
}
