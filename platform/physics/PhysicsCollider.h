#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/PhysicsShape.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;

namespace Platform
{

class PhysicsSimulation;

struct PhysicsColliderDef
{
    ShapeDesc shape = BoxShapeDesc{};
    glm::vec3 scale{1.0f};       // the collider object's scale, baked into the shape
    PhysicsPose shapeOffset{};   // the shape in its object's frame (the collider's centre)
    PhysicsPose objectPose{};    // world pose of the collider's object while it has no body
    bool isTrigger = false;      // reports overlaps, never pushes
    PhysicsMaterial material{};
    int32_t layer = 0;           // 0..31
};

// One collider of a PhysicsSimulation: a shape on its own (static) or a part of a body.
// Reached only through PhysicsSimulation::Collider(id) and never kept across frames.
// Main thread only; changes made inside a step take effect when it ends.
class PhysicsCollider
{
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    PhysicsColliderId Id() const { return m_id; }
    // The body this collider is part of; empty for a static collider.
    PhysicsBodyId Body() const { return m_body; }

    // Replaces the shape; the old one is freed at once (inside a step, when it ends). False (and
    // no shape, so the collider touches nothing) when the desc describes nothing.
    bool SetShape(const ShapeDesc& shape, glm::vec3 scale = glm::vec3(1.0f));
    void ClearShape();
    bool HasShape() const { return m_shape != nullptr; }
    const PhysicsShape* Shape() const { return m_shape.get(); }

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    const PhysicsMaterial& Material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material);
    int32_t Layer() const { return m_layer; }
    void SetLayer(int32_t layer);
    // A disabled collider is out of the world: no contacts, no casts.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    const PhysicsPose& ShapeOffset() const { return m_shapeOffset; }
    void SetShapeOffset(const PhysicsPose& offset);
    // World pose of the collider's object while static; its pose in the body frame while part of
    // a body. Setting it moves a static collider at once (a teleport).
    const PhysicsPose& ObjectPose() const { return m_objectPose; }
    void SetObjectPose(const PhysicsPose& pose);
    // World pose of the collider's object, whether static or part of a body.
    PhysicsPose WorldObjectPose() const;

private:
    friend class PhysicsSimulation;

    PhysicsCollider(PhysicsSimulation& simulation, PhysicsColliderId id, const PhysicsColliderDef& def);
    void ReplaceShape(std::unique_ptr<PhysicsShape> shape);

    PhysicsSimulation& m_simulation;
    PhysicsColliderId m_id;
    std::unique_ptr<PhysicsShape> m_shape;
    // The collider's own Bullet object: a static collider, or a trigger that follows its body.
    // Solid colliders of a body have none; they are children of the body's compound.
    std::unique_ptr<btCollisionObject> m_object;
    PhysicsBodyId m_body{};
    PhysicsPose m_shapeOffset{};
    PhysicsPose m_objectPose{};
    PhysicsMaterial m_material{};
    int32_t m_layer = 0;
    bool m_isTrigger = false;
    bool m_enabled = true;
    bool m_inWorld = false;
};

}
