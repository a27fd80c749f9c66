#pragma once

#include <memory>
#include <utility>

#include "platform/physics/PhysicsTypes.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"

namespace Platform {

class PhysicsWorld;

// The vehicle's ground detection: which surface preset lies under a wheel's ray hit. It asks the
// ground itself first, the IGroundSurfaceSource components of the hit collider's object and then
// of its parents, in order: the first answer that names a surface preset wins, else the first
// answer with texture weights. Then it maps the answer through the ground-detection preset (see
// GroundDetectionPreset). Main thread only; resolves from inside the physics step.
class VehicleGroundDetection {
public:
    const std::shared_ptr<const GroundDetectionPreset>& Preset() const { return m_preset; }
    // Takes effect at the next physics step; null leaves only the grounds' own presets.
    void SetPreset(std::shared_ptr<const GroundDetectionPreset> preset) { m_preset = std::move(preset); }

    // The world whose colliders are asked; null asks no ground (every hit gets the fallback).
    void SetWorld(const PhysicsWorld* world) { m_world = world; }

    // The surface preset under a hit; null when neither the ground nor the preset names one.
    std::shared_ptr<const SurfacePreset> Resolve(const GroundSurfaceQuery& query) const;

private:
    bool SampleGround(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const;

    std::shared_ptr<const GroundDetectionPreset> m_preset;
    const PhysicsWorld* m_world = nullptr;
};

}
