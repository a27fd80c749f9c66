/*
 * Runs the truck with caller-supplied hooks for creation, aerodynamics and friction fetching, and
 * checks when each is called and what its answer changes. Hooks are handed over when the truck is
 * added, and the fixture lets the truck settle before returning it, so call counts already include
 * those steps. Several tests compare two runs from the same start, or a value before and after a
 * change, instead of relying on absolute distances. The wheel radius offset is covered here as
 * well.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "platform/vehiclephysics/ColliderSurfacePreset.h"

namespace VehicleTest {
namespace {

// Drives straight ahead at full throttle for `frames` and returns the distance covered.
float DriveStraight(VehicleScene& scene, const Truck& truck, int32_t frames)
{
    const glm::vec3 start = truck.controller->Position();
    // The throttle stays pressed after the function returns. The result is the straight line
    // between start and end point, not the length of the path driven.
    truck.input->throttle = 1.0f;
    scene.Step(frames);
    return glm::length(truck.controller->Position() - start);
}

class VehicleHookTest : public ::testing::Test {
protected:
    // The tile reaches from z = -100 to z = 300, which leaves 300 m of ground ahead of a truck
    // that starts at the origin facing +z.
    VehicleHookTest() { m_scene.AddGround({-100.0f, 0.0f, -100.0f}, 0.0f, 400.0f, 41); }

    Truck AddTruck(VehicleHooks hooks, VehicleDefinition definition = TruckDefinition())
    {
        Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f}, std::move(definition), std::move(hooks));
        // 25 steps of 0.02 s are half a second, in which the truck settles on its suspension.
        m_scene.Step(25);
        return truck;
    }

    VehicleScene m_scene;
};

TEST_F(VehicleHookTest, CreatedHookTunesTheCentreOfMassAndDragValueOnceBeforeTheyApply)
{
    int calls = 0;
    std::size_t wheelsSeen = 0;
    VehicleHooks hooks;
    hooks.created = [&](VehicleController& vehicle) {
        ++calls;
        wheelsSeen = vehicle.Wheels().size();
        // Reads the configured centre, changes y alone and writes it back, so x = 0.1 and z = 0.2
        // must survive the hook.
        glm::vec3 centre = vehicle.CenterOfMass();
        centre.y = 0.57f;
        vehicle.SetCenterOfMass(centre);
        vehicle.SetAirResistance(5000.0f);
    };
    VehicleDefinition definition = TruckDefinition();
    definition.centerOfMass = glm::vec3(0.1f, -0.35f, 0.2f);
    const Truck truck = AddTruck(hooks, definition);
    // Steps on after the settling time, so a hook that ran again on later steps would push the
    // count above 1.
    m_scene.Step(10);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(wheelsSeen, 4u) << "the wheels are attached when the hook runs";
    EXPECT_EQ(truck.controller->CenterOfMass(), glm::vec3(0.1f, 0.57f, 0.2f)) << "x and z as configured";
    EXPECT_EQ(truck.body->CenterOfMass(), glm::vec3(0.1f, 0.57f, 0.2f)) << "applied to the body after the hook";
    EXPECT_EQ(truck.controller->AirResistance(), 5000.0f);
}

TEST_F(VehicleHookTest, WithoutTheCreatedHookTheConfiguredCentreOfMassApplies)
{
    const Truck truck = AddTruck({});
    EXPECT_EQ(truck.body->CenterOfMass(), TruckDefinition().centerOfMass);
    EXPECT_EQ(truck.controller->AirResistance(), 100.0f);
}

// The owner's aerodynamics: drag from the vehicle's drag value instead of the air density, and
// none at all below 1 m/s.
void DragFromAirResistance(const VehicleAerodynamics::StepContext& context)
{
    VehicleController& vehicle = context.Vehicle();
    VehicleAerodynamics& module = context.Module();
    if (vehicle.Speed() < 1.0f) {
        // Records zeros rather than just returning, so that the module's drag reads 0 for this
        // step.
        module.RecordDragForces(0.0f, 0.0f);
        return;
    }
    const glm::vec3 local = vehicle.LocalVelocity();
    const glm::vec3 dimensions = vehicle.Dimensions();
    const float half = 0.5f * vehicle.AirResistance();
    // Half the drag value times area, coefficient and squared speed. Squaring loses the direction,
    // so the last factor restores it against the motion: with a drag value of 20 at 10 m/s forward
    // this is -1000 times area and coefficient.
    const float longitudinal = half * VehicleAerodynamics::FrontalArea(dimensions) *
                               module.Definition().frontalDragCoefficient * local.z * local.z *
                               (local.z > 0.0f ? -1.0f : 1.0f);
    const float lateral = half * VehicleAerodynamics::SideArea(dimensions) * module.Definition().sideDragCoefficient *
                          local.x * local.x * (local.x > 0.0f ? -1.0f : 1.0f);
    module.RecordDragForces(longitudinal, lateral);
    // Recording the forces and applying them are separate calls; the vector is in the vehicle's
    // frame, lateral on x and longitudinal on z.
    context.AddRelativeForce(glm::vec3(lateral, 0.0f, longitudinal));
}

TEST_F(VehicleHookTest, AerodynamicsHookReplacesTheStepEveryPhysicsStep)
{
    int calls = 0;
    float slowestSpeedSeen = 1000.0f;
    // Starts at a value other than 0, so the later check for 0 fails if the hook never saw a speed
    // below 1 m/s.
    float recordedBelowOne = -1.0f;
    VehicleHooks hooks;
    hooks.aerodynamicsStep = [&](const VehicleAerodynamics::StepContext& context) {
        ++calls;
        EXPECT_FLOAT_EQ(context.StepSeconds(), 0.02f);
        DragFromAirResistance(context);
        if (context.Vehicle().Speed() < 1.0f) {
            recordedBelowOne = context.Module().LongitudinalDragForce();
        }
        slowestSpeedSeen = std::min(slowestSpeedSeen, context.Vehicle().Speed());
    };
    const Truck truck = AddTruck(hooks);
    // Taken after AddTruck, whose settling steps have already called the hook.
    const int before = calls;
    m_scene.Step(50);
    EXPECT_EQ(calls - before, 50);
    EXPECT_EQ(recordedBelowOne, 0.0f);

    truck.controller->SetAirResistance(20.0f);
    DriveStraight(m_scene, truck, 250);
    const glm::vec3 local = truck.controller->LocalVelocity();
    // Negative because the truck drives forward. The recorded force belongs to the speed seen
    // inside the step and the velocity here is read after it, hence the 5 % tolerance.
    const float expected = -0.5f * 20.0f * VehicleAerodynamics::FrontalArea(truck.controller->Dimensions()) *
                           truck.controller->Aerodynamics().Definition().frontalDragCoefficient * local.z * local.z;
    EXPECT_NEAR(truck.controller->Aerodynamics().LongitudinalDragForce(), expected, std::abs(expected) * 0.05f);

    truck.controller->Aerodynamics().SetActive(false);
    const int whileActive = calls;
    m_scene.Step(20);
    EXPECT_EQ(calls, whileActive) << "an inactive module runs no step";
}

TEST_F(VehicleHookTest, AHigherDragValueInTheAerodynamicsHookSlowsTheTruck)
{
    VehicleHooks hooks;
    hooks.aerodynamicsStep = DragFromAirResistance;
    const Truck light = AddTruck(hooks);
    light.controller->SetAirResistance(0.0f);
    const float far = DriveStraight(m_scene, light, 400);
    // Removes the first truck, so the second run has the ground to itself and begins at the same
    // spot.
    Destroy(light.object);

    const Truck heavy = AddTruck(hooks);
    heavy.controller->SetAirResistance(60.0f);
    const float near = DriveStraight(m_scene, heavy, 400);
    // If the truck without drag covers 100 m, the one with drag must stay below 85 m.
    EXPECT_LT(near, far * 0.85f) << "no drag " << far << " m, heavy drag " << near << " m";
}

TEST_F(VehicleHookTest, FrictionFetchRunsOnlyWhenTheWheelsPresetChanges)
{
    // Two stretches of ground with their own surfaces: the truck drives from the first onto the second.
    auto asphalt = std::make_shared<const FrictionPreset>(FrictionPreset{"Asphalt", {10.0f, 1.9f, 1.0f, 0.97f}});
    auto gravel = std::make_shared<const FrictionPreset>(FrictionPreset{"Gravel", {8.0f, 1.7f, 0.7f, 0.6f}});
    VehicleScene scene;
    // This tile ends at z = 30, exactly where the next begins, so the truck crosses from Road to
    // Track without a gap.
    scene.AddGround({-50.0f, 0.0f, -50.0f}, 0.0f, 80.0f, 9)
        ->AddComponent<ColliderSurfacePreset>(std::make_shared<const SurfacePreset>(SurfacePreset{"Road", asphalt}));
    scene.AddGround({-50.0f, 0.0f, 30.0f}, 0.0f, 200.0f, 11)
        ->AddComponent<ColliderSurfacePreset>(std::make_shared<const SurfacePreset>(SurfacePreset{"Track", gravel}));

    std::map<const WheelController*, std::vector<std::string>> fetched;
    VehicleHooks hooks;
    // Returns the same data the preset gives, so this hook observes the fetches without altering
    // the drive.
    hooks.frictionFetch = [&](const WheelController& wheel, const std::shared_ptr<const FrictionPreset>& preset) {
        fetched[&wheel].push_back(preset->name);
        return WheelFrictionData::FromPreset(preset);
    };
    const Truck truck = scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f}, TruckDefinition(), hooks);
    scene.Step(25);
    truck.input->throttle = 1.0f;
    // The step limit ends the loop if the truck never gets there. At z = 60 it is 30 m past the
    // seam, so front and rear wheels have both changed surface.
    for (int i = 0; i < 600 && truck.controller->Position().z < 60.0f; ++i) {
        scene.Step(1);
    }
    ASSERT_GT(truck.controller->Position().z, 60.0f);
    ASSERT_EQ(fetched.size(), 4u);
    for (WheelController* wheel : truck.wheels) {
        // Compares the whole list in order: a fetch on every step would add repeated names, and a
        // missed change would leave Gravel out.
        EXPECT_EQ(fetched[wheel], (std::vector<std::string>{"Asphalt", "Gravel"}));
        EXPECT_FLOAT_EQ(wheel->ActiveFrictionData().peakCoefficient, 0.7f);
    }
}

TEST_F(VehicleHookTest, FrictionDataWithoutACurveLeavesTheTyresWithoutGrip)
{
    VehicleHooks hooks;
    hooks.frictionFetch = [](const WheelController&, const std::shared_ptr<const FrictionPreset>&) {
        // Default-constructed data carries no curve; the wheels must still stand on the ground but
        // transmit no force.
        return WheelFrictionData{};
    };
    const Truck truck = AddTruck(hooks);
    const float distance = DriveStraight(m_scene, truck, 100);
    EXPECT_LT(distance, 0.2f);
    for (WheelController* wheel : truck.wheels) {
        EXPECT_TRUE(wheel->Contact().isGrounded);
        EXPECT_EQ(wheel->Contact().longitudinalForce, 0.0f);
        EXPECT_GT(wheel->AngularVelocity(), 20.0f) << "spinning freely";
    }
}

TEST_F(VehicleHookTest, ALowerPeakFromTheFetchGivesLessTraction)
{
    VehicleHooks hooks;
    hooks.frictionFetch = [](const WheelController&, const std::shared_ptr<const FrictionPreset>& preset) {
        WheelFrictionData data = WheelFrictionData::FromPreset(preset);
        // Captures the shared pointer by value, so the preset stays alive for as long as the curve
        // is in use, even after the fetch has returned.
        data.curve = [preset](float slip) { return 0.3f * preset->Evaluate(slip); };
        data.peakCoefficient = 0.3f;
        return data;
    };
    const Truck grippy = AddTruck({});
    const float far = DriveStraight(m_scene, grippy, 150);
    Destroy(grippy.object);
    const Truck weak = AddTruck(hooks);
    const float near = DriveStraight(m_scene, weak, 150);
    EXPECT_LT(near, far * 0.7f);
}

TEST_F(VehicleHookTest, RadiusOffsetHidesFromTheRadiusButLiftsTheTruck)
{
    const Truck truck = AddTruck({});
    m_scene.Step(100);
    const float restingHeight = truck.controller->Position().y;
    WheelController& first = *truck.wheels[0];
    const float original = first.Radius();

    // The offsets are set one after another on the same wheel, which shows that each replaces the
    // last: after 0.1, setting -0.05 must give original - 0.05, not original + 0.05.
    for (float offset : {0.0f, 0.1f, -0.05f, 0.3f}) {
        first.SetRadiusOffset(offset);
        first.SetRadius(original);
        EXPECT_FLOAT_EQ(first.Radius(), original) << offset;
        EXPECT_FLOAT_EQ(first.PhysicalRadius(), original + offset) << offset;
    }
    // Gives all four wheels the same offset, overwriting the 0.3 left on the first, so that the
    // truck rises level.
    for (WheelController* wheel : truck.wheels) {
        wheel->SetRadiusOffset(0.1f);
        wheel->SetRadius(original);
        // The ray has to cover the suspension travel plus the physical radius, so the hidden 0.1
        // shows up here although Radius() does not report it.
        EXPECT_NEAR(wheel->RayLength(), wheel->Definition().suspensionDistance + original + 0.1f +
                                            wheel->Definition().extraRayLength,
                    1.0e-5f);
    }
    m_scene.Step(150);
    // Wheels that are physically 0.1 m larger lift the body by the same 0.1 m once it has settled
    // again, within 1 cm.
    EXPECT_NEAR(truck.controller->Position().y - restingHeight, 0.1f, 0.01f);
}

TEST_F(VehicleHookTest, ARefetchRequestFetchesOnceMoreOnTheSamePresetThenKeepsTheAnswer)
{
    int32_t fetches = 0;
    float peak = 0.0f;
    VehicleHooks hooks;
    hooks.frictionFetch = [&](const WheelController&, const std::shared_ptr<const FrictionPreset>& preset) {
        ++fetches;
        WheelFrictionData data = WheelFrictionData::FromPreset(preset);
        // Reads the captured variable at the time of the fetch, so a wheel keeps 0 until it
        // fetches again after the test has changed it.
        data.peakCoefficient = peak;
        return data;
    };
    const Truck truck = AddTruck(hooks);
    // One fetch for each wheel during the settling steps.
    ASSERT_EQ(fetches, 4);
    m_scene.Step(10);
    EXPECT_EQ(fetches, 4) << "an unchanged preset is not fetched again";

    peak = 0.8f;
    // Asks on one wheel alone. Ten steps later the total is 4 + 1 = 5, so the request is used up
    // by a single fetch, and wheel 0 still holds its old peak of 0.
    truck.wheels[1]->RequestFrictionRefetch();
    m_scene.Step(10);
    EXPECT_EQ(fetches, 5);
    EXPECT_FLOAT_EQ(truck.wheels[1]->ActiveFrictionData().peakCoefficient, 0.8f);
    EXPECT_FLOAT_EQ(truck.wheels[0]->ActiveFrictionData().peakCoefficient, 0.0f);
}
}
}
