/*
 * Runs the promotion's count-downs, sound toggle and policy panel in a small test application and
 * checks what they show and which events they send. The controls raise shared display driver
 * events, and ControlEventLog turns these into a list of words that can be compared in order.
 * Where events matter, the log is made before the control is driven, since it holds just what is
 * sent after it connects. Time moves by stepping the app, with 0.02 s to a frame, so 50 frames
 * make one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UI/UITemplateKit.h"
#include "monetisation/XPromo/AdAudioController.h"
#include "monetisation/XPromo/CloseCounterController.h"
#include "monetisation/XPromo/DurationTimer.h"
#include "monetisation/XPromo/InfoButtonController.h"
#include "monetisation/XPromo/SkipCounterController.h"
#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace XPromoTest
{
namespace
{

using QVCore::UI::UITemplateKit;
using QVXPromo::Events::XPromoDisplayDriverEvents;

// Records what the promotion's controls sent, in order.
class ControlEventLog
{
public:
    ControlEventLog()
    {
        m_connections.push_back(
            XPromoDisplayDriverEvents::OnSkipButtonPressedEvent.Connect([this] { events.push_back("Skip"); }));
        m_connections.push_back(
            XPromoDisplayDriverEvents::OnExitButtonPressedEvent.Connect([this] { events.push_back("Exit"); }));
        m_connections.push_back(
            XPromoDisplayDriverEvents::OnDurationTimerEndedEvent.Connect([this] { events.push_back("Ended"); }));
        m_connections.push_back(XPromoDisplayDriverEvents::OnAudioButtonClickedEvent.Connect(
            [this](bool on) { events.push_back(on ? "SoundOn" : "SoundOff"); }));
    }

    std::vector<std::string> events;

private:
    // Declared after events and so destroyed before it: the connections go while the vector their
    // handlers write to still exists.
    std::vector<Platform::EventConnection> m_connections;
};

// A count-down as a promotion template would carry it: a ring image, a label and a hidden button
// on a 1080 x 1920 canvas.
struct CounterPanel
{
    template<class Counter>
    static CounterPanel Make(TestSupport::TestApp& app)
    {
        app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        CounterPanel panel;
        panel.ring = UITemplateKit::MakeImage(*canvas, "TimerRing", {0.0f, 0.0f}, {200.0f, 200.0f});
        panel.label = UITemplateKit::MakeLabel(*canvas, "TimerText", {0.0f, 0.0f}, {200.0f, 200.0f}, "");
        panel.button = UITemplateKit::MakeButton(*canvas, "CounterButton", {0.0f, 0.0f}, {200.0f, 200.0f}, "X", {});
        panel.button->Owner().SetActive(false);
        auto* counter = canvas->AddComponent<Counter>();
        // The counter takes the owning scene objects rather than the components, because it
        // switches whole objects at the end: the label's goes off and the button's comes on.
        counter->SetTimerObjects(&panel.ring->Owner(), &panel.label->Owner(), &panel.button->Owner());
        panel.counter = counter;
        return panel;
    }

    Platform::Image* ring = nullptr;
    Platform::TextLabel* label = nullptr;
    Platform::Button* button = nullptr;
    QVXPromo::UI::BaseTimerCount* counter = nullptr;
};

TEST(XPromoCounters, TheLabelShowsTheWholeSecondsLeftRoundedUp)
{
    struct Case
    {
        float seconds;
        const char* label;
        float fill;
    };
    TestSupport::TestApp app;
    CounterPanel panel = CounterPanel::Make<QVXPromo::UI::SkipCounterController>(app);
    app.Step();
    // The label is the whole part plus one, not a plain ceiling: 9.5 reads 10, but exactly 10.0
    // reads 11. Just below zero, -0.01 still reads 1 and the ring stops at 0. No total is set
    // here, so the fills show a default of 10 s: 4.99 / 10 = 0.499.
    for (const Case& c : {Case{9.5f, "10", 0.95f}, Case{0.2f, "1", 0.02f}, Case{10.0f, "11", 1.0f},
                          Case{4.99f, "5", 0.499f}, Case{-0.01f, "1", 0.0f}})
    {
        panel.counter->DisplayTime(c.seconds);
        EXPECT_EQ(panel.label->GetText(), c.label) << c.seconds;
        EXPECT_NEAR(panel.ring->FillAmount(), c.fill, 1e-5f) << c.seconds;
    }
}

// Each counter, run down in real time with the game paused, shows its button, whose press sends
// that counter's event.
struct CounterCase
{
    const char* name;
    bool skip;
    const char* event;
};

TEST(XPromoCounters, RunDownInRealTimeThenTheButtonSendsItsEvent)
{
    for (const CounterCase& c : {CounterCase{"Skip", true, "Skip"}, CounterCase{"Close", false, "Exit"}})
    {
        TestSupport::TestApp app;
        ControlEventLog log;
        CounterPanel panel = c.skip ? CounterPanel::Make<QVXPromo::UI::SkipCounterController>(app)
                                    : CounterPanel::Make<QVXPromo::UI::CloseCounterController>(app);
        Platform::UiDriver driver(app.App(), TestSupport::TestApp::FRAME_SECONDS);
        app.Step();
        // With the time scale at 0, scaled time stands still; the count below moves all the same,
        // which shows that it runs on real time.
        Platform::Time::SetTimeScale(0.0f);
        panel.counter->SetTotalTime(2);
        panel.counter->StartTimer();
        app.Step(25);  // 0.5 s
        // 1.5 s of 2 are left: the whole part 1 plus one reads 2, and the ring is at 1.5 / 2 =
        // 0.75.
        EXPECT_EQ(panel.label->GetText(), "2") << c.name;
        EXPECT_NEAR(panel.ring->FillAmount(), 0.75f, 1e-4f) << c.name;

        // Paused: the count holds.
        panel.counter->EnableTimer(false);
        app.Step(50);
        EXPECT_NEAR(panel.counter->TimeRemaining(), 1.5f, 1e-4f) << c.name;
        panel.counter->EnableTimer(true);

        app.Step(70);  // 1.4 s: 0.1 s left
        EXPECT_TRUE(panel.counter->IsRunning()) << c.name;
        EXPECT_EQ(panel.label->GetText(), "1") << c.name;
        EXPECT_FALSE(panel.button->Owner().IsActiveSelf()) << c.name;
        // 0.2 s more passes the 0.1 s left. The overshoot is cut off, hence the exact comparison
        // with 0 below.
        app.Step(10);
        EXPECT_FALSE(panel.counter->IsRunning()) << c.name;
        EXPECT_EQ(panel.counter->TimeRemaining(), 0.0f) << c.name;
        EXPECT_FALSE(panel.label->Owner().IsActiveSelf()) << c.name;
        EXPECT_TRUE(panel.button->Owner().IsActiveSelf()) << c.name;
        // Running out just swaps the label for the button; the event waits for the press.
        EXPECT_TRUE(log.events.empty()) << c.name;

        EXPECT_EQ(driver.PressByName("CounterButton"), Platform::UiDriver::PressResult::Pressed) << c.name;
        app.Step(3);
        EXPECT_EQ(log.events, std::vector<std::string>{c.event}) << c.name;
        // The scale is set through a static call, so it is put back before the next case starts.
        Platform::Time::SetTimeScale(1.0f);
    }
}

TEST(XPromoDurationTimer, FiresOnceWhenItRunsOutAndAtOnceFromZero)
{
    TestSupport::TestApp app;
    ControlEventLog log;
    auto* timer = Platform::SceneObject::Create("DurationCounter")->AddComponent<QVXPromo::UI::DurationTimer>();
    app.Step();
    timer->SetTotalTime(1);
    timer->StartTimer();
    app.Step(45);  // 0.9 s
    EXPECT_TRUE(log.events.empty());
    app.Step(10);
    EXPECT_EQ(log.events, std::vector<std::string>{"Ended"});
    EXPECT_FALSE(timer->IsRunning());
    // Two more seconds bring no second event: a timer that has run out stays stopped until
    // StartTimer is called again.
    app.Step(100);
    EXPECT_EQ(log.events.size(), 1u);

    timer->SetTotalTime(0);
    timer->StartTimer();
    // No frame has been stepped since StartTimer, so a zero total sends its event inside that
    // call.
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_FALSE(timer->IsRunning());
    app.Step(10);
    EXPECT_EQ(log.events.size(), 2u);
}

TEST(XPromoControls, TheSoundToggleShowsItsStateAndReportsIt)
{
    TestSupport::TestApp app;
    ControlEventLog log;
    Platform::SceneObject* root = Platform::SceneObject::Create("Audio");
    Platform::SceneObject* on = Platform::SceneObject::Create("SoundOn", root);
    Platform::SceneObject* off = Platform::SceneObject::Create("SoundOff", root);
    off->SetActive(false);
    auto* audio = root->AddComponent<QVXPromo::UI::AdAudioController>();
    audio->SetIcons(on, off);
    EXPECT_TRUE(audio->IsAudioEnabled());

    audio->ToggleAudio();
    EXPECT_FALSE(audio->IsAudioEnabled());
    EXPECT_FALSE(on->IsActiveSelf());
    EXPECT_TRUE(off->IsActiveSelf());
    audio->ToggleAudio();
    EXPECT_TRUE(on->IsActiveSelf());
    EXPECT_FALSE(off->IsActiveSelf());
    // The event carries the state after the toggle, so the first press reports off.
    EXPECT_EQ(log.events, (std::vector<std::string>{"SoundOff", "SoundOn"}));
}

TEST(XPromoControls, TheInfoButtonTogglesThePolicyPanel)
{
    TestSupport::TestApp app;
    Platform::SceneObject* root = Platform::SceneObject::Create("Info");
    Platform::SceneObject* policy = Platform::SceneObject::Create("Policy", root);
    policy->SetActive(false);
    auto* button = Platform::SceneObject::Create("PolicyLink", policy)->AddComponent<Platform::Button>();
    auto* info = root->AddComponent<QVXPromo::UI::InfoButtonController>();
    // The link sits inside the policy panel, so it is hidden along with it; GetPolicyClickButton
    // hands it back even while the panel is inactive.
    info->SetPolicy(policy, button);
    EXPECT_EQ(info->GetPolicyClickButton(), button);

    info->OpenPolicy();
    EXPECT_TRUE(policy->IsActiveSelf());
    // OpenPolicy is a toggle despite its name: a second call closes the panel, and IsPolicyEnabled
    // follows.
    info->OpenPolicy();
    EXPECT_FALSE(policy->IsActiveSelf());
    EXPECT_FALSE(info->IsPolicyEnabled());
}

}
}
