/*
 * Plays small JSON input scripts against a started game and checks what they do to its pop-ups,
 * fingers and pause hooks. The fixture first brings the game to rest with the consent answered. A
 * test then parses its script into a runner and lets Play drive both: the runner acts before a
 * frame, the app steps that frame, and an optional callback looks at the result. The frame number
 * lives in the fixture and carries on from one Play to the next, so expected frame numbers depend
 * on what was played before.
 */
#include "apps/gorsedale/HostScriptRunner.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostScript.h"
#include "core/Events/CoreEvents.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/PopUpBase.h"
#include "core/Zazoruze.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDriver.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::UI::FrameworkTemplates;
using QVCore::UI::PopUpBase;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Records the app's pause and resume hooks.
class PauseRecorder : public Platform::Component
{
public:
    void OnAppPause(bool paused) override { seen += paused ? "p" : "r"; }
    std::string seen;
};

// The game's start-up on a fresh app, and a script played on it the way the host plays it.
class HostScriptRunTest : public ::testing::Test
{
protected:
    HostScriptRunTest()
    {
        BootScene::Register();
        Platform::SceneManager::LoadScene(BootScene::SCENE_NAME);
        // The game loads its first level behind a fade and then asks for consent on a fresh data
        // directory; the scripts below run once consent is given and the pop-ups have gone, since a
        // back press reaches a pop-up only while it is the one open.
        m_app.Step(SETTLE_FRAMES, FRAME_SECONDS);
        Platform::UiDriver driver(m_app.App(), FRAME_SECONDS);
        // Half a second of frames (30 at 1/60) follows each press, so that one button's effect is
        // played out before the next button is looked up by name.
        for (const char* button : {"GDPRTickButton", "GDPRAcceptButton", "GDPRCloseButton"})
        {
            driver.PressByName(button);
            m_app.Step(30, FRAME_SECONDS);
        }
        m_app.Step(SETTLE_FRAMES, FRAME_SECONDS);
        // The baseline is taken after the consent buttons, so that a test can count its own pop-up
        // as one more than whatever start-up leaves open.
        m_openAtStart = PopUpBase::NumPopupsActive();
    }

    // A script that does not parse fails the test with the parser's message and is replaced by an
    // empty one, so the optional is not dereferenced without a value. The callback captures the
    // fixture, so the runner must not outlive it.
    HostScriptRunner Runner(const std::string& text)
    {
        std::string error;
        std::optional<HostScript> script = ParseHostScript(text, HostStepKinds::Standard(), error);
        EXPECT_TRUE(script.has_value()) << error;
        return HostScriptRunner(m_app.App(), script ? std::move(*script) : HostScript{}, FRAME_SECONDS,
                                [this](double seconds) {
                                    // The time in the background is simulated: the app is paused
                                    // and resumed at once, and the seconds are added up instead of
                                    // being waited for.
                                    m_app->SetPaused(true);
                                    m_backgroundSeconds += seconds;
                                    m_app->SetPaused(false);
                                });
    }

    // Plays up to `frames` more frames, stopping after the frame in which the script finished or
    // before the one in which it failed; `onFrame` runs after each frame.
    void Play(HostScriptRunner& runner, int frames, const std::function<void()>& onFrame = {})
    {
        for (int i = 0; i < frames && !runner.IsFinished(); ++i)
        {
            // The number is raised before the runner sees it, so the first frame of a test is 1. A
            // frame in which the script fails is counted too, although the app does not step it.
            runner.BeforeFrame(++m_frame);
            if (runner.HasFailed())
            {
                return;
            }
            m_app.Step(1, FRAME_SECONDS);
            if (onFrame)
            {
                onFrame();
            }
        }
    }

    // The callback counts closings, and the check against the baseline shows that one pop-up was
    // added. A failed ASSERT returns from this helper alone; the calling test goes on.
    void ShowInfoPopUp()
    {
        ASSERT_NE(QVCore::Zazoruze::Core(), nullptr);
        QVCore::Zazoruze::Core()->ShowPopUpInfo([this] { ++m_infoClosed; });
        ASSERT_EQ(PopUpBase::NumPopupsActive(), m_openAtStart + 1);
    }

    // Frames for the pop-up's "Outro" to end and its object to go.
    void Settle() { m_app.Step(120, FRAME_SECONDS); }

    static constexpr int SETTLE_FRAMES = 300;

    CoreTest::TestApp m_app;
    int32_t m_openAtStart = 0;
    int32_t m_frame = 0;
    int m_infoClosed = 0;
    double m_backgroundSeconds = 0.0;
};

