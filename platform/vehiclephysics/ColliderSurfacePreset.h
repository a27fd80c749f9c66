#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/physics/IGroundSurfaceSource.h"
#include "platform/vehiclephysics/SurfacePreset.h"

namespace Platform {

// The surface preset of the colliders on its object and below it: a wheel on them uses this
// preset whatever a terrain's texture weights or the ground-detection preset say (of several
// such components, the one nearest the collider wins). Without a preset, or while disabled, it
// answers nothing.
// Main thread only; read from inside the physics step.
class ColliderSurfacePreset final : public Component, public IGroundSurfaceSource {
public:
    ColliderSurfacePreset() = default;
    explicit ColliderSurfacePreset(std::shared_ptr<const SurfacePreset> preset) : m_preset(std::move(preset)) {}

    const std::shared_ptr<const SurfacePreset>& Preset() const { return m_preset; }
    void SetPreset(std::shared_ptr<const SurfacePreset> preset) { m_preset = std::move(preset); }

    bool SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const override;

private:
    std::shared_ptr<const SurfacePreset> m_preset;
};

}
