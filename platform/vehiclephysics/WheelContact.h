#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace Platform {

// What one wheel found and did in the last physics step. Forces are the means over the step's
// friction sub-steps; slips compare the wheel's spin after the step with the ground speed under
// it at the step's start.
struct WheelContact {
    bool isGrounded = false;    // the tyre touches the ground and carries load
    bool isNearGround = false;  // the ray met ground only within the extra length below the tyre
    glm::vec3 point{0.0f};      // world, metres; where the ray met the ground
    glm::vec3 normal{0.0f};     // unit, world
    glm::vec3 forward{0.0f};    // unit, world: the tyre's rolling direction on the ground
    glm::vec3 right{0.0f};      // unit, world: the tyre's side direction on the ground
    float hitDistance = 0.0f;   // metres from the mount along the ray
    PhysicsColliderId collider{};
    PhysicsBodyId body{};       // empty for static ground
    float compression = 0.0f;        // metres of travel used, 0 (extended) .. suspension distance
    float compressionSpeed = 0.0f;   // m/s, positive while compressing
    float suspensionForce = 0.0f;    // N along the vehicle's up axis, >= 0
    float normalLoad = 0.0f;         // N pressing the tyre onto the ground, >= 0
    float longitudinalSlip = 0.0f;   // slip ratio, positive when the tyre spins faster than the ground
    float lateralSlip = 0.0f;        // tangent of the slip angle, positive when sliding right
    float longitudinalForce = 0.0f;  // N along `forward` on the vehicle
    float lateralForce = 0.0f;       // N along `right` on the vehicle
};

}
