#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Bounds.h"

namespace Platform
{
class RigidBody;
}

// One plank of a suspension bridge: its rigid body, its own object's when none is set. Main thread
// only.
class BridgeSlat : public Platform::Component
{
public:
    Platform::RigidBody* rigidbody() const;
    void SetRigidbody(Platform::RigidBody* body);

    // The box, in the slat's frame, enclosing every mesh of the slat and its children (each mesh's
    // bounds recalculated first), grown from an empty box at the origin; its half-sizes are then
    // turned a quarter turn about the up axis, since the bridge lays its slats across the span.
    Platform::Bounds GetLocalBounds() const;

    void OnCreated() override;

private:
    Platform::Ref<Platform::RigidBody> m_rb;
};
