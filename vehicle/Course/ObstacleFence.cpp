/*
 * Holds a fence together as one kinematic body until a vehicle hits it, then gives its pieces
 * bodies of their own. Only colliders listed in the pieces vector come loose. PopulatePieces fills
 * that list and the start step does not, so it must be ready before the hit.
 */
#include "vehicle/Course/ObstacleFence.h"

#include <functional>

#include "game/Flow/Tags.h"
#include "platform/engine/Contact.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace
{

void SetLayerRecursively(Platform::SceneObject& object, std::int32_t layer)
{
    object.SetLayer(layer);
    const Platform::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        SetLayerRecursively(transform.Child(i)->Owner(), layer);
    }
}

}

void ObstacleFence::PopulatePieces()
{
    m_pieces.clear();
    for (Platform::Collider* collider : Owner().GetComponentsInChildren<Platform::Collider>(true))
    {
        m_pieces.emplace_back(collider);
    }
}

void ObstacleFence::OnStart()
{
    SetLayerRecursively(Owner(), Owner().Layer());
    if (Platform::RigidBody* body = m_rb.Get())
    {
        body->SetKinematic(true);
    }
}

void ObstacleFence::OnCollisionEnter(const Platform::Collision& collision)
{
    Platform::RigidBody* other = collision.body.Get();
    if (m_detached || other == nullptr || !other->Owner().CompareTag(Tags::VEHICLE))
    {
        return;
    }
    // Set before anything else, so a second contact of the truck cannot slow it again.
    m_detached = true;
    // The solver has already pushed the truck back off the kinematic fence in this step; the speed
    // it keeps is a share of the speed it came in with, which the contact reports.
    other->SetVelocity(-collision.relativeVelocity * m_HitSpeedFactor);
    DetachPieces();
}

void ObstacleFence::DetachPieces()
{
    SetLayerRecursively(Owner(), 0);
    const Platform::RigidBody* fence = m_rb.Get();
    // Pieces that are gone by now still count, so the others do not grow heavier: a 100 kg fence
    // listed with 5 pieces gives each one 20 kg. With an empty list the loop, and so the division,
    // never runs.
    const float pieceCount = static_cast<float>(m_pieces.size());
    for (const Platform::Ref<Platform::Collider>& piece : m_pieces)
    {
        Platform::Collider* collider = piece.Get();
        if (collider == nullptr)
        {
            continue;
        }
        auto* body = collider->Owner().AddComponent<Platform::RigidBody>();
        if (fence != nullptr)
        {
            body->SetDrag(fence->Drag());
            body->SetAngularDrag(fence->AngularDrag());
            body->SetMass(fence->Mass() / pieceCount);
        }
    }
}
