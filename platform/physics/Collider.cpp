/*
 * Carries a collider component's settings into the simulation while it belongs to a world. Each
 * setter stores its value first, so a change made outside a world is kept in the component.
 * Trigger flag and material go straight to the simulated collider, while a new centre or shape
 * makes the world resolve the collider's entry again.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace Platform
{

Collider::~Collider() = default;

void Collider::SetTrigger(bool isTrigger)
{
    m_isTrigger = isTrigger;
    if (PhysicsCollider* collider = m_world ? m_world->Simulation().Collider(m_id) : nullptr)
    {
        collider->SetTrigger(isTrigger);
    }
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    m_material = material;
    if (PhysicsCollider* collider = m_world ? m_world->Simulation().Collider(m_id) : nullptr)
    {
        collider->SetMaterial(material);
    }
}

void Collider::SetCenter(glm::vec3 center)
{
    m_center = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const
{
    if (!m_world)
    {
        return nullptr;
    }
    const PhysicsCollider* collider = m_world->Simulation().Collider(m_id);
    // A simulated collider with no body component behind it, such as a static one, gives null.
    return collider ? m_world->BodyFor(collider->Body()) : nullptr;
}

bool Collider::HasShape() const
{
    const PhysicsCollider* collider = m_world ? m_world->Simulation().Collider(m_id) : nullptr;
    return collider && collider->HasShape();
}

void Collider::OnEnabled()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->AddCollider(*this);
    }
}

void Collider::OnDisabled()
{
    // Leaves the world it joined, whatever Current() returns by now.
    if (m_world)
    {
        m_world->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged()
{
    if (!m_world)
    {
        return;
    }
    if (PhysicsWorld::ColliderEntry* entry = m_world->EntryOf(*this))
    {
        m_world->ResolveCollider(*entry, true);
    }
}

}
