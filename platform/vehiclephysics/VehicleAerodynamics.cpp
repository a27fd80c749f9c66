/*
 * Applies air drag and downforce to the vehicle's body for one physics step, reading the velocity,
 * size and damage from the controller. Drag goes in as one force in the vehicle's frame and is
 * recorded for the getters; downforce is applied point by point in the world, whether or not drag
 * is on.
 */
#include "platform/vehiclephysics/VehicleAerodynamics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"
#include "platform/vehiclephysics/VehicleController.h"

namespace Platform {

void VehicleAerodynamics::StepContext::AddRelativeForce(glm::vec3 localForce) const
{
    m_body.AddRelativeForce(localForce);
}

void VehicleAerodynamics::StepContext::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint) const
{
    m_body.AddForceAtPosition(force, worldPoint);
}

void VehicleAerodynamics::RecordDragForces(float longitudinal, float lateral)
{
    m_longitudinalDrag = std::isfinite(longitudinal) ? longitudinal : 0.0f;
    m_lateralDrag = std::isfinite(lateral) ? lateral : 0.0f;
}

void VehicleAerodynamics::DefaultStep(const StepContext& context)
{
    const VehicleController& vehicle = context.Vehicle();
    const AerodynamicsDefinition& d = m_definition;
    if (d.simulateDrag) {
        const glm::vec3 local = vehicle.LocalVelocity();
        const glm::vec3 dimensions = vehicle.Dimensions();
        const float damage = vehicle.IsDamageEnabled() ? 1.0f + vehicle.DamageValue() * d.damageDragEffect : 1.0f;
        const float half = 0.5f * std::max(d.airDensity, 0.0f);
        // Speed times its absolute value squares it but keeps the sign, so drag also opposes
        // reversing. Dimensions 2 x 1.5 x 4 at 20 m/s with the default coefficients and no damage
        // give -0.6125 x 2.55 x 0.6 x 400, about -375 N.
        const float longitudinal =
            -half * FrontalArea(dimensions) * d.frontalDragCoefficient * local.z * std::abs(local.z) * damage;
        const float lateral = -half * SideArea(dimensions) * d.sideDragCoefficient * local.x * std::abs(local.x);
        RecordDragForces(longitudinal, lateral);
        context.AddRelativeForce(glm::vec3(lateral, 0.0f, longitudinal));
    } else {
        // Clears the values of an earlier step, which the getters would otherwise keep reporting.
        RecordDragForces(0.0f, 0.0f);
    }
    if (d.simulateDownforce && d.maxDownforceSpeed > 0.0f) {
        // Force grows with the square of the ratio: half the maximum speed gives a quarter of
        // maxForce.
        const float ratio = std::min(vehicle.Speed() / d.maxDownforceSpeed, 1.0f);
        const glm::vec3 down = -vehicle.Up();
        for (const DownforcePoint& point : d.downforcePoints) {
            context.AddForceAtPosition(down * (ratio * ratio * point.maxForce), vehicle.TransformPoint(point.position));
        }
    }
}

}
