#include <stdexcept>
#include <string>
#include <vector>

#include "PointerRecorder.h"
#include "UiTestFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::Testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    EventSystemTest()
    {
        m_canvas = MakeCanvas("Canvas");
        m_back = MakeElement("Back", m_canvas->Owner(), {0.0f, 0.0f}, {600.0f, 600.0f});
        m_front = MakeElement("Front", m_canvas->Owner(), {0.0f, 0.0f}, {200.0f, 200.0f});
    }

    InputService& Fingers() { return App().Service<InputService>(); }

    void Down(glm::vec2 canvasPoint, int32_t finger = 0)
    {
        Fingers().QueueDown(ScreenPoint(canvasPoint), finger);
        Step();
    }
    void MoveTo(glm::vec2 canvasPoint, int32_t finger = 0)
    {
        Fingers().QueueMove(ScreenPoint(canvasPoint), finger);
        Step();
    }
    void Up(glm::vec2 canvasPoint, int32_t finger = 0)
    {
        Fingers().QueueUp(ScreenPoint(canvasPoint), finger);
        Step();
    }

    Canvas* m_canvas = nullptr;
    Image* m_back = nullptr;
    Image* m_front = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(EventSystemTest, PressAndReleaseOverOneTargetClicksTheFrontMostHandler)
{
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    PointerRecorder* front = m_front->Owner().AddComponent<PointerRecorder>(m_log);

    Down({10.0f, 10.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down"}));
    EXPECT_TRUE(Events().IsPointerOverUi(0));
    Up({15.0f, 15.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    EXPECT_EQ(front->m_last.pressPosition, ScreenPoint({10.0f, 10.0f}));
    EXPECT_EQ(front->m_last.position, ScreenPoint({15.0f, 15.0f}));
    EXPECT_EQ(front->m_last.eventSystem, &Events());
    Step();
    EXPECT_FALSE(Events().IsPointerOverUi(0));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler)
{
    Image* child = MakeElement("Child", m_front->Owner(), {0.0f, 0.0f}, {50.0f, 50.0f});
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    EXPECT_EQ(Events().Pointer(0).currentTarget.Get(), &child->Owner());
}

TEST_F(EventSystemTest, TargetWithoutHandlerSwallowsThePress)
{
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EventSystemTest, ReleasingElsewhereSendsUpToThePressedObjectWithoutClick)
{
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Events().SetDragThreshold(1000.0f);
    Down({0.0f, 0.0f});
    MoveTo({250.0f, 0.0f});
    Up({250.0f, 0.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:up"}));
}

TEST_F(EventSystemTest, TapWithinOneFrameStillPressesThenReleases)
{
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Fingers().QueueDown(ScreenPoint({0.0f, 0.0f}));
    Fingers().QueueUp(ScreenPoint({0.0f, 0.0f}));
    Step();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
}

TEST_F(EventSystemTest, CancelledTouchReleasesWithoutClick)
{
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f});
    Fingers().QueueTouch(0, TouchPhase::Canceled, ScreenPoint({0.0f, 0.0f}));
    Step();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:up"}));
}

TEST_F(EventSystemTest, DragBeginsBeyondTheThresholdAndEndsOnRelease)
{
    PointerRecorder* front = m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f});
    MoveTo({5.0f, 0.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down"}));
    MoveTo({30.0f, 0.0f});
    MoveTo({30.0f, 0.0f});
    MoveTo({60.0f, 0.0f});
    Up({60.0f, 0.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Front:begin", "Front:drag", "Front:drag", "Front:up",
                                               "Front:click", "Front:end"}));
    EXPECT_EQ(front->m_last.delta, glm::vec2(0.0f));
    EXPECT_FALSE(Events().Pointer(0).dragging);
}

TEST_F(EventSystemTest, DragHandledByAnAncestorTakesThePressAwayFromTheChild)
{
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    m_front->SetRaycastTarget(false);
    Image* item = MakeElement("Item", m_back->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    item->Owner().AddComponent<PressRecorder>(m_log);

    Down({0.0f, 0.0f});
    MoveTo({0.0f, 40.0f});
    Up({0.0f, 40.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Item:down", "Back:begin", "Item:up", "Back:drag", "Back:end"}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn)
{
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f}, 0);
    Down({250.0f, 250.0f}, 3);
    Up({250.0f, 250.0f}, 3);
    Up({0.0f, 0.0f}, 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Front:down", "Back:down", "Back:up", "Back:click", "Front:up",
                                               "Front:click"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable)
{
    Button* button = m_front->Owner().AddComponent<Button>();
    m_back->Owner().AddComponent<PointerRecorder>(m_log);
    int clicks = 0;
    button->OnClick().Add([&clicks] { ++clicks; });

    Down({0.0f, 0.0f});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Events().CurrentSelectedObject(), &button->Owner());
    Up({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    button->SetInteractable(false);
    EXPECT_EQ(Events().CurrentSelectedObject(), nullptr);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(m_log.empty()) << "a disabled button still covers what lies behind it";

    button->SetInteractable(true);
    CanvasGroup* group = m_canvas->Owner().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);

    group->SetInteractable(true);
    button->SetEnabled(false);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{})) << "the image still takes the touch";
}

TEST_F(EventSystemTest, PressingOutsideTheSelectedControlClearsTheSelection)
{
    Button* button = m_front->Owner().AddComponent<Button>();
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    ASSERT_EQ(Events().CurrentSelectedObject(), &button->Owner());
    Down({250.0f, 0.0f});
    EXPECT_EQ(Events().CurrentSelectedObject(), nullptr);
    Up({250.0f, 0.0f});

    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    ASSERT_EQ(Events().CurrentSelectedObject(), &button->Owner());
    Destroy(&button->Owner());
    Step();
    EXPECT_EQ(Events().CurrentSelectedObject(), nullptr);
}

TEST_F(EventSystemTest, HandlerFaultsAreReportedAndLaterHandlersStillRun)
{
    Button* button = m_front->Owner().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add(this, [] { throw std::runtime_error("broken binding"); });
    Button* second = m_front->Owner().AddComponent<Button>();
    second->OnClick().Add([&clicks] { ++clicks; });

    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    m_app.ExpectError("broken binding");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("broken binding"), std::string::npos);
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectAtOnceEndsThePressSafely)
{
    Button* button = m_front->Owner().AddComponent<Button>();
    button->OnClick().Add([this] { DestroyNow(&m_front->Owner()); });
    PointerRecorder* back = m_back->Owner().AddComponent<PointerRecorder>(m_log);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    Down({0.0f, 0.0f});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Back:down"}));
    EXPECT_EQ(back->m_last.currentTarget.Get(), &m_back->Owner());
}

TEST_F(EventSystemTest, ElementsSeeThePressInTheirFrameHooksOfTheSameFrame)
{
    struct Watcher : Component {
        void OnFrame() override
        {
            if (Input::GetMouseButtonDown(0)) {
                selectedWhenPressed = EventSystem::Current()->CurrentSelectedObject();
            }
        }
        SceneObject* selectedWhenPressed = nullptr;
    };
    Button* button = m_front->Owner().AddComponent<Button>();
    Watcher* watcher = SceneObject::Create("Watcher")->AddComponent<Watcher>();
    Step();
    Down({0.0f, 0.0f});
    EXPECT_EQ(watcher->selectedWhenPressed, &button->Owner());
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothing)
{
    m_front->Owner().AddComponent<PointerRecorder>(m_log);
    Events().SetEnabled(false);
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "raw input is not affected";
}

}
}
