/*
 * Drives the first-time prompts through the real frame loop and checks how a pausing prompt
 * changes the time scale, the sound volume and fuel use. Each test builds a FirstTimeStage, places
 * one trigger on the path, moves the truck by a fraction of the path and reads the outcome after a
 * counted number of frames. Hold and Lift step a frame themselves, so they count towards the
 * timings. Time scale is global state, which the stage's destructor puts back for the next test.
 */
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/Screens/GameScreenTemplates.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "vehicle/Fuel/FuelSystem.h"

namespace
{

using GameManagerTest::MainSceneRig;

constexpr const char* PAUSING_PROMPT = "FTUE.ReleaseToSlowDown";
// A point of the game screen that no button covers: the finger there is only throttle.
constexpr glm::vec2 THROTTLE_POINT{540.0f, 1200.0f};
// Must agree with the rig's FRAME_SECONDS of 1/60, because the tests turn seconds into frame
// counts with it.
constexpr int FRAMES_PER_SECOND = 60;

// The first-time stage of the main scene, driven in the real frame loop with a finger on the
// screen as throttle. The stage's own prompts are taken away so that only the test's trigger runs.
class FirstTimeStage
{
public:
    // The scene has to be loaded before its pop-ups and triggers can be found and removed. EXPECT
    // is used here because gtest's fatal assertions return from the function, which a constructor
    // does not allow.
    FirstTimeStage() : m_rig({.level = 0, .stage = 0})
    {
        m_rig.LoadToStartScreen();
        Quorvin::GetGameSettings()->gdpr->enabled = false;
        for (auto* consent : Platform::SceneManager::FindAll<QVGDPR::UI::PopUpGDPR>(true))
        {
            Platform::DestroyNow(&consent->Owner());
        }
        for (auto* placed : Platform::SceneManager::FindAll<FTUETrigger>(true))
        {
            Platform::DestroyNow(placed);
        }
        // A prompt of the stage's own may have shown already.
        GameplayEvents::SendHideFTUEEvent();
        EXPECT_TRUE(m_rig.Run().gameplayStarted()) << "the first-time stage starts itself";
        EXPECT_NE(Platform::SceneManager::FindFirst<FTUESequencer>(), nullptr) << "the prompt label is on";
        // 0.1 lies before every range the tests use (they begin at 0.2), so a new trigger stays
        // quiet until the test moves the truck.
        m_rig.Truck().PlaceAt(0.1f);
        m_rig.Step();
    }

    // Lift steps a frame, in which the time scale can still change, so the reset to 1 comes after
    // it. The first test, for one, ends with the finger down and the scale at 0.
    ~FirstTimeStage()
    {
        if (m_held)
        {
            Lift();
        }
        Platform::Time::SetTimeScale(1.0f);
    }

    MainSceneRig& Rig() { return m_rig; }
    void Step(int frames = 1) { m_rig.Step(frames); }

    // The touch is only queued, so one frame is stepped for the game to read it.
    void Hold()
    {
        m_rig.App()->Service<Platform::InputService>().QueueDown(THROTTLE_POINT);
        m_held = true;
        Step();
    }
    void Lift()
    {
        m_rig.App()->Service<Platform::InputService>().QueueUp(THROTTLE_POINT);
        m_held = false;
        Step();
    }

    // showHide holds path fractions: x is where the prompt appears and y where it goes. The
    // trigger belongs to the scene object made here, so callers may ignore the returned pointer.
    FTUETrigger* PlaceTrigger(const char* key, glm::vec2 showHide, bool pause)
    {
        auto* trigger = Platform::SceneObject::Create("TestTrigger")->AddComponent<FTUETrigger>();
        trigger->Set(key, showHide, pause);
        return trigger;
    }

    static FuelSystem& Fuel() { return *FuelSystem::Instance(); }
    // A hidden prompt reads as "", so a missing label gets a text of its own and cannot pass for a
    // hidden one.
    static std::string Message()
    {
        const Platform::SceneObject* label = Platform::SceneObject::Find(GameScreenTemplates::FTUE_MESSAGE);
        const auto* text = label != nullptr ? label->GetComponent<Platform::TextLabel>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<no label>");
    }

private:
    MainSceneRig m_rig;
    bool m_held = false;
};

// Holding the throttle into a pausing prompt: the time scale falls 2 a real second to 0 and stays.
TEST(FTUESequencerSlowDownTest, HoldingThroughAPausingPromptStopsTheGameAfterHalfASecond)
{
    FirstTimeStage stage;
    stage.PlaceTrigger(PAUSING_PROMPT, {0.2f, 0.9f}, true);
    stage.Hold();
    stage.Step(5);
    ASSERT_GT(FirstTimeStage::Fuel().ContinuousConsumptionTime(), 0.0f) << "the throttle burns fuel";
    // The finger is already down when the truck enters the range. With it up, the prompt would not
    // slow the game at all.
    stage.Rig().Truck().PlaceAt(0.25f);
    stage.Step();
    EXPECT_EQ(FirstTimeStage::Message(), Quorvin::GetLocalisedText(PAUSING_PROMPT));
    // 60 * 45 / 100 - 1 is 26 frames, which with the frame that showed the prompt makes 27, or
    // 0.45 s. The scale is then about 1 - 2 * 0.45 = 0.1. The next 3 frames complete the 0.5 s.
    stage.Step(FRAMES_PER_SECOND * 45 / 100 - 1);
    EXPECT_GT(Platform::Time::TimeScale(), 0.05f) << "still slowing after 0.45 s";
    stage.Step(FRAMES_PER_SECOND * 5 / 100);
    EXPECT_NEAR(Platform::Time::TimeScale(), 0.0f, 1e-4f) << "at 0 after 0.5 s";
    EXPECT_NEAR(Platform::AudioListener::Volume(), 0.0f, 1e-4f) << "the sound fades with it";
    stage.Step(2 * FRAMES_PER_SECOND);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f) << "and stays there while the finger is down";
    EXPECT_TRUE(FirstTimeStage::Fuel().EnableFuelConsumption());
}

