#include <string>
#include <vector>

#include "PointerRecorder.h"
#include "UiTestFixture.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"

namespace Platform::Testing {
namespace {

class UiDriverTest : public UiTest {
protected:
    UiDriverTest() : m_driver(App())
    {
        m_canvas = MakeCanvas("Canvas");
        Image* image = MakeElement("PlayButton", m_canvas->Owner(), {0.0f, -300.0f}, {300.0f, 120.0f});
        m_button = image->Owner().AddComponent<Button>();
        m_button->OnClick().Add([this] { ++m_clicks; });
        TextLabel* label = MakeElement<TextLabel>("PlayLabel", image->Owner(), {0.0f, 0.0f}, {200.0f, 80.0f});
        label->SetRaycastTarget(false);
    }

    UiDriver m_driver;
    Canvas* m_canvas = nullptr;
    Button* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(UiDriverTest, PressesAnElementByNameThroughTheEventSystem)
{
    std::vector<int32_t> downFrames;
    struct FrameWatcher : Component {
        explicit FrameWatcher(std::vector<int32_t>& frames) : m_frames(frames) {}
        void OnFrame() override
        {
            if (Input::GetMouseButtonDown(0)) {
                m_frames.push_back(Time::FrameCount());
            }
        }
        std::vector<int32_t>& m_frames;
    };
    SceneObject::Create("Watcher")->AddComponent<FrameWatcher>(downFrames);
    Step();
    const int32_t before = App().FrameCount();

    EXPECT_EQ(m_driver.PressByName("PlayButton"), UiDriver::PressResult::Pressed);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(App().FrameCount(), before + 2);
    EXPECT_EQ(downFrames, (std::vector<int32_t>{before + 1}));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(ScreenPoint({0.0f, -300.0f}), 0.0f));

    EXPECT_EQ(m_driver.PressByName("PlayLabel", 3), UiDriver::PressResult::Pressed);
    EXPECT_EQ(m_clicks, 2);
    EXPECT_EQ(App().FrameCount(), before + 6);
}

TEST_F(UiDriverTest, ReportsElementsThatAreMissingCoveredOrNotTargets)
{
    EXPECT_EQ(m_driver.PressByName("Nothing"), UiDriver::PressResult::NotFound);
    m_button->Owner().SetActive(false);
    EXPECT_EQ(m_driver.PressByName("PlayButton"), UiDriver::PressResult::NotFound);
    m_button->Owner().SetActive(true);

    Canvas* popups = MakeCanvas("Popups", 10);
    Image* blocker = MakeElement("Blocker", popups->Owner(), {0.0f, 0.0f}, {1080.0f, 1920.0f});
    EXPECT_EQ(m_driver.PressByName("PlayButton"), UiDriver::PressResult::Covered);
    EXPECT_EQ(m_clicks, 0) << "the finger pressed the blocker";

    blocker->SetRaycastTarget(false);
    m_button->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(m_driver.PressByName("PlayButton"), UiDriver::PressResult::Missed);
}

TEST_F(UiDriverTest, PrefersTheElementDrawnInFrontWhenNamesRepeat)
{
    Canvas* popups = MakeCanvas("Popups", 10);
    Image* second = MakeElement("PlayButton", popups->Owner(), {0.0f, 300.0f}, {100.0f, 100.0f});
    std::vector<std::string> log;
    second->Owner().AddComponent<PointerRecorder>(log);
    EXPECT_EQ(m_driver.FindElement("PlayButton"), &second->Owner());
    EXPECT_EQ(m_driver.PressByName("PlayButton"), UiDriver::PressResult::Pressed);
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"PlayButton:down", "PlayButton:up", "PlayButton:click"}));
}

TEST_F(UiDriverTest, ScriptsQueueThePressFromInsideAFrame)
{
    struct Script : Component {
        explicit Script(UiDriver& driver) : m_driver(driver) {}
        void OnStart() override { m_result = m_driver.PressByName("PlayButton"); }
        UiDriver& m_driver;
        UiDriver::PressResult m_result = UiDriver::PressResult::NotFound;
    };
    Script* script = SceneObject::Create("Script")->AddComponent<Script>(m_driver);
    Step();
    EXPECT_EQ(script->m_result, UiDriver::PressResult::Pressed);
    EXPECT_EQ(m_clicks, 0);
    Step();
    EXPECT_EQ(m_clicks, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(App().Service<InputService>().IsPlayingScript());
}

TEST_F(UiDriverTest, DragsBetweenPointsFrameByFrame)
{
    std::vector<std::string> log;
    m_button->Owner().AddComponent<PointerRecorder>(log);
    const glm::vec2 from = ScreenPoint({-100.0f, -300.0f});
    m_driver.DragBetween(from, from + glm::vec2(120.0f, 0.0f), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"PlayButton:down", "PlayButton:begin", "PlayButton:drag",
                                             "PlayButton:drag", "PlayButton:drag", "PlayButton:drag",
                                             "PlayButton:up", "PlayButton:click", "PlayButton:end"}));
    EXPECT_EQ(m_clicks, 1);
}

}
}
