/*
 * Tests the quality panel by pressing its controls through the UI driver and reading the quality
 * settings, the screen and the label. The fixture builds a canvas with a label, two buttons and a
 * toggle, wires them to the widget and runs one frame before each test. A press thus travels from
 * the driver through the control and the widget to the engine service, and the label must show the
 * resulting level.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"
#include "vehicle/Quality/UIQualityWidget.h"

namespace
{

using Platform::UiDriver;

// Every control is 200 by 100 and the fixture centres them 300 apart, so none overlaps another and
// a press can reach only the one intended.
template<class T>
T* Element(const char* name, Platform::SceneObject& parent, glm::vec2 centre)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
    object->AddComponent<Platform::Image>();
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(*object);
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition(centre);
    return object->AddComponent<T>();
}

// The debug panel as the scene lays it out: a label and three controls on a screen canvas.
class UIQualityWidgetTest : public ::testing::Test
{
protected:
    UIQualityWidgetTest() : m_driver(m_app.App())
    {
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* label = Platform::SceneObject::Create("QualityText", canvas);
        Platform::RectangleTransform::Ensure(*label);
        m_label = label->AddComponent<Platform::TextLabel>();
        auto* increase = Element<Platform::Button>("IncreaseQuality", *canvas, {0.0f, 300.0f});
        auto* decrease = Element<Platform::Button>("DecreaseQuality", *canvas, {0.0f, 0.0f});
        auto* half = Element<Platform::Toggle>("HalfResolution", *canvas, {0.0f, -300.0f});
        // The toggle is switched off before the widget is given its controls, so the first press
        // in a test turns it on.
        half->SetIsOn(false);
        m_widget = canvas->AddComponent<UIQualityWidget>();
        m_widget->SetQualityText(Platform::Ref<Platform::TextLabel>(m_label));
        m_widget->SetControls(Platform::Ref<Platform::Button>(increase), Platform::Ref<Platform::Button>(decrease),
                              Platform::Ref<Platform::Toggle>(half));
        m_app.Step();
    }

    Platform::QualitySettings& Quality() { return m_app.App().Service<Platform::QualitySettings>(); }
    Platform::Screen& Screen() { return m_app.App().Service<Platform::Screen>(); }

    TestSupport::TestApp m_app;
    // Built from m_app, so it has to stay declared after it.
    UiDriver m_driver;
    Platform::TextLabel* m_label = nullptr;
    UIQualityWidget* m_widget = nullptr;
};

TEST_F(UIQualityWidgetTest, ButtonsStepTheLevelAndTheLabelFollows)
{
    EXPECT_EQ(m_label->GetText(), "Medium");
    ASSERT_EQ(m_driver.PressByName("IncreaseQuality"), UiDriver::PressResult::Pressed);
    EXPECT_EQ(Quality().GetQualityLevel(), 3);
    EXPECT_TRUE(Quality().LastChangeAppliedExpensiveChanges());
    EXPECT_EQ(m_label->GetText(), "High");
    // Three of the five presses bring the level from 3 to 0; the other two must leave it there and
    // not go negative or wrap round.
    for (int press = 0; press < 5; ++press)
    {
        m_driver.PressByName("DecreaseQuality");
    }
    EXPECT_EQ(Quality().GetQualityLevel(), 0);
    EXPECT_EQ(m_label->GetText(), "Very Low");
}

TEST_F(UIQualityWidgetTest, ALevelBeyondTheSixNamesShowsTheEnginesName)
{
    // Seven levels with number 5 current put the widget at the last of its own names. One press
    // moves to level 6, where the label has to come from the engine's list.
    ASSERT_TRUE(Quality().SetLevels({"A", "B", "C", "D", "E", "F", "Extreme"}, 5));
    m_driver.PressByName("IncreaseQuality");
    EXPECT_EQ(Quality().GetQualityLevel(), 6);
    EXPECT_EQ(m_label->GetText(), "Extreme");
}

TEST_F(UIQualityWidgetTest, HalfResolutionToggleHalvesTheStartResolution)
{
    ASSERT_EQ(m_driver.PressByName("HalfResolution"), UiDriver::PressResult::Pressed);
    EXPECT_EQ(Screen().Width(), 540);
    EXPECT_EQ(Screen().Height(), 960);
    EXPECT_EQ(Screen().GetFullScreenMode(), Platform::FullScreenMode::ExclusiveFullScreen);
    // Switching off returns to the full size. The half is taken from the starting resolution, not
    // the current one, so toggling does not shrink the screen further each time.
    m_driver.PressByName("HalfResolution");
    EXPECT_EQ(Screen().Width(), 1080);
    EXPECT_EQ(Screen().Height(), 1920);
}

}
