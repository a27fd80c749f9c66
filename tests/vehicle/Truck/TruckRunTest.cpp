/*
 * Plays the main scene with its real truck through TruckRunRig, in frames of 1/60 s, and judges
 * the outcome by the truck's place on the path and by the gameplay events the rig records. A test
 * typically waits for the run to start, queues a finger at the throttle point, steps, and then
 * disturbs the truck or simply watches it. Every test makes its own rig, so no run carries over
 * into the next. Limits are written as frame counts, 60 to the second, and physical results are
 * mostly given as ranges so that small tuning changes don't break them.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/UI/ScreenManager.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiDriver.h"
#include "tests/platform/physics/StateHash.h"
#include "tests/vehicle/Truck/TruckRunRig.h"
#include "vehicle/Fuel/FuelPanel.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Input/SteeringWheel.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckScreenWidgets.h"

namespace
{

using TruckTest::TruckRunRig;

constexpr double FRAME_SECONDS = TruckTest::RUN_FRAME_SECONDS;
constexpr glm::vec2 FINGER_POINT = TruckTest::THROTTLE_FINGER_POINT;

// The budget is 120 s, but the drive must take between 12 and 45 s, so both a truck that crawls
// and one that shoots ahead fail. Respawns must stay at none: reaching the end by being put back
// on the path doesn't count.
TEST(TruckRunTest, HoldingFingerZeroDrivesTheFirstStageToItsEnd)
{
    TruckRunRig rig;
    ASSERT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    ASSERT_NE(LevelManager::LevelStage(), nullptr);
    const float length = rig.Path().Length();
    EXPECT_GE(length, 300.0f);
    ASSERT_EQ(rig.countdownFinished, 1);
    rig.Hold();
    float maxDistance = 0.0f;
    int frames = 0;
    int stoppedFrames = 0;
    // The stage's pausing prompt stops the game under the held finger: the player lets go once.
    const bool completed = rig.DriveUntil(
        [&] {
            // Counts calls of the condition. DriveUntil asks before each frame and once more on
            // return, so a drive completed after 1000 steps reads 1002, which the wide limits
            // below absorb.
            ++frames;
            stoppedFrames += Platform::Time::TimeScale() <= 0.0f ? 1 : 0;
            // The maximum is kept for the failure message, which then tells how far the truck got
            // even if it was moved back later.
            maxDistance = std::max(maxDistance, rig.Truck().DistanceAlongSpline());
            return rig.stageComplete > 0;
        },
        60 * 120);
    EXPECT_TRUE(completed) << "reached " << maxDistance << " of " << length << " m";
    EXPECT_GT(stoppedFrames, 0) << "the pausing prompt stopped the game";
    // A real drive: a pleasant pace, well under the fuel of the first level.
    EXPECT_GT(frames, 60 * 12);
    EXPECT_LT(frames, 60 * 45);
    std::printf("first stage: %.1f m in %.1f s, fuel left %.1f s\n", length, frames / 60.0,
                FuelSystem::Instance()->Fuel());
    EXPECT_TRUE(rig.respawns.empty()) << rig.respawns.size() << " respawns";
    EXPECT_GT(FuelSystem::Instance()->Fuel(), 0.0f);
}

TEST(TruckRunTest, DraggingRightPutsTheTruckRightOfThePathAndBackAfterRelease)
{
    TruckRunRig rig;
    SteeringWheel::Create(nullptr);
    ASSERT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    rig.Input().QueueDown(FINGER_POINT);
    rig.Step(60 * 3);
    const float straight = rig.RightOfPath();
    EXPECT_LT(std::abs(straight), 1.5f) << "following the path";

    for (int i = 1; i <= 10; ++i)
    {
        // The drag is spread over ten frames of 20 units and ends 200 to the right of the press,
        // at x = 740.
        rig.Input().QueueMove(FINGER_POINT + glm::vec2(20.0f * static_cast<float>(i), 0.0f));
        rig.Step();
    }
    float right = 0.0f;
    for (int i = 0; i < 60 * 3; ++i)
    {
        rig.Step();
        // The largest offset within three seconds counts, since the truck need not be at its
        // farthest when the loop ends.
        right = std::max(right, rig.RightOfPath());
    }
    EXPECT_GT(right, 2.5f) << "dragged right";

    // Lifted and pressed again where it started: the wheel is back at 0.
    rig.Input().QueueUp(FINGER_POINT + glm::vec2(200.0f, 0.0f));
    // A frame between lift and press lets the release take effect before the new touch begins.
    rig.Step();
    rig.Input().QueueDown(FINGER_POINT);
    rig.Step(60 * 4);
    EXPECT_LT(std::abs(rig.RightOfPath()), 1.5f) << "back on the path";
    EXPECT_TRUE(rig.respawns.empty());
}

// The truck's pose after a fixed script of held and lifted finger.
std::vector<float> ScriptedPose()
{
    TruckRunRig rig;
    // A non-fatal check, because GoogleTest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    rig.Input().QueueDown(FINGER_POINT);
    rig.Step(150);
    rig.Input().QueueUp(FINGER_POINT);
    rig.Step(30);
    rig.Input().QueueDown(FINGER_POINT);
    rig.Step(120);
    const Platform::Transform& transform = rig.Truck().Owner().GetTransform();
    const glm::vec3 p = transform.Position();
    const glm::quat q = transform.Rotation();
    // Position, rotation with w first, then the distance along the path. The order matters: the
    // repeat test reads the distance as the last element, and the pinned hash is fed the values in
    // this sequence.
    return {p.x, p.y, p.z, q.w, q.x, q.y, q.z, rig.Truck().DistanceAlongSpline()};
}

TEST(TruckRunTest, AScriptedRunRepeatedGivesBitIdenticalPoses)
{
    const std::vector<float> first = ScriptedPose();
    const std::vector<float> second = ScriptedPose();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        // Exact equality without tolerance: any dependence on state left by the first run, on real
        // time or on unordered iteration would show here.
        EXPECT_EQ(first[i], second[i]) << i;
    }
    // Without this, two trucks that never moved would also pass as identical.
    EXPECT_GT(first.back(), 50.0f) << "it drove";
}

// The run above, pinned across processes and builds (see StateHash): a change to the truck, its
// hooks, the stage or the physics that moves the final pose shows here; the test prints the new hash.
TEST(TruckRunTest, AScriptedRunEndsAtItsPinnedPose)
{
    PhysicsTest::StateHash hash;
    for (const float value : ScriptedPose())
    {
        hash.Add(value);
    }
    constexpr uint64_t PINNED = 0xe52af7af98907cedull;
    EXPECT_EQ(hash.Value(), PINNED) << std::hex << "pose hash 0x" << hash.Value();
}

// Leaving the corridor must give exactly one respawn event, carrying the last distance at which
// the truck was still near the path. The truck itself is then placed respawnBackDist before that
// distance.
TEST(TruckRunTest, PushedOffTheCorridorItComesBackBehindTheLastGoodDistance)
{
    TruckRunRig rig;
    rig.DriveFromStart(120);
    const GameplayConfig& config = *GameplayConfig::Instance();
    const glm::vec3 position = rig.Truck().Owner().GetTransform().Position();
    // Taken before the push, as the reference for the distance the game should have remembered.
    const float good = rig.Path().NearestDistanceToWorldPoint(position);
    // Five units beyond the limit along world x. The body is moved directly, so the truck is
    // outside at once instead of drifting there and advancing along the path.
    rig.Body().SetPosition(position + glm::vec3(config.maxDistFromSpline + 5.0f, 0.0f, 0.0f));
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.respawns.empty(); }, 120));
    EXPECT_NEAR(rig.respawns[0], good, 1.0f) << "the last distance inside the inner limit";
    EXPECT_EQ(rig.recovered, 1);
    rig.Step();
    const glm::vec3 back = rig.Truck().Owner().GetTransform().Position();
    const glm::vec3 expected = rig.Path().WorldPointAtDistance(rig.respawns[0] - config.respawnBackDist);
    // Only x and z are compared here; the height is checked separately because the truck is
    // dropped in from above.
    EXPECT_LT(glm::length(glm::vec2(back.x - expected.x, back.z - expected.z)), 1.0f);
    EXPECT_GT(back.y, expected.y + config.respawnHeight - 1.0f) << "put back above the ground";
    // One more second shows that the recovered truck isn't taken for lost again.
    rig.Step(60);
    EXPECT_EQ(rig.respawns.size(), 1u) << "one recovery";
}

TEST(TruckRunTest, AgainstAWallWithTheThrottleHeldItRespawnsAfterASecondOfBurning)
{
    TruckRunRig rig;
    ASSERT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    // Six units along the path leave the truck a short run-up. The wall stands before the finger
    // goes down, so the approach is the same each time.
    const glm::vec3 ahead = rig.Path().WorldPointAtDistance(6.0f);
    Platform::SceneObject* wall = Platform::SceneObject::Create("Wall");
    wall->GetTransform().SetPosition(ahead + glm::vec3(0.0f, 2.0f, 0.0f));
    wall->AddComponent<Platform::BoxCollider>()->SetSize({40.0f, 8.0f, 1.0f});
    rig.Input().QueueDown(FINGER_POINT);
    int frames = 0;
    ASSERT_TRUE(rig.StepUntil(
        [&] {
            ++frames;
            return !rig.respawns.empty();
        },
        60 * 5));
    // The count starts with the press, so it includes the approach. The respawn has to fall
    // between one and four seconds, and the wait gives up after five.
    EXPECT_GT(frames, 60) << "more than a second of burning";
    // Drive to the wall, then the samples of the approach leave the two-second window.
    EXPECT_LT(frames, 60 * 4);
}

TEST(TruckRunTest, OnItsBackAndSlowItIsReportedAfterTheTimeOut)
{
    TruckRunRig rig;
    rig.DriveFromStart(60);
    // Lifted through the input service and not with Lift, so the rig still reports Holding as
    // true. That does no harm while only Step and StepUntil follow, but DriveFrame relies on that
    // flag.
    rig.Input().QueueUp(FINGER_POINT);
    rig.Step(60);
    const glm::vec3 position = rig.Truck().Owner().GetTransform().Position();
    // Raised by 2 to leave room for the roll. Both velocities are then zeroed so that the truck
    // counts as slow from the start and the time-out isn't delayed by leftover motion.
    rig.Body().SetPosition(position + glm::vec3(0.0f, 2.0f, 0.0f));
    rig.Body().SetRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    rig.Body().SetVelocity(glm::vec3(0.0f));
    rig.Body().SetAngularVelocity(glm::vec3(0.0f));
    const float timeOut = GameplayConfig::Instance()->truckFlippedTimeOut;
    // Stops ten frames short of the time-out: with 3 s, for example, 180 - 10 = 170 frames. The 90
    // frames allowed afterwards cover the remaining ten and some time for the truck to settle.
    rig.Step(static_cast<int>(timeOut * 60.0f) - 10);
    EXPECT_TRUE(rig.refills.empty()) << "not before the time-out";
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.refills.empty(); }, 90));
    // The first-time stage recovers a flipped truck at once, with a refill.
    EXPECT_EQ(rig.refills, std::vector<float>{GameplayConfig::Instance()->fuelRewardOnRecover});
}

TEST(TruckRunTest, ARestartDuringTheSlowDownStopsIt)
{
    TruckRunRig rig;
    rig.DriveFromStart(120);
    // Starts the slow-down. Ten frames later it must still be going on, otherwise the restart
    // would have nothing to stop and the test would prove nothing.
    rig.Truck().DisableVehicle();
    rig.Step(10);
    ASSERT_TRUE(rig.Truck().IsDecelerating());
    GameplayEvents::SendRestartGameEvent();
    rig.Step();
    EXPECT_FALSE(rig.Truck().IsDecelerating());
    // A restart puts the truck START_CLEARANCE along the path, not at distance 0 where a clamped
    // recovery lands.
    const glm::vec3 start = rig.Path().WorldPointAtDistance(QuaggerVehicle::START_CLEARANCE);
    const glm::vec3 at = rig.Truck().Owner().GetTransform().Position();
    EXPECT_LT(glm::length(glm::vec2(at.x - start.x, at.z - start.z)), 0.5f);
}

TEST(TruckRunTest, TheRefillButtonClearsThePlayingFlagWhateverTheOutcome)
{
    TruckRunRig rig;
    ASSERT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    QVUserInterface::ScreenManager* screens = QVUserInterface::ScreenManager::Instance();
    ASSERT_NE(screens->GetCurrentScreen(), nullptr);
    Platform::UiDriver driver(rig.App(), FRAME_SECONDS);
    ASSERT_EQ(driver.PressByName(FuelPanel::BUTTON_NAME), Platform::UiDriver::PressResult::Pressed);
    // StepUntil tests its condition before the first frame and again at the end, so this holds as
    // soon as the flag is clear, at whichever frame that happens.
    ASSERT_TRUE(rig.StepUntil([] { return !FuelSystem::s_playingAd; }, 600));
    // Zero or one refill is accepted, since the outcome may go either way; a second refill for a
    // single press is not.
    EXPECT_LE(rig.refills.size(), 1u);
}

// Past the first-time stage a flip is not forgiven: slow and rolled over, the truck is reported once
// the time-out has run, and the early crash ends the run without a free recovery.
TEST(TruckRunTest, RolledOverAndSlowPastTheFirstStageTheRunEndsAtTheTimeOut)
{
    TruckRunRig rig(TruckRunRig::StartAt{0, 1});
    ASSERT_FALSE(LevelManager::IsFTUEStage());
    // A fatal failure inside PressPlay returns only from that helper. The wrapper makes it end
    // this test too, instead of waiting on a run that was never started.
    ASSERT_NO_FATAL_FAILURE(rig.PressPlay());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.countdownFinished > 0; }, 600));
    rig.DriveFromStart(60);
    int flipped = 0;
    // Declared after the counter it captures by reference, so the connection is destroyed first.
    const Platform::EventConnection connection = GameplayEvents::TruckFlippedEvent.Connect([&flipped] { ++flipped; });
    rig.Input().QueueUp(FINGER_POINT);
    rig.Step(60);
    // Compared with later instead of zero, so a respawn during the drive itself wouldn't be
    // mistaken for one caused by the flip.
    const size_t respawnsBefore = rig.respawns.size();
    const Platform::Transform& transform = rig.Truck().Owner().GetTransform();
    rig.Body().SetPosition(transform.Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    // Nearly on its roof: a roll just past the flip angle rights itself as the centre of mass sinks.
    const float roll = 170.0f;
    rig.Body().SetRotation(glm::angleAxis(glm::radians(roll), glm::vec3(0.0f, 0.0f, 1.0f)));
    rig.Body().SetVelocity(glm::vec3(0.0f));
    rig.Body().SetAngularVelocity(glm::vec3(0.0f));
    const float timeOut = GameplayConfig::Instance()->truckFlippedTimeOut;
    rig.Step(static_cast<int>(timeOut * 60.0f) - 10);
    EXPECT_TRUE(GameManager::Instance()->gameplayStarted()) << "not before the time-out";
    ASSERT_TRUE(rig.StepUntil([] { return !GameManager::Instance()->gameplayStarted(); }, 90));
    EXPECT_EQ(rig.respawns.size(), respawnsBefore) << "not put back on the path";
    // Waits two more time-outs, so a recovery or flip report that came late would still be caught.
    rig.Step(static_cast<int>(timeOut * 60.0f) * 2);
    EXPECT_TRUE(rig.refills.empty()) << "no free recovery";
    EXPECT_EQ(flipped, 0) << "an early flip is a crash, not a last chance";
}

TEST(TruckRunTest, ARecoveryBehindTheStartLandsAtTheStart)
{
    TruckRunRig rig;
    rig.DriveFromStart(30);
    const GameplayConfig& config = *GameplayConfig::Instance();
    // Makes sure the case is real: with a back distance of 8, for example, the event below asks
    // for 1 - 8 = -7, which must be clamped to 0.
    ASSERT_GT(config.respawnBackDist, 1.0f);
    GameplayEvents::SendRespawnEvent(1.0f);
    // Read without a step in between, so the respawn handler has to finish within the send call.
    EXPECT_EQ(rig.Truck().DistanceAlongSpline(), 0.0f);
    const glm::vec3 at = rig.Truck().Owner().GetTransform().Position();
    const glm::vec3 start = rig.Path().WorldPointAtDistance(0.0f);
    EXPECT_LT(glm::length(glm::vec2(at.x - start.x, at.z - start.z)), 0.5f);
    EXPECT_GT(at.y, start.y + config.respawnHeight - 1.0f);
}

// Recovery normally takes the truck's up from the ground. With none to be found it must fall back
// to world up and to the path's direction, not keep the old roll.
TEST(TruckRunTest, WithNoGroundUnderItTheTruckFacesThePathUpright)
{
    TruckRunRig rig;
    rig.DriveFromStart(30);
    // Far off every terrain tile and rolled: no wheel's ray finds ground to take an up from.
    const glm::quat rolled = glm::angleAxis(glm::radians(40.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    rig.Truck().Owner().GetTransform().SetPosition(glm::vec3(50000.0f, 500.0f, 50000.0f));
    rig.Truck().Owner().GetTransform().SetRotation(rolled);
    const float distance = 20.0f;
    rig.Truck().RecoverVehicle(distance);
    const Platform::Transform& transform = rig.Truck().Owner().GetTransform();
    // A dot product of 1 means the roll is gone; the 40 degrees set above would give about 0.77.
    EXPECT_NEAR(glm::dot(transform.Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1.0e-4f);
    glm::vec3 tangent = rig.Path().WorldTangentAtDistance(distance);
    // Flattened because an upright truck's forward has no vertical part; on a sloping path the raw
    // tangent wouldn't match it.
    tangent.y = 0.0f;
    EXPECT_NEAR(glm::dot(transform.Forward(), glm::normalize(tangent)), 1.0f, 1.0e-4f);
    // RecoverVehicle takes the final distance and subtracts nothing, unlike the respawn event,
    // where respawnBackDist is taken off first.
    EXPECT_EQ(rig.Truck().DistanceAlongSpline(), distance);
}

}
