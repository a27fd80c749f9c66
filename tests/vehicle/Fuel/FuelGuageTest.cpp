/*
 * Feeds a fuel gauge a series of fill values and compares the full list of animations it has
 * played, so an extra or repeated animation fails as surely as a missing one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"
#include "vehicle/Fuel/FuelGuage.h"

namespace
{

TEST(FuelGuageTest, TheLowFuelIntroPlaysOncePerDownwardCrossing)
{
    TestSupport::TestApp app;
    Platform::SceneObject* root = Platform::SceneObject::Create("Screen");
    Platform::Image* image = QVCore::UI::UITemplateKit::MakeImage(*root, "FuelGauge", {0.0f, 0.0f}, {100.0f, 20.0f});
    image->SetFillAmount(1.0f);
    auto* gauge = image->Owner().AddComponent<FuelGuage>();
    gauge->m_guage = image;
    const std::string intro = FuelGuage::LOW_FUEL_REFILL_ANIMATION;
    // Not the same as FUEL_IDLE_ANIMATION, which appears in the last list.
    const std::string idle = FuelGuage::LOW_FUEL_WARNING_ANIMATION;

    // The fill passes half once; going on to 0.3 must not start the intro again.
    for (float fill : {0.9f, 0.6f, 0.5f, 0.45f, 0.3f})
    {
        gauge->UpdateFill(fill);
    }
    EXPECT_EQ(gauge->Played(), std::vector<std::string>{intro});
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
    // Two lower values, yet the warning is added only once.
    gauge->UpdateFill(0.2f);
    gauge->UpdateFill(0.1f);
    EXPECT_EQ(gauge->Played(), (std::vector<std::string>{intro, idle}));

    // A refill above half and a new drop play the intro again; one that stays below does not.
    GameplayEvents::SendFuelRefilledEvent(0.5f);
    gauge->UpdateFill(0.8f);
    // This drop from 0.8 passes half again and gives the second intro; 0.45 and 0.42 stay below
    // it.
    gauge->UpdateFill(0.4f);
    gauge->UpdateFill(0.45f);
    gauge->UpdateFill(0.42f);
    EXPECT_EQ(gauge->Played(), (std::vector<std::string>{intro, idle, FuelGuage::FUEL_IDLE_ANIMATION, intro}));
}

}