TEST_F(HostScriptRunTest, APressOfAButtonByNameWorksItThroughTheEventSystem)
{
    ShowInfoPopUp();
    HostScriptRunner runner = Runner(R"([{"kind": "press", "target": "InfoOkButton"}])");
    Play(runner, 10);
    // Settle steps the app without the runner, so neither the script nor m_frame moves on while
    // the pop-up closes.
    Settle();
    EXPECT_TRUE(runner.IsFinished()) << runner.Failure();
    EXPECT_EQ(runner.StepsDone(), 1u);
    EXPECT_EQ(m_infoClosed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_openAtStart);
}

TEST_F(HostScriptRunTest, ABackPressInTheScriptClosesAPopUpThatClosesOnBack)
{
    ShowInfoPopUp();
    HostScriptRunner runner = Runner(R"([{"kind": "back"}])");
    Play(runner, 10);
    Settle();
    EXPECT_TRUE(runner.IsFinished()) << runner.Failure();
    EXPECT_EQ(m_infoClosed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_openAtStart);
}

TEST_F(HostScriptRunTest, APressWaitsForItsElementToAppear)
{
    HostScriptRunner runner = Runner(R"([{"kind": "press", "target": "InfoOkButton", "timeout": 30}])");
    // Ten frames use up a third of the time-out, so the step is still waiting, neither finished
    // nor failed. The second Play carries on with the same runner at frame 11, when the button
    // exists.
    Play(runner, 10);
    ASSERT_FALSE(runner.IsFinished());
    ASSERT_FALSE(runner.HasFailed()) << runner.Failure();
    ShowInfoPopUp();
    Play(runner, 10);
    Settle();
    EXPECT_TRUE(runner.IsFinished()) << runner.Failure();
    EXPECT_EQ(m_infoClosed, 1);
}

TEST_F(HostScriptRunTest, APressFailsWhenNoActiveInteractableElementComesWithinItsTimeOut)
{
    struct Case
    {
        std::string name;
        std::string target;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"no such element", "NoSuchButton", [] {}},
        {"a button that is not interactable", FrameworkTemplates::INFO_OK_BUTTON,
         [this] {
             // The button is there under the right name but takes no input, which must end in the
             // same failure as a missing name.
             ShowInfoPopUp();
             Platform::UiDriver driver(m_app.App());
             driver.FindElement(FrameworkTemplates::INFO_OK_BUTTON)
                 ->GetComponent<Platform::Selectable>()
                 ->SetInteractable(false);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The raw strings are split inside the JSON value: the first ends with the quote that
        // opens the target and the last begins with the quote that closes it.
        HostScriptRunner runner = Runner(R"([{"kind": "press", "target": ")" + c.target + R"(", "timeout": 5}])");
        // The frame number is not reset between cases, so the time-out is measured from this
        // case's first look. The first case looks in frames 1 to 5 and the second in 6 to 10, a
        // difference of 4 both times.
        const int32_t firstFrame = m_frame + 1;
        Play(runner, 20);
        EXPECT_TRUE(runner.HasFailed());
        EXPECT_EQ(runner.Failure(), "input script step 1 (press \"" + c.target +
                                        "\"): no active interactable object named \"" + c.target +
                                        "\" within 5 frames");
        EXPECT_EQ(m_frame - firstFrame, 4) << "the fifth look is the last";
        EXPECT_EQ(runner.StepsDone(), 0u);
    }
}

TEST_F(HostScriptRunTest, StepsBeginAfterThePreviousOneAndTheirWaitOrAtTheirFrame)
{
    std::vector<int32_t> backFrames;
    Platform::EventConnection connection =
        QVCore::Events::CoreEvents::SystemBackPressed.Connect([&] { backFrames.push_back(m_frame); });
    // A step begins one frame after the previous one, plus its wait: 1, 2, then 2 + 1 + 3 = 6.
    // Frame 12 is still ahead and is kept, while frame 2 has passed, so that step simply follows
    // at 13. The last wait of 0.05 seconds is 3 frames at 1/60, giving 13 + 1 + 3 = 17.
    HostScriptRunner runner = Runner(R"([
        {"kind": "back"},
        {"kind": "back"},
        {"kind": "back", "wait": 3},
        {"kind": "back", "frame": 12},
        {"kind": "back", "frame": 2},
        {"kind": "back", "waitSeconds": 0.05}
    ])");
    Play(runner, 30);
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_EQ(backFrames, (std::vector<int32_t>{1, 2, 6, 12, 13, 17}));
}

