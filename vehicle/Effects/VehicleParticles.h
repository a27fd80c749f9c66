#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// The burst of particles around the truck when its "engine" or "fuel" upgrade gains a level: a
// copy of the inactive burst model is made beside the model, plays, and is destroyed after its
// particle system's duration, so quick upgrades overlap. Other upgrades play nothing. Main thread only.
class VehicleParticles : public Platform::Component
{
public:
    static constexpr const char* ENGINE_UPGRADE = "engine";
    static constexpr const char* FUEL_UPGRADE = "fuel";

    // The inactive model (a particle system) and the template it was built from, which copies it.
    Platform::Ref<Platform::SceneObject> m_upgradeVFXModel;
    std::string m_upgradeVFXTemplate;

    // Bursts made so far.
    int64_t BurstsPlayed() const { return m_burstsPlayed; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlayBurst(const std::string& upgrade);

    Platform::EventConnection m_upgraded;
    int64_t m_burstsPlayed = 0;
};
