/*
 * Checks how a truck settles, grips, drags, steers, flips, sinks, spins and gets stuck, by
 * comparing its state with expected values. Tests that need a truck build a TruckRig, add ground
 * where wheels must stand, add the truck and step the simulation; the others call static helpers
 * or a detector directly with made-up input. One physics step lasts 0.02 s, so the number of steps
 * decides which phase a truck is in: dropping, held until the countdown event, on fallback
 * friction or on the friction table. Expected values mostly sit in small case tables next to the
 * loop that runs them.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WaterSurface.h"
#include "platform/vehiclephysics/ColliderSurfacePreset.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"
#include "tests/vehicle/Truck/TruckRig.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Truck/FrictionManager.h"
#include "vehicle/Truck/GameVehicleHooks.h"
#include "vehicle/Truck/VehiclePresets.h"

namespace TruckTest
{
namespace
{

// Starts 1.5 m above the ground plane at y = 0, so the truck first has to drop and settle before
// its wheels carry it.
constexpr glm::vec3 START{0.0f, 1.5f, 0.0f};

TEST(TruckSettleTest, FreezesOnlyWhenEveryWheelRayHitsTerrain)
{
    struct Case
    {
        const char* name;
        glm::vec3 groundCorner;
        bool freezes;
    };
    // The rear wheels stand at z = -1.45: ground from z = 0 leaves them over a hole.
    for (const Case& c :
         {Case{"whole ground", {-200.0f, 0.0f, -200.0f}, true}, Case{"rear over a hole", {-200.0f, 0.0f, 0.0f}, false}})
    {
        // A new rig for each row, so neither the ground nor the frozen truck of the first row
        // carries over into the second.
        TruckRig rig;
        rig.AddGround(c.groundCorner);
        QuaggerVehicle* truck = rig.AddTruck(START);
        ASSERT_NE(truck, nullptr);
        // 90 steps of 0.02 s give 1.8 s, in which the truck drops from START and either freezes or
        // is refused.
        rig.Step(90);
        EXPECT_EQ(truck->IsFrozen(), c.freezes) << c.name;
        // Being held shows in three places at once: a kinematic body, a full handbrake and a
        // resting height near 0. The row over the hole has no such state to check.
        if (c.freezes)
        {
            EXPECT_TRUE(truck->m_rb->IsKinematic()) << c.name;
            EXPECT_EQ(truck->inputProvider()->Handbrake(), 1.0f) << c.name;
            EXPECT_NEAR(truck->Owner().GetTransform().Position().y, 0.0f, 0.3f) << c.name;
        }
    }
}

TEST(TruckFrictionTest, WheelsUseTheFallbackForThreeSecondsThenTheTableWithoutAPresetChange)
{
    TruckRig rig;
    rig.AddGround({-200.0f, 0.0f, -200.0f});
    QuaggerVehicle* truck = rig.AddTruck(START);
    rig.Step(30);
    // Released at once: a held (kinematic) truck steps no tyres.
    GameplayEvents::SendCountdownFinishedEvent();
    // The 30 steps before the release count as well: 100 * 0.02 s = 2 s, still inside the three
    // seconds of fallback friction.
    rig.Step(70);  // 2 s
    const float fallbackPeak = VehiclePresets::FallbackFrictionPreset()->Peak();
    std::vector<const Platform::FrictionPreset*> presets;
    for (const auto& wheel : truck->m_wheelControllers)
    {
        ASSERT_TRUE(wheel->ActiveFrictionData().HasCurve());
        EXPECT_FLOAT_EQ(wheel->ActiveFrictionData().peakCoefficient, fallbackPeak);
        // Raw pointers are kept so that the second round can compare identity: a different preset
        // with equal contents would still fail.
        presets.push_back(wheel->ActiveFrictionPreset().get());
        EXPECT_EQ(wheel->ActiveFrictionPreset()->name, "Grippy");
    }
    // Now 175 steps have run, 3.5 s, so the switch to the table falls between the two rounds of
    // checks.
    rig.Step(75);  // 3.5 s
    for (size_t i = 0; i < truck->m_wheelControllers.size(); ++i)
    {
        const Platform::WheelController& wheel = *truck->m_wheelControllers[i];
        EXPECT_EQ(wheel.ActiveFrictionPreset().get(), presets[i]) << "the preset did not change";
        // The wheel keeps its preset object while the friction data in force moves from the
        // fallback peak to a peak of 1.
        EXPECT_FLOAT_EQ(wheel.ActiveFrictionData().peakCoefficient, 1.0f);
    }
}

// Full throttle straight ahead, in place of the finger (no run loop here).
class FullThrottle final : public Platform::VehicleInputProvider
{
public:
    // Overrides the throttle alone; the other inputs keep what the base class answers.
    float Throttle() override { return 1.0f; }
};

// Metres a truck covers in 4 s at full throttle from a standstill on ground of one surface preset,
// released once the friction table exists.
float DistanceOnSurface(const char* surfaceName)
{
    TruckRig rig;
    // Registered before the load below, which looks the surface up by its path under
    // SURFACE_FOLDER and runs before a truck exists.
    VehiclePresets::Register();
    auto surface = Platform::Resources::LoadAsset<Platform::SurfacePreset>(std::string(VehiclePresets::SURFACE_FOLDER) +
                                                                           surfaceName);
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
    // cannot be used in a function returning float.
    EXPECT_TRUE(surface) << surfaceName;
    rig.AddGround({-200.0f, 0.0f, -200.0f})->AddComponent<Platform::ColliderSurfacePreset>(surface);
    QuaggerVehicle* truck = rig.AddTruck(START);
    // 200 steps are 4 s, beyond the three seconds of fallback friction, so the whole measured run
    // uses the friction table.
    rig.Step(200);  // settled and held past the table's build
    GameplayEvents::SendCountdownFinishedEvent();
    auto* throttle = truck->Owner().AddComponent<FullThrottle>();
    truck->m_vehicleController->InputHandler().SetProvider(throttle);
    // Taken after the drop and the hold, so that only movement under throttle counts.
    const glm::vec3 start = truck->m_vehicleController->Position();
    rig.Step(200);
    // This is the straight-line displacement, not the length of the path; a truck that curves
    // scores less than it drove.
    return glm::length(truck->m_vehicleController->Position() - start);
}

TEST(TruckFrictionTest, ASlipperySurfaceCoversUnderFourFifthsOfTheGrippyDistance)
{
    const float grippy = DistanceOnSurface("Grippy");
    const float slippery = DistanceOnSurface("Slippery");
    // Makes sure the grippy truck really drove before the ratio is judged. At exactly 20 m the
    // slippery one would have to stay under 16 m.
    EXPECT_GT(grippy, 20.0f);
    EXPECT_LT(slippery, 0.8f * grippy) << slippery << " m against " << grippy << " m";
}

TEST(TruckHookTest, CreatedHookTakesTheCentreOfMassHeightFromTheTuning)
{
    TruckRig rig;
    rig.AddGround({-200.0f, 0.0f, -200.0f});
    QuaggerVehicle* truck = rig.AddTruck(START);
    // A single step is enough for the hook to have set the centre of mass.
    rig.Step();
    const glm::vec3 center = truck->m_vehicleController->CenterOfMass();
    EXPECT_FLOAT_EQ(center.y, GameplayConfig::Instance()->GetVehicleCenterOfMassHeight());
    EXPECT_FLOAT_EQ(center.x, 0.0f);
    EXPECT_FLOAT_EQ(center.z, 0.0f);
}

TEST(TruckHookTest, DragOpposesTheMotionFromOneMetrePerSecond)
{
    TruckRig rig;
    // No ground in this rig and a start 50 m up, so no wheel contact disturbs the body.
    QuaggerVehicle* truck = rig.AddTruck({0.0f, 50.0f, 0.0f});
    rig.Step();
    Platform::VehicleController& vehicle = *truck->m_vehicleController;
    Platform::RigidBody& body = *truck->m_rb;
    // With an air resistance of 2 the expected drag is simply speed squared times frontal: 5 m/s
    // gives 25 * frontal, against the direction of travel.
    vehicle.SetAirResistance(2.0f);
    auto& aero = vehicle.Aerodynamics();
    aero.Definition().simulateDownforce = false;
    const float frontal =
        Platform::VehicleAerodynamics::FrontalArea(vehicle.Dimensions()) * aero.Definition().frontalDragCoefficient;
    struct Case
    {
        glm::vec3 velocity;
        float longitudinal;
    };
    // 0.99 m/s lies just below the threshold and gives no drag. Reversing at 5 m/s flips the sign.
    // The last row moves straight up at 3 m/s, which is neither longitudinal nor lateral, so both
    // forces are 0.
    for (const Case& c : {Case{{0.0f, 0.0f, 0.99f}, 0.0f}, Case{{0.0f, 0.0f, 5.0f}, -25.0f * frontal},
                          Case{{0.0f, 0.0f, -5.0f}, 25.0f * frontal}, Case{{0.0f, 3.0f, 0.0f}, 0.0f}})
    {
        // glm::quat takes w first, so this is the identity: the truck faces along world z and a
        // velocity in z is purely longitudinal.
        body.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body.SetVelocity(c.velocity);
        // Leaves non-zero forces behind, so an expected 0 passes only if the step itself writes it
        // and does not merely return early.
        aero.RecordDragForces(123.0f, 456.0f);
        const Platform::VehicleAerodynamics::StepContext context(vehicle, aero, *body.SimulationBody(), 0.02f);
        GameVehicleHooks::AerodynamicsStep(context);
        EXPECT_NEAR(aero.LongitudinalDragForce(), c.longitudinal, 1.0e-3f) << c.velocity.z;
        EXPECT_NEAR(aero.LateralDragForce(), 0.0f, 1.0e-3f) << c.velocity.z;
    }
}

TEST(TruckHookTest, FlipTimerRunsOnlySlowAndTiltedAndRestartsAfterEachReport)
{
    TruckRig rig;
    rig.AddGround({-200.0f, 0.0f, -200.0f});
    QuaggerVehicle* truck = rig.AddTruck(START);
    rig.Step(60);
    Platform::VehicleController& vehicle = *truck->m_vehicleController;
    const GameplayConfig& config = *GameplayConfig::Instance();
    auto& module = vehicle.FlipOver();
    // The timer lives in this state and not in the hook, so the same object has to be passed to
    // each call for time to add up.
    GameVehicleHooks::FlipState state;
    const float dt = 0.1f;
    const Platform::VehicleFlipOver::FrameContext context(vehicle, module, dt);

    // The tilt is set by hand while the truck itself stands level, 10 degrees over the limit and
    // slow enough to count as flipped.
    module.SetTiltDegrees(config.minAngleForFlippedOver + 10.0f);
    GameVehicleHooks::FlipOverStep(context, state);
    EXPECT_FLOAT_EQ(state.m_flipTimer, dt);
    // While tilted, the body's centre of mass is lowered in proportion to the tilt, whereas the
    // controller keeps the configured centre as the reference.
    const float pulled = config.GetPullDownStrength() * module.TiltDegrees();
    EXPECT_NEAR(truck->m_rb->CenterOfMass().y, vehicle.CenterOfMass().y - pulled, 1.0e-5f);

    // One degree under the limit clears the timer at once; flipped time does not survive a moment
    // of being upright.
    module.SetTiltDegrees(config.minAngleForFlippedOver - 1.0f);
    GameVehicleHooks::FlipOverStep(context, state);
    EXPECT_EQ(state.m_flipTimer, 0.0f) << "upright enough";

    module.SetTiltDegrees(170.0f);
    int steps = 0;
    // Stops less than one dt short of the timeout, so the next call is the one that reports. The
    // limit of 100 steps, 10 s of tilt, ends the loop if the timer does not advance.
    while (state.m_flipTimer <= config.truckFlippedTimeOut - dt && steps < 100)
    {
        GameVehicleHooks::FlipOverStep(context, state);
        ++steps;
    }
    GameVehicleHooks::FlipOverStep(context, state);
    EXPECT_EQ(state.m_flipTimer, 0.0f) << "reported and restarted";
    EXPECT_EQ(truck->m_rb->CenterOfMass(), vehicle.CenterOfMass()) << "the configured centre back on the body";

    // A held body is kinematic, so it has to be made dynamic and unfrozen before a velocity can
    // take effect.
    truck->m_rb->SetKinematic(false);
    truck->Unfreeze();
    // The tilt is still 170 degrees, so speed alone keeps the timer at 0. Exactly MIN_VEL_FOR_FLIP
    // already counts as moving: the comparison is strict.
    truck->m_rb->SetVelocity({0.0f, 0.0f, GameVehicleHooks::MIN_VEL_FOR_FLIP});
    GameVehicleHooks::FlipOverStep(context, state);
    EXPECT_EQ(state.m_flipTimer, 0.0f) << "sliding at the limit is never a flip";
}

TEST(TruckMudTest, DragValueTakesTheWaterMultiplierOnlyWithTwoWheelsUnderWater)
{
    TruckRig rig;
    rig.AddGround({-200.0f, 0.0f, -200.0f});
    QuaggerVehicle* truck = rig.AddTruck(START);
    rig.Step(30);
    // Two clearly different multipliers, so the resulting drag shows which of them was picked.
    truck->m_resistanceMultiplierInMud = 1000.0f;
    truck->m_resistanceMultiplierInWater = 3000.0f;
    Platform::SceneObject* water = Platform::SceneObject::Create("Water");
    water->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Platform::BoxCollider* trigger = water->AddComponent<Platform::BoxCollider>();
    trigger->SetTrigger(true);
    water->AddComponent<Platform::WaterSurface>();
    // Without mud the depth is 0, so the curve is read at 0 for each row and only the multiplier
    // can change the result.
    const float curveAtZero = truck->m_resistanceCurve.Evaluate(0.0f);
    struct Case
    {
        int wheelsInWater;
        float multiplier;
    };
    // One wheel in water still uses the mud value of 1000; the second wheel brings the change to
    // 3000.
    for (const Case& c : {Case{0, 1000.0f}, Case{1, 1000.0f}, Case{2, 3000.0f}, Case{4, 3000.0f}})
    {
        // The first wheelsInWater indenters enter and the others exit, so each row sets all four.
        // Wheel 0 enters three times without an exit in between, which must not disturb the
        // result.
        for (int i = 0; i < 4; ++i)
        {
            MudIndenter& indenter = *truck->m_mudIndenters[static_cast<size_t>(i)];
            if (i < c.wheelsInWater)
            {
                indenter.OnTriggerEnter(*trigger);
            }
            else
            {
                indenter.OnTriggerExit(*trigger);
            }
        }
        // The drag value is worked out in the truck's own step, so it has to run once after the
        // wheels change.
        rig.Step();
        EXPECT_FLOAT_EQ(truck->m_vehicleController->AirResistance(), c.multiplier * curveAtZero * 5.0f)
            << c.wheelsInWater;
        EXPECT_EQ(truck->CurrentDepthInMud(), 0.0f) << "no mud: nothing to sink in";
    }
}

TEST(TruckSteeringTest, SteersTowardsTheTargetAndRightForOneStraightBehind)
{
    struct Case
    {
        const char* name;
        glm::vec3 target;
        float steering;
    };
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Steering is five times the angle to the target in radians, limited to -1..1, with height
    // ignored: 0.5 m right at 10 m ahead gives about 0.25. Targets behind get full lock instead;
    // the formula alone would give 0 straight behind and about -0.5 for the last row.
    for (const Case& c :
         {Case{"ahead", {0.0f, 0.0f, 10.0f}, 0.0f},
          Case{"a little right", {0.5f, 5.0f, 10.0f}, 5.0f * std::asin(0.5f / std::sqrt(100.25f))},
          Case{"right", {10.0f, 0.0f, 0.0f}, 1.0f}, Case{"left", {-10.0f, 0.0f, 0.0f}, -1.0f},
          Case{"behind", {0.0f, 0.0f, -10.0f}, 1.0f}, Case{"behind to the left", {-1.0f, 0.0f, -10.0f}, -1.0f}})
    {
        EXPECT_NEAR(InputManagerQuaggerVehicleInputProvider::SteeringTowards({0.0f, 0.0f, 0.0f}, forward, c.target),
                    c.steering, 1.0e-5f)
            << c.name;
    }
}

TEST(TruckSteeringTest, SidePushScalesWithTheChaseMoveAndAPositiveAmountGoesLeft)
{
    const glm::vec3 from{0.0f, 0.0f, 0.0f};
    // The chase move is 2 m along z and the amount is 3, so the push is 2 * 3 = 6 m sideways,
    // towards -x.
    EXPECT_EQ(InputManagerQuaggerVehicleInputProvider::SidePush(from, {0.0f, 0.0f, 2.0f}, 3.0f),
              glm::vec3(-6.0f, 0.0f, 0.0f));
    EXPECT_EQ(InputManagerQuaggerVehicleInputProvider::SidePush(from, {0.0f, 0.0f, 2.0f}, -3.0f),
              glm::vec3(6.0f, 0.0f, 0.0f));
    // Without any movement there is no direction to be sideways to; the result is zero and not
    // NaN.
    EXPECT_EQ(InputManagerQuaggerVehicleInputProvider::SidePush(from, from, 30.0f), glm::vec3(0.0f));
}

TEST(TruckSpinTest, AngularSpeedIsCappedKeepingItsDirection)
{
    struct Case
    {
        glm::vec3 in;
        glm::vec3 out;
    };
    // The cap is 2.5. (3, 0, 4) has length 5 and is halved, a vector exactly at the cap is kept,
    // and the zero vector passes without a division by its length.
    for (const Case& c : {Case{{0.0f, 5.0f, 0.0f}, {0.0f, 2.5f, 0.0f}}, Case{{0.0f, 2.5f, 0.0f}, {0.0f, 2.5f, 0.0f}},
                          Case{{3.0f, 0.0f, 4.0f}, {1.5f, 0.0f, 2.0f}}, Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}})
    {
        const glm::vec3 out = QuaggerVehicle::CapAngularVelocity(c.in);
        EXPECT_NEAR(glm::length(out - c.out), 0.0f, 1.0e-5f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

// Frames (1-based) at which the detector sent a respawn, for positions and burning per frame.
std::vector<int> StuckRespawns(UserVehicleController& controller, int frames, float dt,
                               const std::function<glm::vec3(int)>& position, const std::function<bool(int)>& burning)
{
    std::vector<int> sent;
    for (int frame = 1; frame <= frames; ++frame)
    {
        if (controller.StuckDetectorStep(dt, position(frame), burning(frame)))
        {
            sent.push_back(frame);
        }
        // Checked after each frame, since old samples must be dropped as new ones arrive, not just
        // by the end of the run.
        EXPECT_LE(controller.DistanceQueue().size(), UserVehicleController::SAMPLE_COUNT);
    }
    return sent;
}

TEST(TruckStuckTest, RespawnsAfterMoreThanASecondOfSlowBurningOnlyWhileBurning)
{
    TestSupport::TestApp app;
    std::vector<float> respawns;
    auto connection = GameplayEvents::RespawnEvent.Connect([&](float d) { respawns.push_back(d); });
    const float dt = 0.02f;
    const auto still = [](int) { return glm::vec3(4.0f, 0.0f, 7.0f); };
    const auto always = [](int) { return true; };

    auto* wall = Platform::SceneObject::Create("Wall")->AddComponent<UserVehicleController>();
    // 160 frames are 3.2 s: room for respawns near frames 51, 102 and 153, but not for a fourth.
    const std::vector<int> atWall = StuckRespawns(*wall, 160, dt, still, always);
    ASSERT_EQ(atWall.size(), 3u);
    // Burning must last more than 1 s: frame 50 reaches 1.00 s and frame 51 reaches 1.02 s. One
    // frame of slack covers rounding in the summed float.
    EXPECT_NEAR(atWall[0], 51, 1);
    EXPECT_GE(atWall[1] - atWall[0], 50) << "the next needs another second of burning";
    EXPECT_EQ(respawns, (std::vector<float>{0.0f, 0.0f, 0.0f})) << "no provider: distance 0";

    auto* moving = Platform::SceneObject::Create("Moving")->AddComponent<UserVehicleController>();
    // Moves 0.06 m per frame, 3 m/s, which is too fast to count as stuck however long it burns.
    EXPECT_TRUE(StuckRespawns(
                    *moving, 160, dt, [dt](int f) { return glm::vec3(0.0f, 0.0f, f * dt * 3.0f); }, always)
                    .empty());
    EXPECT_EQ(moving->DistanceQueue().size(), UserVehicleController::SAMPLE_COUNT);

    auto* pressing = Platform::SceneObject::Create("Pressing")->AddComponent<UserVehicleController>();
    // Burning breaks off at frames 40, 80 and 120, so no stretch exceeds 39 frames, 0.78 s. Ending
    // at 159 leaves the timer at 39 * dt; frame 160 would have cleared it.
    EXPECT_TRUE(StuckRespawns(*pressing, 159, dt, still, [](int f) { return f % 40 != 0; }).empty())
        << "a frame without burning clears the samples";
    EXPECT_NEAR(pressing->ResetTimer(), 39 * dt, 1.0e-4f);

    auto* paused = Platform::SceneObject::Create("Paused")->AddComponent<UserVehicleController>();
    StuckRespawns(*paused, 10, dt, still, always);
    const size_t samples = paused->DistanceQueue().size();
    const float timer = paused->ResetTimer();
    // The position jumps and burning is on, yet with no time passed neither the queue nor the
    // timer may change.
    EXPECT_FALSE(paused->StuckDetectorStep(0.0f, {9.0f, 0.0f, 0.0f}, true));
    EXPECT_EQ(paused->DistanceQueue().size(), samples) << "a frame time of 0 takes no sample";
    EXPECT_EQ(paused->ResetTimer(), timer);
}

TEST(TruckStuckTest, CollisionPulsesStartAboveTheirThresholds)
{
    const float step = 0.02f;
    struct Case
    {
        float impulse;
        int type;
    };
    // The impulse is divided by the step to get a force: 40 / 0.02 = 2000. A force exactly at a
    // threshold stays in the lower class, so 2000 gives 0 and 5000 still gives 2; one percent more
    // moves up.
    for (const Case& c : {Case{2000.0f * step, 0}, Case{2000.0f * step * 1.01f, 2}, Case{5000.0f * step, 2},
                          Case{5000.0f * step * 1.01f, 3}, Case{0.0f, 0}})
    {
        EXPECT_EQ(UserVehicleController::CollisionHapticFor(c.impulse, step), c.type) << c.impulse;
    }
}

}
}
