#pragma once

#include <glm/vec3.hpp>

#include "platform/render/Bounds.h"

namespace Platform
{
class SphereCollider;
}

// Random points for spawning inside a collider or a box, drawn from the application's seeded
// source. Main thread only.
class ColliderExtension
{
public:
    ColliderExtension() = delete;

    // The collider's object position plus a point of the unit ball scaled by the radius times the
    // object's local x scale. The collider's own centre offset is not applied: spawners place the
    // sphere on its object's origin.
    static glm::vec3 RandomPointInSphere(const Platform::SphereCollider& col);
    // Each axis uniform between the box's faces.
    static glm::vec3 RandomPointInBounds(const Platform::Bounds& bounds);
};
