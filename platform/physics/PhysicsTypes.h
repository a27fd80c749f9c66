#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Contact.h"

namespace Platform
{

// A checked id into one PhysicsSimulation's tables. Generation 0 is the empty id; a stale id (its
// slot freed and maybe reused) fails every lookup instead of touching another object.
template <class Tag>
struct PhysicsId
{
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    auto operator<=>(const PhysicsId&) const = default;
};

struct PhysicsBodyTag;
struct PhysicsColliderTag;
struct PhysicsJointTag;
struct PhysicsStepCallbackTag;
using PhysicsBodyId = PhysicsId<PhysicsBodyTag>;
using PhysicsColliderId = PhysicsId<PhysicsColliderTag>;
using PhysicsJointId = PhysicsId<PhysicsJointTag>;
using PhysicsStepCallbackId = PhysicsId<PhysicsStepCallbackTag>;

// A rigid placement in metres, without scale.
struct PhysicsPose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const PhysicsPose&) const = default;
};

// Surface response of a collider. Two touching surfaces use the mean of their values.
struct PhysicsMaterial
{
    float friction = 0.6f;   // Coulomb coefficient, >= 0
    float bounciness = 0.0f; // restitution, 0 (no bounce) .. 1 (elastic)

    bool operator==(const PhysicsMaterial&) const = default;
};

enum class ForceMode
{
    Force,          // newtons, integrated over the next step
    Acceleration,   // m/s^2, integrated over the next step regardless of mass
    Impulse,        // newton-seconds, applied at once
    VelocityChange, // m/s, applied at once regardless of mass
};

// Whether a query reports trigger colliders; UseGlobal follows the world's switch.
enum class TriggerQuery
{
    UseGlobal,
    Ignore,
    Collide,
};

// Which part of a fixed step a step callback runs in.
enum class PhysicsStepPhase
{
    BeforeSolver, // after drag, before contacts are found and solved: add forces, cast wheel rays
    AfterSolver,  // after poses are integrated, before contacts are reported
};

enum class JointMotion
{
    Locked,
    Limited,
    Free,
};

inline constexpr uint32_t ALL_LAYERS_MASK = 0xFFFFFFFFu;

struct PhysicsQueryFilter
{
    uint32_t layerMask = ALL_LAYERS_MASK; // bit n set: colliders on layer n are hit
    TriggerQuery triggers = TriggerQuery::UseGlobal;
    PhysicsBodyId ignoreBody{}; // colliders of this body are never hit (a vehicle's own chassis)
};

struct PhysicsHit
{
    glm::vec3 point{0.0f};  // world, metres
    glm::vec3 normal{0.0f}; // unit, facing the ray's origin
    float distance = 0.0f;  // metres from the origin along the direction
    PhysicsColliderId collider{};
    PhysicsBodyId body{}; // empty for a static collider
};

// The shortest translation that separates two colliders: move the first by direction * distance.
struct PenetrationResult
{
    glm::vec3 direction{0.0f}; // unit, world
    float distance = 0.0f;     // metres, > 0
};

enum class ContactPhase
{
    Enter,
    Stay,
    Exit,
};

// One entry per collider pair and step. `first` < `second` by id. Impulses and points are seen
// from `first`: the impulse is what the solver applied to `first` during the step, and each
// point's normal points from `second` towards `first` (the point lies on `second`'s surface).
struct ContactEvent
{
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    PhysicsColliderId first{};
    PhysicsColliderId second{};
    glm::vec3 impulse{0.0f};          // newton-seconds on `first`; zero for triggers and exits
    glm::vec3 relativeVelocity{0.0f}; // m/s, `first`'s body minus `second`'s at the first point, as the step began
    std::vector<ContactPoint> points;  // empty for triggers and exits
};

}