// Letting go at 0.4: back to full speed 0.6 s later, and a finger put down meanwhile burns nothing.
TEST(FTUESequencerSlowDownTest, ReleasingAtFourTenthsIsBackToFullSpeedInSixTenthsWithNoFuelBurnt)
{
    FirstTimeStage stage;
    stage.PlaceTrigger(PAUSING_PROMPT, {0.2f, 0.9f}, true);
    stage.Hold();
    stage.Step(5);
    stage.Rig().Truck().PlaceAt(0.25f);
    // Each frame takes 2/60 off, so 18 frames lead to 0.4. The 1e-4 absorbs float error, which
    // could otherwise cost one more frame and stop at about 0.367.
    ASSERT_TRUE(stage.Rig().StepUntil([] { return Platform::Time::TimeScale() <= 0.4f + 1e-4f; }, FRAMES_PER_SECOND));
    EXPECT_NEAR(Platform::Time::TimeScale(), 0.4f, 1e-3f);
    stage.Lift();
    const double releasedAt = Platform::Time::RealtimeSinceStartAsDouble();
    const float fuelAtRelease = FirstTimeStage::Fuel().Fuel();
    EXPECT_FALSE(FirstTimeStage::Fuel().EnableFuelConsumption()) << "off from the release on";
    stage.Step(2);
    stage.Hold();
    // With the two frames and the one in Hold, 23 frames or about 0.38 s have passed. Rising 1 a
    // real second from 0.4, the scale is near 0.8, so the finger goes down well inside the
    // recovery.
    stage.Step(20);
    EXPECT_GT(Platform::Time::TimeScale(), 0.4f);
    EXPECT_LT(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(FirstTimeStage::Fuel().ContinuousConsumptionTime(), 0.0f) << "the held finger burns nothing";
    // The finger is up again before full speed returns, so the fuel level can be compared exactly
    // with the one at the release.
    stage.Lift();
    ASSERT_TRUE(stage.Rig().StepUntil([] { return Platform::Time::TimeScale() >= 1.0f; }, FRAMES_PER_SECOND));
    // 0.6 s of real time, give or take the frame in which the sum of frame times crosses 1.
    const double elapsed = Platform::Time::RealtimeSinceStartAsDouble() - releasedAt;
    EXPECT_NEAR(elapsed, 0.6, 1.0 / FRAMES_PER_SECOND + 1e-6);
    EXPECT_FLOAT_EQ(FirstTimeStage::Fuel().Fuel(), fuelAtRelease);
    stage.Step(2);
    EXPECT_TRUE(FirstTimeStage::Fuel().EnableFuelConsumption()) << "on again once at full speed";
}

// A pausing prompt that finds the finger up only switches fuel use off and on again.
TEST(FTUESequencerSlowDownTest, APausingPromptWithTheThrottleUpLeavesTheGameRunning)
{
    FirstTimeStage stage;
    stage.PlaceTrigger(PAUSING_PROMPT, {0.2f, 0.9f}, true);
    stage.Rig().Truck().PlaceAt(0.25f);
    // Checked on each frame, since a short dip could have recovered by the end of the loop.
    for (int frame = 0; frame < 10; ++frame)
    {
        stage.Step();
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f) << "frame " << frame;
    }
    EXPECT_TRUE(FirstTimeStage::Fuel().EnableFuelConsumption());
}

TEST(FTUESequencerSlowDownTest, APromptJumpedOverShowsThenHidesTheNextFrameAndReturnsAfterARestart)
{
    FirstTimeStage stage;
    constexpr const char* PROMPT = "FTUE.TapAndHoldToAccelerate";
    const std::string shown = Quorvin::GetLocalisedText(PROMPT);
    // An empty text would look the same as a hidden prompt and make the checks below meaningless.
    ASSERT_FALSE(shown.empty());
    stage.PlaceTrigger(PROMPT, {0.2f, 0.3f}, false);
    stage.Step();
    EXPECT_EQ(FirstTimeStage::Message(), "");
    // The jump from 0.1 to 0.35 passes the whole range of 0.2 to 0.3 between two frames, so no
    // frame ever sees the truck inside it.
    stage.Rig().Truck().PlaceAt(0.35f);
    stage.Step();
    EXPECT_EQ(FirstTimeStage::Message(), shown);
    stage.Step();
    EXPECT_EQ(FirstTimeStage::Message(), "");
    stage.Step(5);
    EXPECT_EQ(FirstTimeStage::Message(), "") << "once a try";

    stage.Rig().Run().Reset();
    ASSERT_TRUE(stage.Rig().StepUntil([&] { return stage.Rig().Run().gameplayStarted(); }, 4 * FRAMES_PER_SECOND));
    // This time the truck lands inside the range, so the prompt shows in the ordinary way.
    stage.Rig().Truck().PlaceAt(0.25f);
    stage.Step();
    EXPECT_EQ(FirstTimeStage::Message(), shown) << "the prompt shows again on the next try";
}

}