TEST_F(HostScriptRunTest, FingersHoldDragAndReleaseAtTheirPoints)
{
    Platform::InputService& input = m_app->Service<Platform::InputService>();
    // Finger 0 rests where the start-up's last press left it until the drag moves it.
    const glm::vec2 rest = input.Finger(0).position;
    // Positions are cut to whole numbers here and in the callback below, so that both sides
    // compare as the same text.
    const std::string finger0AtRest =
        "0@" + std::to_string(static_cast<int>(rest.x)) + "," + std::to_string(static_cast<int>(rest.y)) + " ";
    std::vector<std::string> frames;
    // The hold takes frame 1, and the release waits one frame and lands on 3. The drag presses at
    // its start in frame 4, moves a quarter of the way, (10, 20), in each of the next frames, and
    // lifts at (40, 80) in frame 8.
    HostScriptRunner runner = Runner(R"([
        {"kind": "hold", "target": [100, 200], "finger": 1},
        {"kind": "release", "finger": 1, "wait": 1},
        {"kind": "drag", "from": [0, 0], "to": [40, 80], "frames": 4}
    ])");
    Play(runner, 20, [&] {
        std::string state;
        for (int32_t finger : {0, 1})
        {
            const Platform::InputService::FingerState& f = input.Finger(finger);
            // The letters are d for went down, h for held and u for went up. A press shows as "dh"
            // and a lift as "u" alone, since the finger no longer counts as held in that frame.
            state += std::to_string(finger) + (f.wentDown ? "d" : "") + (f.held ? "h" : "") + (f.wentUp ? "u" : "") +
                     "@" + std::to_string(static_cast<int>(f.position.x)) + "," +
                     std::to_string(static_cast<int>(f.position.y)) + " ";
        }
        frames.push_back(state);
    });
    EXPECT_TRUE(runner.IsFinished()) << runner.Failure();
    EXPECT_EQ(frames, (std::vector<std::string>{
                          finger0AtRest + "1dh@100,200 ",
                          finger0AtRest + "1h@100,200 ",
                          finger0AtRest + "1u@100,200 ",
                          "0dh@0,0 1@100,200 ",
                          "0h@10,20 1@100,200 ",
                          "0h@20,40 1@100,200 ",
                          "0h@30,60 1@100,200 ",
                          "0u@40,80 1@100,200 ",
                      }));
}

TEST_F(HostScriptRunTest, AReleaseOfAFingerThatIsNotHeldFails)
{
    // The first step succeeds, which shows the two ways of counting: the message numbers steps
    // from 1, while StepsDone gives the completed ones, so step 2 fails with 1 done.
    HostScriptRunner runner = Runner(R"([{"kind": "back"}, {"kind": "release", "finger": 3}])");
    Play(runner, 5);
    EXPECT_EQ(runner.Failure(), "input script step 2 (release with finger 3): finger 3 is not held");
    EXPECT_EQ(runner.StepsDone(), 1u);
}

TEST_F(HostScriptRunTest, APauseRunsThePauseAndResumeHooksAroundItsTime)
{
    auto* recorder = Platform::SceneObject::Create("PauseProbe")->AddComponent<PauseRecorder>();
    // Both pauses fit into five frames because their length is added up by the callback, 90 + 0.5
    // = 90.5.
    HostScriptRunner runner = Runner(R"([{"kind": "pause", "seconds": 90}, {"kind": "pause", "seconds": 0.5}])");
    Play(runner, 5);
    EXPECT_TRUE(runner.IsFinished()) << runner.Failure();
    EXPECT_EQ(recorder->seen, "prpr");
    EXPECT_DOUBLE_EQ(m_backgroundSeconds, 90.5);
}

TEST_F(HostScriptRunTest, ARunThatEndsBeforeTheScriptSaysWhichStepWasLeft)
{
    // Frame 50 lies beyond the ten played, so step 2 is left over without counting as a failure.
    // The number passed to Unfinished appears in its message.
    HostScriptRunner runner = Runner(R"([{"kind": "back"}, {"kind": "back", "frame": 50}])");
    Play(runner, 10);
    EXPECT_FALSE(runner.HasFailed());
    EXPECT_EQ(runner.StepsDone(), 1u);
    EXPECT_EQ(runner.Unfinished(10),
              "input script step 2 (back): not begun when the run ended after 10 frames (--frames)");
}

}
