#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Ref.h"

namespace Platform {

class SceneObject;

// Defined by the physics service; the engine only passes them through the contact hooks.
class Collider;
class Collider2D;
class RigidBody;

// One contact point of a collision, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // unit length, pointing from the other collider towards this one
    float separation = 0.0f;  // metres; negative while penetrating
};

// What a collision hook receives about the other side of the contact. Filled by the physics
// service after the step; the hook may keep the handles but not the record itself.
struct Collision {
    Ref<Collider> collider;        // the other collider
    Ref<SceneObject> object;       // the other collider's scene object
    Ref<RigidBody> body;           // the other collider's body, empty for a static collider
    glm::vec3 impulse{0.0f};       // total impulse of the contact over the step, N*s
    glm::vec3 relativeVelocity{0.0f};  // m/s
    std::vector<ContactPoint> contacts;
};

}
