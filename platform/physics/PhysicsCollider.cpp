/*
 * Holds the settings of one collider and has the simulation bring its Bullet objects in line with
 * them. The simple setters ignore an unchanged value, store a new one and then call
 * RefreshCollider. A new shape goes through ReplaceShape, put off with Defer while a step is
 * running. The object pose is relative to the body when there is one, and to the world otherwise.
 */
#include "platform/physics/PhysicsCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToPose;

PhysicsCollider::PhysicsCollider(PhysicsSimulation& simulation, PhysicsColliderId id, const PhysicsColliderDef& def)
    : m_simulation(simulation)
    , m_id(id)
    , m_shapeOffset(def.shapeOffset)
    , m_objectPose(def.objectPose)
    , m_material(def.material)
    , m_layer(def.layer)
    , m_isTrigger(def.isTrigger)
{
}

PhysicsCollider::~PhysicsCollider() = default;

bool PhysicsCollider::SetShape(const ShapeDesc& shape, glm::vec3 scale)
{
    // The extra shared_ptr lets the deferred lambda be copied, which one holding the unique_ptr
    // itself could not be.
    auto fresh = std::make_shared<std::unique_ptr<PhysicsShape>>(PhysicsShape::Create(shape, scale));
    const bool valid = *fresh != nullptr;
    if (m_simulation.IsStepping())
    {
        // Captures the id, not this: the collider may be gone when the work runs, and then the new
        // shape is simply dropped.
        m_simulation.Defer([&simulation = m_simulation, id = m_id, fresh] {
            if (PhysicsCollider* collider = simulation.Collider(id))
            {
                collider->ReplaceShape(std::move(*fresh));
            }
        });
        return valid;
    }
    ReplaceShape(std::move(*fresh));
    return valid;
}

void PhysicsCollider::ClearShape()
{
    // Goes through SetShape so that clearing during a step is deferred too.
    SetShape(TriangleMeshShapeDesc{});
}

void PhysicsCollider::ReplaceShape(std::unique_ptr<PhysicsShape> shape)
{
    // Bullet still points at the old shape: everything that uses it leaves the world first.
    m_simulation.RemoveColliderObject(*this);
    if (PhysicsBody* body = m_simulation.Body(m_body))
    {
        m_simulation.DetachBodyShapes(*body);
    }
    // The assignment destroys the old shape, so it stands after both removals and before the
    // refresh that picks up the new one.
    m_shape = std::move(shape);
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetTrigger(bool isTrigger)
{
    if (isTrigger == m_isTrigger)
    {
        return;
    }
    m_isTrigger = isTrigger;
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetMaterial(const PhysicsMaterial& material)
{
    if (material == m_material)
    {
        return;
    }
    m_material = material;
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetLayer(int32_t layer)
{
    if (layer == m_layer)
    {
        return;
    }
    m_layer = layer;
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetShapeOffset(const PhysicsPose& offset)
{
    if (offset == m_shapeOffset)
    {
        return;
    }
    m_shapeOffset = offset;
    m_simulation.RefreshCollider(*this);
}

void PhysicsCollider::SetObjectPose(const PhysicsPose& pose)
{
    if (pose == m_objectPose)
    {
        return;
    }
    m_objectPose = pose;
    // Only a static collider already in the world can be moved in place; the others take the full
    // refresh.
    if (m_simulation.Body(m_body) || !m_object || !m_inWorld)
    {
        m_simulation.RefreshCollider(*this);
        return;
    }
    // A static collider moves in place; its pairs are kept. Bodies asleep where it was or where it
    // goes must notice.
    m_simulation.WakeBodiesNear(*m_object);
    // Read from right to left: the shape's own offset, the collider's offset on its object, then
    // the object's place in the world.
    m_object->setWorldTransform(ToBullet(m_objectPose) * ToBullet(m_shapeOffset) * m_shape->Offset());
    m_simulation.m_world->updateSingleAabb(m_object.get());
    m_simulation.WakeBodiesNear(*m_object);
}

PhysicsPose PhysicsCollider::WorldObjectPose() const
{
    if (const PhysicsBody* body = m_simulation.Body(m_body))
    {
        // An unrotated body at (10, 0, 0) and an object pose at (0, 2, 0) give (10, 2, 0).
        return ToPose(ToBullet(body->Pose()) * ToBullet(m_objectPose));
    }
    return m_objectPose;
}

}
