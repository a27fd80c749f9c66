#include "platform/vehiclephysics/VehicleFlipOver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/PhysicsBody.h"
#include "platform/vehiclephysics/VehicleController.h"

namespace Platform {

namespace {

const glm::vec3 WORLD_UP(0.0f, 1.0f, 0.0f);

}

void VehicleFlipOver::DefaultFrameStep(const FrameContext& context)
{
    const VehicleController& vehicle = context.Vehicle();
    if (glm::length(vehicle.Velocity()) < m_definition.maxSpeed && m_tilt > m_definition.flippedAngle) {
        m_flippedSeconds += context.DeltaSeconds();
        m_flipped = m_flipped || m_flippedSeconds >= m_definition.timeoutSeconds;
    } else {
        m_flippedSeconds = 0.0f;
        m_flipped = false;
    }
    if (m_flipped && (m_definition.autoRight || vehicle.InputHandler().Input().flipOver)) {
        m_righting = true;
    }
}

void VehicleFlipOver::PhysicsStep(PhysicsBody& body)
{
    if (!m_righting || body.IsKinematic()) {
        return;
    }
    const glm::vec3 up = body.Pose().rotation * WORLD_UP;
    const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(up, WORLD_UP), -1.0f, 1.0f)));
    if (tilt <= m_definition.uprightAngle) {
        m_righting = false;
        body.SetAngularVelocity(glm::vec3(0.0f));
        return;
    }
    glm::vec3 axis = glm::cross(up, WORLD_UP);
    const float length = glm::length(axis);
    // Upside down exactly: any horizontal axis rights it; the vehicle's forward keeps it on its wheels' line.
    axis = length > 1.0e-4f ? axis / length : body.Pose().rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // The spin is set rather than pushed: a vehicle resting on its side would need a torque far
    // beyond its weight's to lift off its edge, and a set spin lets the contact lift it instead.
    body.SetAngularVelocity(axis * std::max(m_definition.rightingSpeed, 0.0f));
}

}
