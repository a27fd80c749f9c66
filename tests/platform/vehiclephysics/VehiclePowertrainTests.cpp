/*
 * Steps the powertrain on its own, without a scene or physics, by feeding it pedal input, wheel
 * speeds and road speed, and then reads its engine state, gear and torques. State carries over
 * from step to step, so the order of the Roll calls in a test matters: an earlier step selects the
 * gear or releases the button that a later one depends on.
 */
#include "platform/vehiclephysics/VehiclePowertrain.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

constexpr float STEP = 0.02f;

VehicleInput Throttle(float amount)
{
    VehicleInput input;
    input.throttle = amount;
    return input;
}

// Steps with the wheels rolling at `speed` m/s on wheels of radius 0.45 m.
void Roll(VehiclePowertrain& powertrain, const VehicleInput& input, float speed, int steps = 1)
{
    for (int i = 0; i < steps; ++i) {
        // Rolling without slip: angular speed is road speed over radius, so 4.5 m/s gives 10 rad/s
        // for both wheel values.
        powertrain.Step(input, speed / 0.45f, speed / 0.45f, speed, STEP);
    }
}

TEST(VehiclePowertrainTest, ThrottleStartsAStoppedEngineThroughTheStarter)
{
    PowertrainDefinition definition;
    definition.starterSeconds = 0.5f;
    VehiclePowertrain powertrain(definition);
    EXPECT_EQ(powertrain.State(), VehiclePowertrain::EngineState::Off);
    Roll(powertrain, Throttle(0.0f), 0.0f, 5);
    EXPECT_EQ(powertrain.State(), VehiclePowertrain::EngineState::Off) << "no throttle, no start";

    int startingSteps = 0;
    // The limit of 100 keeps the loop finite if the engine never starts.
    while (!powertrain.IsEngineRunning() && startingSteps < 100) {
        Roll(powertrain, Throttle(1.0f), 0.0f);
        if (!powertrain.IsEngineRunning()) {
            EXPECT_TRUE(powertrain.IsStarterActive());
            EXPECT_EQ(powertrain.WheelDriveTorque(), 0.0f) << "no drive while the starter turns";
            // Counts the steps that end with the starter still turning: 0.5 / 0.02 = 25, and the
            // step after those finds the engine running.
            ++startingSteps;
        }
    }
    EXPECT_EQ(startingSteps, 25) << "0.5 s of starter at 0.02 s steps";
    EXPECT_FALSE(powertrain.IsStarterActive());
    Roll(powertrain, Throttle(1.0f), 0.0f);
    EXPECT_GT(powertrain.WheelDriveTorque(), 0.0f);
}

TEST(VehiclePowertrainTest, StartStopTogglesOnItsRisingEdge)
{
    PowertrainDefinition definition;
    definition.engineRunningAtStart = true;
    definition.autoStart = false;
    // With no starter time, a single step with the button pressed is enough to have the engine
    // running again at the end.
    definition.starterSeconds = 0.0f;
    VehiclePowertrain powertrain(definition);
    VehicleInput press;
    press.engineStartStop = true;
    Roll(powertrain, press, 0.0f, 3);
    EXPECT_EQ(powertrain.State(), VehiclePowertrain::EngineState::Off) << "held for three steps: one toggle";
    // Besides trying the throttle, these steps release the button, without which the next press
    // would not be a rising edge.
    Roll(powertrain, Throttle(1.0f), 0.0f, 3);
    EXPECT_EQ(powertrain.State(), VehiclePowertrain::EngineState::Off) << "autoStart is off";
    Roll(powertrain, press, 0.0f);
    EXPECT_TRUE(powertrain.IsEngineRunning());
}

