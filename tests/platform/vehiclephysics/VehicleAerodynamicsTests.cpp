/*
 * Measures air drag and downforce on a truck with nothing else acting on it. Each case launches
 * the truck at a chosen velocity, runs one step, and compares both the force the module reports
 * and the change in the body's velocity with the formula. Because the truck keeps its starting
 * orientation, its local axes can be read as world axes: x is lateral, z is longitudinal.
 */
#include "platform/vehiclephysics/VehicleAerodynamics.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "VehicleTestScene.h"

namespace VehicleTest {
namespace {

// Expected velocity changes are force * STEP / TRUCK_MASS, so this has to equal the time that one
// scene step simulates.
constexpr float STEP = 0.02f;

// A truck floating without gravity or ground, so that the air is the only thing acting on it.
class VehicleAerodynamicsTest : public ::testing::Test {
protected:
    Truck AddFloatingTruck(VehicleDefinition definition)
    {
        Truck truck = m_scene.AddTruck({0.0f, 50.0f, 0.0f}, std::move(definition));
        truck.body->SetUseGravity(false);
        m_scene.Step(1);
        return truck;
    }

    // Velocity after one step launched at `velocity` (world).
    glm::vec3 StepFrom(const Truck& truck, glm::vec3 velocity)
    {
        // Both velocities are overwritten so that one truck can serve a whole table of cases
        // without motion carried over from the row before.
        truck.body->SetVelocity(velocity);
        truck.body->SetAngularVelocity(glm::vec3(0.0f));
        m_scene.Step(1);
        return truck.body->Velocity();
    }

    VehicleScene m_scene;
};

TEST_F(VehicleAerodynamicsTest, DragOpposesEachLocalAxisOfMotion)
{
    VehicleDefinition definition = TruckDefinition();
    const Truck truck = AddFloatingTruck(definition);
    const AerodynamicsDefinition& air = definition.aerodynamics;
    // Drag per squared speed, 0.5 * density * area * coefficient. The table multiplies it by the
    // squared speed along that axis, such as 400 for 20 m/s.
    const float frontal = 0.5f * air.airDensity * VehicleAerodynamics::FrontalArea(definition.dimensions) *
                          air.frontalDragCoefficient;
    const float side =
        0.5f * air.airDensity * VehicleAerodynamics::SideArea(definition.dimensions) * air.sideDragCoefficient;
    struct Case {
        glm::vec3 velocity;
        float longitudinal;
        float lateral;
    };
    // The fourth row moves along both axes. Each drag force uses the square of its own component,
    // 100 and 36, not the total speed squared, 136, and points against that component.
    const Case cases[] = {
        {{0.0f, 0.0f, 20.0f}, -frontal * 400.0f, 0.0f},
        {{0.0f, 0.0f, -20.0f}, frontal * 400.0f, 0.0f},
        {{6.0f, 0.0f, 0.0f}, 0.0f, -side * 36.0f},
        {{-6.0f, 0.0f, 10.0f}, -frontal * 100.0f, side * 36.0f},
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const glm::vec3 after = StepFrom(truck, c.velocity);
        const VehicleAerodynamics& module = truck.controller->Aerodynamics();
        // The fixed 0.01 keeps a usable tolerance where the expected force is zero; the relative
        // part covers the large forces.
        EXPECT_NEAR(module.LongitudinalDragForce(), c.longitudinal, 0.01f + std::abs(c.longitudinal) * 1.0e-3f);
        EXPECT_NEAR(module.LateralDragForce(), c.lateral, 0.01f + std::abs(c.lateral) * 1.0e-3f);
        const glm::vec3 expectedChange = glm::vec3(c.lateral, 0.0f, c.longitudinal) * (STEP / TRUCK_MASS);
        EXPECT_NEAR(after.x - c.velocity.x, expectedChange.x, 1.0e-4f);
        EXPECT_NEAR(after.z - c.velocity.z, expectedChange.z, 1.0e-4f);
    }
}

TEST_F(VehicleAerodynamicsTest, DamageAddsLongitudinalDragOnlyWhileEnabled)
{
    VehicleDefinition definition = TruckDefinition();
    definition.aerodynamics.damageDragEffect = 0.5f;
    const Truck truck = AddFloatingTruck(definition);
    StepFrom(truck, {0.0f, 0.0f, 20.0f});
    const float clean = truck.controller->Aerodynamics().LongitudinalDragForce();

    // The damage value is set before damage handling is switched on, to show that the stored value
    // alone has no effect on the drag.
    truck.controller->SetDamageValue(1.0f);
    StepFrom(truck, {0.0f, 0.0f, 20.0f});
    EXPECT_FLOAT_EQ(truck.controller->Aerodynamics().LongitudinalDragForce(), clean) << "damage handling is off";

    truck.controller->SetDamageEnabled(true);
    StepFrom(truck, {0.0f, 0.0f, 20.0f});
    // Full damage with an effect of 0.5 multiplies the drag by 1 + 0.5 * 1 = 1.5.
    EXPECT_NEAR(truck.controller->Aerodynamics().LongitudinalDragForce(), clean * 1.5f, std::abs(clean) * 1.0e-3f);

    // Values above the range are clamped to 1, and NaN becomes 0 instead of spreading into the
    // drag.
    truck.controller->SetDamageValue(7.0f);
    EXPECT_EQ(truck.controller->DamageValue(), 1.0f) << "damage is 0..1";
    truck.controller->SetDamageValue(std::nanf(""));
    EXPECT_EQ(truck.controller->DamageValue(), 0.0f);
}

TEST_F(VehicleAerodynamicsTest, DownforceGrowsWithTheSquareOfSpeedUpToItsMaximum)
{
    VehicleDefinition definition = TruckDefinition();
    // With drag off, the vertical speed shows the downforce alone and the forward speed must not
    // change.
    definition.aerodynamics.simulateDrag = false;
    definition.aerodynamics.simulateDownforce = true;
    definition.aerodynamics.maxDownforceSpeed = 30.0f;
    definition.aerodynamics.downforcePoints = {{{0.0f, 0.0f, 1.5f}, 1500.0f}, {{0.0f, 0.0f, -1.5f}, 1500.0f}};
    const Truck truck = AddFloatingTruck(definition);
    struct Case {
        float speed;
        float downforce;
    };
    // The two points add up to 3000 at 30 m/s. Half that speed gives a quarter, 3000 * (15 / 30)^2
    // = 750, and double the speed stays at 3000.
    for (const Case& c : {Case{15.0f, 750.0f}, Case{30.0f, 3000.0f}, Case{60.0f, 3000.0f}}) {
        const glm::vec3 after = StepFrom(truck, {0.0f, 0.0f, c.speed});
        EXPECT_NEAR(after.y, -c.downforce * STEP / TRUCK_MASS, 1.0e-4f) << c.speed;
        EXPECT_NEAR(after.z, c.speed, 1.0e-4f) << "no drag simulated";
    }
}

TEST_F(VehicleAerodynamicsTest, AnInactiveModuleLeavesTheTruckAlone)
{
    VehicleDefinition definition = TruckDefinition();
    definition.aerodynamics.active = false;
    const Truck truck = AddFloatingTruck(definition);
    const glm::vec3 after = StepFrom(truck, {3.0f, 0.0f, 25.0f});
    EXPECT_NEAR(glm::length(after - glm::vec3(3.0f, 0.0f, 25.0f)), 0.0f, 1.0e-5f);
    EXPECT_EQ(truck.controller->Aerodynamics().LongitudinalDragForce(), 0.0f);
}

}
}
