#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// Holds the run loop's truck still for as long as it exists: frozen when created (its velocities
// kept for the release), unfrozen when destroyed. Main thread only.
class RaceStopper : public Platform::Component
{
public:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Platform::Ref<Platform::SceneObject> m_truck;
};
