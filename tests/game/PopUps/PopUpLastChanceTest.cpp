/*
 * Checks how the rescue offers shown after a flip or an empty tank end: by a decline, a time-out,
 * a free recovery or a rewarded video. FailureRig drives a real run in the main scene, so its
 * tests see the whole chain from the truck's failure to the game-over or respawn event.
 * VideoOfferTest opens the offers directly over scripted adverts and listens only to the refill
 * and respawn events. Time scale, the showing flags and FuelSystem::s_playingAd are global, so the
 * tests check that an offer leaves them cleared and the time running once it has gone.
 */
#include "game/PopUps/PopUpLastChance.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "game/Config/GameplayConfig.h"
#include "game/PopUps/PopUpLastChanceTemplates.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/PopUps/PopUpRespawnTransition.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/monetisation/Ads/AdsRig.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

using GameManagerTest::MainSceneRig;

// The player closes the information pop-up a failed video leaves.
void CloseInformationPopUps()
{
    for (auto* info : Platform::SceneManager::FindAll<QVCore::UI::PopUpInfo>())
    {
        info->OnClosedPopUpPressed();
    }
}
using ScreenState = CompleteScreenBase::ScreenState;

// A run of stage 1 of level 0 under way, the truck held at 60 % of the path, with the real
// failure pop-ups.
class FailureRig
{
public:
    // Brings the run to the point where a flip qualifies for the offer: the display threshold is
    // 50 % of the path and the truck is placed at 60 %. Both durations are in milliseconds, and
    // they are written into the settings before the game-started event is sent.
    explicit FailureRig(std::int32_t recoverTimerMs, std::int32_t noThanksMs = 2000)
        : m_rig({.level = 0, .stage = 1}), m_driver(m_rig.App().App(), GameManagerTest::FRAME_SECONDS)
    {
        // Over the rig's stand-in, as the main scene registers it.
        PopUpLastChanceTemplates::Register();
        m_rig.LoadToStartScreen();
        // The consent question of a first start would cover the offers.
        Quorvin::GetGameSettings()->gdpr->enabled = false;
        // The setting is switched off only after the load, so a consent pop-up that opened during
        // the load is still there and has to be removed by hand.
        for (auto* consent : Platform::SceneManager::FindAll<QVGDPR::UI::PopUpGDPR>())
        {
            Platform::DestroyNow(&consent->Owner());
        }
        auto& lastChance = *MainSceneRig::GameBlock().lastChanceSettings;
        lastChance.displayAfterPercentageDistance = 50;
        lastChance.recoverTimer = recoverTimerMs;
        lastChance.timeBeforeNoThanksShown = noThanksMs;
        GameplayEvents::SendGameStartedEvent();
        m_rig.Truck().PlaceAt(0.6f);
        m_rig.Step();
    }

