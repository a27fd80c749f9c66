#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/PhysicsTypes.h"

namespace Platform
{

class PhysicsWorld;
class RigidBody;

// Base of the collider components. A collider is in the world while it is active and enabled:
// part of the nearest active body on its object or above it (a compound of all such colliders),
// else static at its object's transform. Its layer is its object's layer; its shape follows the
// object's scale. Main thread only.
class Collider : public Component
{
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    const PhysicsMaterial& Material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material);
    // Offset of the shape from the object's origin, metres in the object's frame (before scale).
    glm::vec3 Center() const { return m_center; }
    void SetCenter(glm::vec3 center);

    // The body this collider is part of; null for a static collider and while not in the world.
    RigidBody* AttachedRigidBody() const;
    // Whether the collider is in the world with a shape (a mesh collider without a mesh is not).
    bool HasShape() const;
    PhysicsColliderId SimulationId() const { return m_id; }

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    Collider() = default;

    // The shape in the collider's frame, without the object's scale.
    virtual ShapeDesc BuildShape() const = 0;
    // To be called after any change of what BuildShape reads; rebuilds the shape in place.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;
    PhysicsColliderId m_id{};
    size_t m_entryIndex = 0; // where the world keeps it; checked against the entry when read
    bool m_isTrigger = false;
    PhysicsMaterial m_material{};
    glm::vec3 m_center{0.0f};
};

}