TEST(VehiclePowertrainTest, TorqueCurveRisesToItsPeakAndStopsAtTheLimiter)
{
    PowertrainDefinition definition;
    definition.idleRpm = 1000.0f;
    definition.peakTorqueRpm = 2000.0f;
    definition.maxRpm = 3000.0f;
    definition.peakTorque = 400.0f;
    definition.idleTorqueFraction = 0.5f;
    definition.maxRpmTorqueFraction = 0.75f;
    const VehiclePowertrain powertrain(definition);
    struct Case {
        float rpm;
        float torque;
    };
    // Up to idle the torque is 0.5 * 400 = 200. 1500 rpm is halfway to the peak, so 300; 2500 is
    // halfway from 400 down to 0.75 * 400 = 300, so 350. At maxRpm the engine still pulls, one rpm
    // above it does not.
    for (const Case& c : {Case{0.0f, 200.0f}, Case{1000.0f, 200.0f}, Case{1500.0f, 300.0f}, Case{2000.0f, 400.0f},
                          Case{2500.0f, 350.0f}, Case{3000.0f, 300.0f}, Case{3001.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(powertrain.TorqueAt(c.rpm), c.torque) << c.rpm;
    }
}

TEST(VehiclePowertrainTest, AutomaticGearboxShiftsUpWithRoadSpeedNotWheelSpin)
{
    PowertrainDefinition definition;
    definition.engineRunningAtStart = true;
    VehiclePowertrain powertrain(definition);
    Roll(powertrain, Throttle(1.0f), 0.0f);
    EXPECT_EQ(powertrain.Gear(), 1);

    for (int i = 0; i < 50; ++i) {
        // Wheels at 60 rad/s have a rim speed of 27 m/s while the truck moves at 1 m/s; a gearbox
        // that followed the wheels would shift up here.
        powertrain.Step(Throttle(1.0f), 60.0f, 1.0f / 0.45f, 1.0f, STEP);
    }
    EXPECT_EQ(powertrain.Gear(), 1) << "tyres spinning on the spot";

    int gear = powertrain.Gear();
    // One step for every 0.25 m/s from 1 to 32.75 m/s, enough to pass through the whole gearbox.
    for (float speed = 1.0f; speed < 33.0f; speed += 0.25f) {
        Roll(powertrain, Throttle(1.0f), speed);
        EXPECT_GE(powertrain.Gear(), gear) << "no shift down while accelerating";
        gear = powertrain.Gear();
        EXPECT_LE(powertrain.EngineRpm(), definition.maxRpm * 1.2f);
    }
    // Forward gears count from 1, so the highest gear equals the number of ratios.
    EXPECT_EQ(gear, static_cast<int>(definition.gearRatios.size()));
}

TEST(VehiclePowertrainTest, BrakesAtAStandstillSelectReverseAndDriveBackwards)
{
    PowertrainDefinition definition;
    definition.engineRunningAtStart = true;
    VehiclePowertrain powertrain(definition);
    VehicleInput brakes;
    brakes.brakes = 1.0f;
    Roll(powertrain, Throttle(1.0f), 0.0f);
    Roll(powertrain, brakes, 0.0f);
    EXPECT_EQ(powertrain.Gear(), -1);
    EXPECT_LT(powertrain.WheelDriveTorque(), 0.0f);
    EXPECT_EQ(powertrain.WheelBrakeTorque(), 0.0f) << "the brake pedal drives in reverse";

    // At -3 m/s the throttle acts as a brake and reverse stays in; at -0.1 m/s the truck is slow
    // enough for first gear to be selected.
    Roll(powertrain, Throttle(1.0f), -3.0f);
    EXPECT_EQ(powertrain.Gear(), -1) << "still rolling back: the throttle brakes";
    EXPECT_GT(powertrain.WheelBrakeTorque(), 0.0f);
    Roll(powertrain, Throttle(1.0f), -0.1f);
    EXPECT_EQ(powertrain.Gear(), 1);
}

TEST(VehiclePowertrainTest, BrakesWhileMovingForwardBrakeAndTheHandbrakeIsSeparate)
{
    PowertrainDefinition definition;
    definition.engineRunningAtStart = true;
    definition.brakeTorque = 2000.0f;
    definition.handbrakeTorque = 3000.0f;
    VehiclePowertrain powertrain(definition);
    VehicleInput input;
    input.brakes = 0.5f;
    input.handbrake = 1.0f;
    Roll(powertrain, input, 10.0f);
    EXPECT_EQ(powertrain.Gear(), 0) << "still in neutral: nothing selected a gear";
    // Each torque scales with its own pedal: 0.5 * 2000 = 1000 for the brakes and 1 * 3000 for the
    // handbrake.
    EXPECT_FLOAT_EQ(powertrain.WheelBrakeTorque(), 1000.0f);
    EXPECT_FLOAT_EQ(powertrain.WheelHandbrakeTorque(), 3000.0f);
    EXPECT_EQ(powertrain.WheelDriveTorque(), 0.0f);
}

TEST(VehiclePowertrainTest, ClosedThrottleBrakesWithTheEngineAndTheClutchCutsIt)
{
    PowertrainDefinition definition;
    definition.engineRunningAtStart = true;
    VehiclePowertrain powertrain(definition);
    // A step with throttle comes first so that a gear is engaged; closing the throttle then lets
    // the engine hold the wheels back.
    Roll(powertrain, Throttle(1.0f), 5.0f);
    Roll(powertrain, Throttle(0.0f), 5.0f);
    EXPECT_GT(powertrain.WheelEngineBrakeTorque(), 0.0f);
    VehicleInput clutch;
    // A clutch value of 1 separates engine and wheels completely, so neither engine braking nor,
    // with the throttle added below, drive torque gets through.
    clutch.clutch = 1.0f;
    Roll(powertrain, clutch, 5.0f);
    EXPECT_EQ(powertrain.WheelEngineBrakeTorque(), 0.0f);
    clutch.throttle = 1.0f;
    Roll(powertrain, clutch, 5.0f);
    EXPECT_EQ(powertrain.WheelDriveTorque(), 0.0f);
}

}
}
