/*
 * Checks that a press on a UI control gives a haptic pulse without the test calling the manager's
 * trigger. The fixture lays out three elements on a canvas, initialises a manager and steps one
 * frame; the tests then press elements by name through a UI driver and read the pulse total from
 * the haptic feedback service.
 */
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "core/Haptics/HapticsManager.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace
{

using QVHaptics::Haptics::HapticsManager;

// A screen with one canvas holding a plain button, a button tagged to give no pulse and an image
// that is no control, and a haptics manager on a device that supports pulses.
class HapticsSelectionPulseTest : public ::testing::Test
{
protected:
    // The driver is built from the app, so m_app has to stay declared before m_driver.
    HapticsSelectionPulseTest() : m_driver(m_app.App())
    {
        m_app->Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        // The centres lie 400 units apart and each element is 120 high, so the elements never
        // overlap: this one spans 340 to 460, the next -60 to 60.
        MakeElement("Play", *canvas, {0.0f, 400.0f})->AddComponent<Platform::Button>();
        Platform::SceneObject* quiet = MakeElement("Quiet", *canvas, {0.0f, 0.0f});
        quiet->AddComponent<Platform::Button>();
        // The tag sits on the object that carries the button and is the only thing besides name
        // and place that sets it apart from "Play".
        quiet->SetTag(std::string(HapticsManager::DONT_TRIGGER_HAPTIC_TAG));
        MakeElement("Picture", *canvas, {0.0f, -400.0f});

        Platform::SceneObject* haptics = Platform::SceneObject::Create(std::string(HapticsManager::OBJECT_NAME));
        m_manager = haptics->AddComponent<HapticsManager>();
        m_manager->Initialise();
        m_app.Step();
    }

    // Makes a child with an image and a 300 by 120 rectangle but no button. Callers add the button
    // themselves, which is what makes an element a control here.
    static Platform::SceneObject* MakeElement(const std::string& name, Platform::SceneObject& parent, glm::vec2 centre)
    {
        Platform::SceneObject* object = Platform::SceneObject::Create(name, &parent);
        object->AddComponent<Platform::Image>();
        Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(*object);
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition(centre);
        return object;
    }

    std::size_t Pulses() { return m_app->Service<Platform::HapticFeedback>().Pulses().size(); }

    TestSupport::TestApp m_app;
    Platform::UiDriver m_driver;
    HapticsManager* m_manager = nullptr;
};

TEST_F(HapticsSelectionPulseTest, TappingAControlGivesOneSelectionPulse)
{
    // The press result is asserted first, so a wrong pulse count cannot be blamed on a press that
    // failed.
    ASSERT_EQ(m_driver.PressByName("Play", 3), Platform::UiDriver::PressResult::Pressed);
    EXPECT_EQ(Pulses(), 1u);
}

TEST_F(HapticsSelectionPulseTest, ATaggedControlOrANonControlGivesNoPulse)
{
    // Both presses must report success; otherwise a press that missed would also leave the total
    // at zero and the test would prove nothing. The single count at the end covers both elements.
    ASSERT_EQ(m_driver.PressByName("Picture"), Platform::UiDriver::PressResult::Pressed);
    ASSERT_EQ(m_driver.PressByName("Quiet"), Platform::UiDriver::PressResult::Pressed);
    EXPECT_EQ(Pulses(), 0u);
}

}