    MainSceneRig& Rig() { return m_rig; }
    Platform::UiDriver::PressResult Press(const char* name) { return m_driver.PressByName(name); }
    // False both for an element that is not found and for one that exists under an inactive
    // parent, so a test cannot tell the two apart by this alone.
    bool Shown(const char* name) const
    {
        const Platform::SceneObject* object = m_driver.FindElement(name);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Answers -1 when no object has the name. That lies outside the 0 to 1 range of a fill, so a
    // missing bar cannot pass for an empty one.
    static float Fill(const char* name)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(name);
        return object != nullptr ? object->GetComponent<Platform::Image>()->FillAmount() : -1.0f;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. Truncation alone would lose a
    // frame whenever the division lands just under a whole number.
    void StepSeconds(double seconds) { m_rig.Step(static_cast<int>(seconds / GameManagerTest::FRAME_SECONDS + 0.5)); }

    // Reports the flip to the run and steps one frame before looking for the pop-up. The result is
    // null when no offer has opened by then, so callers assert on it first.
    PopUpLastChance* Flip()
    {
        m_rig.Run().TruckFlipped(&m_rig.Truck().Owner());
        m_rig.Step();
        return Platform::SceneManager::FindFirst<PopUpLastChance>(false);
    }
    // Opens the refill offer straight from its template path instead of draining the tank, so
    // these tests do not depend on fuel consumption.
    PopUpOutOfFuel* RunOutOfFuel()
    {
        auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(PopUpOutOfFuel::TEMPLATE_PATH, {});
        m_rig.Step();
        return popUp;
    }
    // Counts how often an advert was asked for at this location. Giving up an offer asks for one
    // there, so 1 means declined once, 0 means never declined and 2 would mean the ending ran
    // twice.
    int Declined(const std::string& location)
    {
        const auto& asked = m_rig.AdvertLocations();
        return static_cast<int>(std::count(asked.begin(), asked.end(), location));
    }

private:
    // The driver is built from this rig's application, so the rig has to be declared first. It is
    // then also destroyed last.
    MainSceneRig m_rig;
    Platform::UiDriver m_driver;
};

TEST(PopUpLastChanceTest, TheNoThanksButtonWaitsWholeSecondsOfRealTime)
{
    // 2999 ms tells whole seconds from exact ones. Cut down to 2 s, the button is still hidden at
    // 1.9 s and shown at 2.1 s; an exact 2.999 s would keep it hidden at the second check.
    FailureRig rig(10'000, 2999);
    ASSERT_NE(rig.Flip(), nullptr);
    EXPECT_TRUE(PopUpLastChance::IsShowing());
    EXPECT_FALSE(rig.Shown(PopUpLastChance::NO_THANKS_BUTTON));
    // Real time runs on while the game is paused.
    Platform::Time::SetTimeScale(0.0f);
    rig.StepSeconds(1.9);
    EXPECT_FALSE(rig.Shown(PopUpLastChance::NO_THANKS_BUTTON));
    rig.StepSeconds(0.2);
    EXPECT_TRUE(rig.Shown(PopUpLastChance::NO_THANKS_BUTTON));
    Platform::Time::SetTimeScale(1.0f);
}

TEST(PopUpLastChanceTest, DeclinesAndTimeOutsEndInTheCrashOnce)
{
    struct Case
    {
        const char* name;
        std::int32_t recoverTimerMs;
        bool pressNoThanks;
        double waitSeconds;
    };
    // Each wait passes its deadline by 0.1 s: 2.1 s for the no-thanks button that appears after 2
    // s, 1.1 s for a 1 s offer, and 0.1 s for an offer with no time at all.
    const Case cases[] = {
        {"no thanks", 10'000, true, 2.1},
        {"time out", 1'000, false, 1.1},
        {"no time at all", 0, false, 0.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts the event counts, advert requests and results afresh, so
        // the expected 1 below belongs to this case alone.
        FailureRig rig(c.recoverTimerMs, 2000);
        PopUpLastChance* popUp = rig.Flip();
        ASSERT_NE(popUp, nullptr);
        if (c.recoverTimerMs == 0)
        {
            EXPECT_FLOAT_EQ(FailureRig::Fill(PopUpLastChance::FILL_IMAGE), 1.0f) << "a full bar, never 0 / 0";
        }
        rig.StepSeconds(c.waitSeconds);
        if (c.pressNoThanks)
        {
            ASSERT_EQ(rig.Press(PopUpLastChance::NO_THANKS_BUTTON), Platform::UiDriver::PressResult::Pressed);
            // The second press stands for a double tap. Its result is ignored because the button
            // may already refuse it; what matters is that the counts below stay at 1.
            rig.Press(PopUpLastChance::NO_THANKS_BUTTON);
        }
        // The extra second lets the ending play out and gives a repeated ending time to show up in
        // the counts.
        rig.StepSeconds(1.0);

        EXPECT_EQ(rig.Declined(PopUpLastChance::INTERSTITIAL_LOCATION), 1);
        EXPECT_EQ(rig.Rig().Events().gameOver, 1);
        ASSERT_FALSE(rig.Rig().Results().empty());
        EXPECT_EQ(rig.Rig().Results().back().state, ScreenState::LOSE);
        EXPECT_TRUE(rig.Rig().Events().respawns.empty());
        EXPECT_FALSE(PopUpLastChance::IsShowing());
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    }
}

TEST(PopUpLastChanceTest, FreeRecoveryRefuelsAndRespawnsWhereTheTruckFlipped)
{
    FailureRig rig(3'000);
    ASSERT_NE(rig.Flip(), nullptr);
    // Read before the wait, so the respawn is compared with the place of the flip and not with
    // wherever the truck is when the button is pressed.
    const float flippedAt = rig.Rig().Truck().DistanceAlongSpline();
    rig.StepSeconds(0.5);

    ASSERT_EQ(rig.Press(PopUpLastChance::FREE_RECOVER_BUTTON), Platform::UiDriver::PressResult::Pressed);
    rig.StepSeconds(1.0);

    ASSERT_EQ(rig.Rig().Events().fuelRefilled.size(), 1u);
    EXPECT_FLOAT_EQ(rig.Rig().Events().fuelRefilled[0], GameplayConfig::Instance()->fuelRewardOnRecover);
    ASSERT_EQ(rig.Rig().Events().respawns.size(), 1u);
    EXPECT_FLOAT_EQ(rig.Rig().Events().respawns[0], flippedAt);
    EXPECT_EQ(rig.Rig().Events().gameOver, 0);
    // A recovery is not a decline, so no interstitial may be asked for on this path.
    EXPECT_EQ(rig.Declined(PopUpLastChance::INTERSTITIAL_LOCATION), 0);
    EXPECT_FALSE(PopUpLastChance::IsShowing());
    EXPECT_EQ(Platform::SceneManager::FindFirst<PopUpLastChance>(false), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

// The main scene offers no rewarded video here: the press shows the information pop-up, the
// time runs again and the offer runs out as a crash.
TEST(PopUpLastChanceTest, AVideoThatCannotPlayKeepsTheOfferAndItsTimerRunsOn)
{
    FailureRig rig(3'000);
    ASSERT_NE(rig.Flip(), nullptr);
    ASSERT_EQ(rig.Press(PopUpLastChance::RECOVER_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // The advert layer waits for a video in real time (its blocker), then reports the failure.
    rig.StepSeconds(0.5);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f) << "frozen while the video is awaited";
    rig.StepSeconds(8.0);
    CloseInformationPopUps();
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(PopUpLastChance::IsShowing());
    EXPECT_TRUE(FuelSystem::s_playingAd) << "until the pop-up goes";
    EXPECT_TRUE(rig.Rig().Events().respawns.empty());
    // 2.5 s is less than the 3 s the offer stands, so it can end here only if part of its time was
    // counted before this step. A timer starting again from zero now would leave the pop-up open.
    rig.StepSeconds(2.5);
    EXPECT_EQ(rig.Rig().Events().gameOver, 1);
    EXPECT_FALSE(PopUpLastChance::IsShowing());
    EXPECT_FALSE(FuelSystem::s_playingAd);
}

TEST(PopUpLastChanceTest, TheShowingFlagClearsWhateverDestroysThePopUp)
{
    FailureRig rig(10'000);
    PopUpLastChance* popUp = rig.Flip();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(PopUpLastChance::IsShowing());
    // Destroys the object directly, with no button pressed and no time-out reached, so the flags
    // can only be cleared by the destruction itself.
    Platform::DestroyNow(&popUp->Owner());
    EXPECT_FALSE(PopUpLastChance::IsShowing());
    EXPECT_FALSE(FuelSystem::s_playingAd);
}

// The refill offer has one template path, the one the fuel system opens it by.
TEST(PopUpOutOfFuelTest, TheOfferIsRegisteredOnlyUnderTheLastChanceFuelPath)
{
    FailureRig rig(3'000);
    EXPECT_STREQ(PopUpOutOfFuel::TEMPLATE_PATH, "Prefabs/Popups/PopUpLastChanceFuel");
    // Compares the text and not the pointers, so the two constants may be defined separately as
    // long as they spell the same path.
    EXPECT_STREQ(FuelSystem::OUT_OF_FUEL_POPUP_PATH, PopUpOutOfFuel::TEMPLATE_PATH);
    EXPECT_TRUE(Platform::Resources::HasTemplate(PopUpOutOfFuel::TEMPLATE_PATH));
    EXPECT_FALSE(Platform::Resources::HasTemplate("Prefabs/Popups/PopUpOutOfFuel"));
}

// The third case presses no-thanks after the 3 s offer has already timed out at 3.1 s. The press
// may find no button, so its result is not checked; the run must still end once and ask for one
// advert.
TEST(PopUpOutOfFuelTest, GivingUpEndsTheRunOnceWhateverComesFirst)
{
    struct Case
    {
        const char* name;
        double waitSeconds;
        bool pressNoThanks;
    };
    // The offer stands 3 s; no-thanks shows after 2 s.
    const Case cases[] = {
        {"no thanks", 2.1, true},
        {"time out", 3.1, false},
        {"no thanks after the time-out", 3.1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FailureRig rig(3'000);
        ASSERT_NE(rig.RunOutOfFuel(), nullptr);
        rig.StepSeconds(c.waitSeconds);
        if (c.pressNoThanks)
        {
            rig.Press(PopUpOutOfFuel::NO_THANKS_BUTTON);
        }
        rig.StepSeconds(1.0);

        CloseInformationPopUps();
        rig.StepSeconds(0.2);
        EXPECT_EQ(rig.Declined(PopUpOutOfFuel::INTERSTITIAL_LOCATION), 1);
        EXPECT_EQ(rig.Rig().Events().gameOver, 1);
        EXPECT_FALSE(PopUpOutOfFuel::IsShowing());
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    }
}

// The transition has two halves of FADE_SECONDS each. The first callback belongs to the end of the
// first half and the second to the end of the second, with 0.05 s of slack for frame rounding. A
// time scale of 0 shows that neither half waits for game time.
TEST(PopUpRespawnTransitionTest, CoversThenRespawnsThenUncoversInUnscaledTime)
{
    FailureRig rig(3'000);
    int covered = 0;
    int finished = 0;
    auto* fade = QVCore::UI::PopUpBase::ShowPopup<PopUpRespawnTransition>(PopUpRespawnTransition::TEMPLATE_PATH, {});
    ASSERT_NE(fade, nullptr);
    fade->Config([&covered] { ++covered; }, [&finished] { ++finished; });
    Platform::Time::SetTimeScale(0.0f);
    rig.StepSeconds(PopUpRespawnTransition::FADE_SECONDS + 0.05);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(finished, 0);
    rig.StepSeconds(PopUpRespawnTransition::FADE_SECONDS + 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Platform::SceneManager::FindFirst<PopUpRespawnTransition>(false), nullptr);
    Platform::Time::SetTimeScale(1.0f);
}

}

namespace
{

// The advert tests' rig with scripted rewarded videos of VIDEO_FRAMES frames and the failure
// templates; no run loop, so only the offers' own answers are seen.
class VideoOfferTest : public ::testing::Test
{
protected:
    static constexpr int VIDEO_FRAMES = 30;

    // Registers the templates and sets the video length before the manager is created, then gives
    // it five frames before a test opens an offer.
    void SetUp() override
    {
        PopUpLastChanceTemplates::Register();
        m_rig.Sdk().SetAdDurationFrames(VIDEO_FRAMES);
        m_rig.CreateManager();
        m_rig.Step(5);
        m_connections.push_back(
            GameplayEvents::FuelRefilled.Connect([this](float amount) { refills.push_back(amount); }));
        m_connections.push_back(GameplayEvents::RespawnEvent.Connect([this](float at) { respawns.push_back(at); }));
    }

    Platform::UiDriver::PressResult Press(const char* name) { return m_rig.Driver().PressByName(name); }

    AdsTest::AdsRig m_rig;
    std::vector<float> refills;
    std::vector<float> respawns;
    // Declared after the two vectors and so destroyed before them: the handlers write into those
    // vectors through this.
    std::vector<Platform::EventConnection> m_connections;
};

TEST_F(VideoOfferTest, AFinishedRecoverVideoRefuelsAndRespawnsWhileTheOfferStandsStill)
{
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpLastChance>(PopUpLastChance::FLIP_TEMPLATE_PATH, {});
    ASSERT_NE(popUp, nullptr);
    // 123.5 is the distance expected back in the respawn event. No run is behind this offer, so
    // the value can only have come from here.
    popUp->Config(nullptr, 123.5f, 3.0f, false);
    m_rig.Step(10);
    ASSERT_EQ(Press(PopUpLastChance::RECOVER_BUTTON), Platform::UiDriver::PressResult::Pressed);
    const float timer = popUp->CurrentRecoverTimer();
    // Half of the 30 frames puts the checks in the middle of the video, when the time must be held
    // and the offer's own timer must not move.
    m_rig.Step(VIDEO_FRAMES / 2);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(FuelSystem::s_playingAd);
    EXPECT_FLOAT_EQ(popUp->CurrentRecoverTimer(), timer) << "the offer stands still while the video holds the time";

    m_rig.StepSeconds(1.5);

    EXPECT_EQ(refills, std::vector<float>{GameplayConfig::Instance()->fuelRewardOnRecover});
    EXPECT_EQ(respawns, std::vector<float>{123.5f});
    EXPECT_FALSE(PopUpLastChance::IsShowing());
    EXPECT_FALSE(FuelSystem::s_playingAd);
    EXPECT_EQ(Platform::SceneManager::FindFirst<PopUpLastChance>(false), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST_F(VideoOfferTest, AFinishedRefillVideoFillsTheTankAndClosesTheOffer)
{
    ASSERT_NE(QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(PopUpOutOfFuel::TEMPLATE_PATH, {}), nullptr);
    m_rig.Step(10);
    ASSERT_EQ(Press(PopUpOutOfFuel::REFILL_BUTTON), Platform::UiDriver::PressResult::Pressed);
    m_rig.Step(VIDEO_FRAMES / 2);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);

    m_rig.StepSeconds(1.5);

    // The refill video gives a full tank, 1.0, where the recover video gives the configured
    // fuelRewardOnRecover. It also sends no respawn.
    EXPECT_EQ(refills, std::vector<float>{1.0f});
    EXPECT_TRUE(respawns.empty());
    EXPECT_FALSE(PopUpOutOfFuel::IsShowing());
    EXPECT_FALSE(FuelSystem::s_playingAd);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST_F(VideoOfferTest, ASkippedVideoLeavesTheOfferOpenWithTimeRunning)
{
    m_rig.Sdk().SetUserChoice(Platform::AdUserChoice::CloseEarly);
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpLastChance>(PopUpLastChance::FLIP_TEMPLATE_PATH, {});
    ASSERT_NE(popUp, nullptr);
    popUp->Config(nullptr, 10.0f, 30.0f, false);
    m_rig.Step(10);
    ASSERT_EQ(Press(PopUpLastChance::RECOVER_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // The advert layer waits a while in real time for a late reward before it reports the skip.
    m_rig.StepSeconds(8.0);

    EXPECT_TRUE(refills.empty());
    EXPECT_TRUE(PopUpLastChance::IsShowing());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    // The timer counts upwards, so a larger reading half a second later shows that the offer is
    // running again after the skipped video.
    const float timer = popUp->CurrentRecoverTimer();
    m_rig.StepSeconds(0.5);
    EXPECT_GT(popUp->CurrentRecoverTimer(), timer);
}

}
