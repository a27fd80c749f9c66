/*
 * Drives touch areas with queued presses and records the events they raise through the shared
 * Input event. A press must give one DOWN and one UP, whether it ends by a normal release, by the
 * area being disabled or by a screen change. The pressed flag belongs to the class, so the state
 * of one area shows in all of them.
 */
#include "gameplay/Utils/TouchArea.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "gameplay/GameplayRig.h"
#include "platform/ui/EventSystem.h"

namespace
{

using QVGameplay::TouchArea;
using PressType = TouchArea::PressType;

class TouchAreaTest : public ::testing::Test
{
protected:
    ~TouchAreaTest() override
    {
        // The flag is shared by every touch area; no test may hand a held press to the next.
        EXPECT_FALSE(TouchArea::IsPressed());
    }

    TouchArea* MakeArea(const char* name, glm::vec2 centre)
    {
        Platform::Image* image = QVCore::UI::UITemplateKit::MakeImage(m_rig.Canvas(), name, centre, {300.0f, 300.0f});
        return image->Owner().AddComponent<TouchArea>();
    }

    GameplayTest::GameplayRig m_rig;
    std::vector<PressType> m_events;
    // Declared after m_events, so it is destroyed before the vector its handler writes to.
    Platform::EventConnection m_connection =
        TouchArea::Input.Connect([this](PressType type) { m_events.push_back(type); });
};

TEST_F(TouchAreaTest, APressThroughTheEventSystemRaisesDownThenUp)
{
    MakeArea("Area", {0.0f, 0.0f});
    m_rig.Driver().QueuePressByName("Area", 3);
    m_rig.Step(2);
    EXPECT_TRUE(TouchArea::IsPressed());
    EXPECT_EQ(m_events, (std::vector<PressType>{PressType::DOWN}));
    m_rig.Step(3);
    EXPECT_FALSE(TouchArea::IsPressed());
    EXPECT_EQ(m_events, (std::vector<PressType>{PressType::DOWN, PressType::UP}));
}

TEST_F(TouchAreaTest, AnAreaDisabledWhilePressedRaisesUpOnceAndClearsTheFlag)
{
    TouchArea* area = MakeArea("Area", {0.0f, 0.0f});
    m_rig.Driver().QueuePressByName("Area", 4);
    m_rig.Step(2);
    ASSERT_TRUE(TouchArea::IsPressed());
    // Disabling must raise UP at once, before another step. The five steps that follow run past
    // the queued release, which must not add a second UP.
    area->SetEnabled(false);
    EXPECT_FALSE(TouchArea::IsPressed());
    m_rig.Step(5);
    EXPECT_EQ(m_events, (std::vector<PressType>{PressType::DOWN, PressType::UP}));
}

TEST_F(TouchAreaTest, AnAreaOfTheNextScreenCatchesTheReleaseOfAPressTheOldScreenLost)
{
    MakeArea("OldScreenArea", {0.0f, 400.0f});
    m_rig.Driver().QueuePressByName("OldScreenArea", 4);
    m_rig.Step(2);
    ASSERT_TRUE(TouchArea::IsPressed());
    // The transition takes the event system away, so the old area never hears the release.
    TouchArea* next = MakeArea("NextScreenArea", {0.0f, -400.0f});
    next->SetWorkInScreenTransition(true);
    m_rig.App().Service<Platform::EventSystem>().SetEnabled(false);
    m_rig.Step(5);
    EXPECT_FALSE(TouchArea::IsPressed());
    EXPECT_EQ(m_events, (std::vector<PressType>{PressType::DOWN, PressType::UP}));
    // Catching the release ends the watch, so the setting lasts for one transition only.
    EXPECT_FALSE(next->WorksInScreenTransition());
}

TEST_F(TouchAreaTest, AnAreaWatchingForATransitionIgnoresReleasesWhileNothingIsHeld)
{
    TouchArea* area = MakeArea("Area", {0.0f, 0.0f});
    area->SetWorkInScreenTransition(true);
    m_rig.Driver().TapAt({100.0f, 100.0f});
    m_rig.Step(2);
    EXPECT_TRUE(m_events.empty());
    // No press was held, so the tap's release does not use up the watch and the area goes on
    // waiting.
    EXPECT_TRUE(area->WorksInScreenTransition());
}

}
