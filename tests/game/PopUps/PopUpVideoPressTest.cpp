#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "game/Flow/GameplayEvents.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpLastChanceTemplates.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/UiDriver.h"
#include "tests/monetisation/Ads/AdsRig.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

constexpr int VIDEO_FRAMES = 30;

// A finger that lands on the rescue button again while its video plays (the video has not taken
// the screen on this device, or the player taps twice) must not ask for a second video: the
// stand-in has only the one loaded, the second request fails and takes the first one's answer,
// so the video watched rescues nothing and the offer comes back for another video.
struct RescueCase
{
    const char* name;
    const char* button;
    std::function<QVCore::UI::PopUpBase*()> show;
};

TEST(PopUpVideoPressTest, PressingTheRescueAgainWhileItsVideoPlaysShowsOneVideoAndRescuesOnce)
{
    const std::vector<RescueCase> cases{
        {"out of fuel", PopUpOutOfFuel::REFILL_BUTTON,
         [] { return QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(PopUpOutOfFuel::TEMPLATE_PATH, {}); }},
        {"last chance", PopUpLastChance::RECOVER_BUTTON,
         [] {
             auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpLastChance>(PopUpLastChance::FLIP_TEMPLATE_PATH, {});
             if (popUp != nullptr)
             {
                 popUp->Config(nullptr, 40.0f, 30.0f, false);
             }
             return popUp;
         }},
    };
    for (const RescueCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdsTest::AdsRig rig;
        PopUpLastChanceTemplates::Register();
        rig.Sdk().SetAdDurationFrames(VIDEO_FRAMES);
        rig.CreateManager();
        rig.Step(5);
        std::vector<float> refills;
        const Platform::EventConnection refilled =
            GameplayEvents::FuelRefilled.Connect([&refills](float amount) { refills.push_back(amount); });
        ASSERT_NE(c.show(), nullptr);
        rig.Step(10);
        const int failuresBefore = rig.Sdk().FailureCount();

        ASSERT_EQ(rig.Driver().PressByName(c.button), Platform::UiDriver::PressResult::Pressed);
        rig.Step(VIDEO_FRAMES / 3);
        ASSERT_EQ(rig.Driver().PressByName(c.button), Platform::UiDriver::PressResult::Pressed)
            << "the offer is still up while its video plays";
        rig.StepSeconds(1.5);

        EXPECT_EQ(rig.Sdk().ShowCount(), 1);
        EXPECT_EQ(rig.Sdk().FailureCount(), failuresBefore) << "no second video asked for";
        EXPECT_EQ(Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false), nullptr) << "no 'no video' notice";
        EXPECT_EQ(refills.size(), 1u) << "one rescue, with its own share of a tank";
        EXPECT_FALSE(PopUpOutOfFuel::IsShowing());
        EXPECT_FALSE(PopUpLastChance::IsShowing());
        EXPECT_FALSE(FuelSystem::s_playingAd);
    }
}

}
