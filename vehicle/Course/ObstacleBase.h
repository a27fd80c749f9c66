#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RigidBody.h"

// Base of the course's obstacles: the obstacle's rigid body, the object's own when the scene gives
// none. Main thread only.
class ObstacleBase : public Platform::Component
{
public:
    Platform::RigidBody* Rigidbody() const { return m_rb.Get(); }
    void SetRigidbody(Platform::RigidBody* body) { m_rb = Platform::Ref<Platform::RigidBody>(body); }

    void OnCreated() override;

protected:
    Platform::Ref<Platform::RigidBody> m_rb;
};
