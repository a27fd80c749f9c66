#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/input/InputService.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform::Testing {
namespace {

class ToggleTest : public UiTest {
protected:
    ToggleTest() { m_canvas = MakeCanvas("Canvas"); }

    // A toggle with a background image (its touch area) and a mark image.
    Toggle* MakeToggle(const std::string& name, glm::vec2 centre)
    {
        Image* background = MakeElement(name, m_canvas->Owner(), centre, {100.0f, 100.0f});
        Toggle* toggle = background->Owner().AddComponent<Toggle>();
        Image* mark = MakeElement(name + "Mark", background->Owner(), {0.0f, 0.0f}, {50.0f, 50.0f});
        mark->SetRaycastTarget(false);
        toggle->SetMark(mark);
        toggle->SetTargetGraphic(background);
        toggle->OnValueChanged().Add([this, name](bool on) { m_changes.push_back(name + (on ? ":on" : ":off")); });
        return toggle;
    }

    void Tap(glm::vec2 canvasPoint)
    {
        InputService& input = App().Service<InputService>();
        input.QueueDown(ScreenPoint(canvasPoint));
        Step();
        input.QueueUp(ScreenPoint(canvasPoint));
        Step();
    }

    Canvas* m_canvas = nullptr;
    std::vector<std::string> m_changes;
};

TEST_F(ToggleTest, ClickFlipsTheValueAndTheMark)
{
    Toggle* toggle = MakeToggle("Sound", {0.0f, 0.0f});
    Graphic* mark = toggle->Mark();
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->RendererAlpha(), 1.0f);

    Tap({0.0f, 0.0f});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(mark->RendererAlpha(), 0.0f);
    Step();
    EXPECT_EQ(mark->Mesh().vertices.at(0).colour.a, 0.0f);
    Tap({0.0f, 0.0f});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(m_changes, (std::vector<std::string>{"Sound:off", "Sound:on"}));

    toggle->SetInteractable(false);
    Tap({0.0f, 0.0f});
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(m_changes.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneToggleOn)
{
    ToggleGroup* group = m_canvas->Owner().AddComponent<ToggleGroup>();
    Toggle* small = MakeToggle("Small", {-200.0f, 0.0f});
    Toggle* big = MakeToggle("Big", {200.0f, 0.0f});
    small->SetGroup(group);
    big->SetIsOnWithoutNotify(false);
    big->SetGroup(group);
    m_changes.clear();

    Tap({200.0f, 0.0f});
    EXPECT_TRUE(big->IsOn());
    EXPECT_FALSE(small->IsOn());
    EXPECT_EQ(m_changes, (std::vector<std::string>{"Small:off", "Big:on"}));

    Tap({200.0f, 0.0f});
    EXPECT_TRUE(big->IsOn()) << "the last toggle on stays on";
    EXPECT_EQ(m_changes.size(), 2u) << "no change, no event";

    group->SetAllowSwitchOff(true);
    Tap({200.0f, 0.0f});
    EXPECT_FALSE(big->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    small->SetIsOn(true);
    big->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{big}));
    group->SetAllowSwitchOff(false);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupStartsWithItsFirstToggleOnWhenNoneIs)
{
    ToggleGroup* group = m_canvas->Owner().AddComponent<ToggleGroup>();
    Toggle* first = MakeToggle("First", {-200.0f, 0.0f});
    Toggle* second = MakeToggle("Second", {200.0f, 0.0f});
    first->SetIsOnWithoutNotify(false);
    second->SetIsOnWithoutNotify(false);
    first->SetGroup(group);
    second->SetGroup(group);
    Step();
    EXPECT_TRUE(first->IsOn());
    EXPECT_FALSE(second->IsOn());
}

TEST_F(ToggleTest, DestroyedMarkLeavesAnEmptyHandle)
{
    Toggle* toggle = MakeToggle("Haptics", {0.0f, 0.0f});
    ASSERT_NE(toggle->Mark(), nullptr);
    Destroy(&toggle->Mark()->Owner());
    Step();
    EXPECT_EQ(toggle->Mark(), nullptr);
    toggle->SetIsOn(false);
    EXPECT_FALSE(toggle->IsOn());
}

}
}
