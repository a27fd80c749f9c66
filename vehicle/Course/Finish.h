#pragma once

#include "platform/engine/Component.h"

// The stage's finish trigger: the first contact by a collider of a rigid body tagged "Vehicle"
// completes the stage through the level manager; every later contact does nothing, so two colliders
// of the truck entering in one step complete it once. Main thread only.
class Finish : public Platform::Component
{
public:
    bool Triggered() const { return m_triggered; }

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    bool m_triggered = false;
};
