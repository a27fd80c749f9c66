#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace Platform
{

// Defined by the vehicle package; a ground only hands one on, so it need not know what it holds.
struct SurfacePreset;

// Where a wheel's ray met the ground.
struct GroundSurfaceQuery
{
    glm::vec3 point{0.0f};  // world, metres
    glm::vec3 normal{0.0f}; // unit, world
    PhysicsColliderId collider{};
};

// What the ground says about itself at a point: a surface preset of its own, or the weights of
// its texture layers (a terrain), or both. Layer i's weight is textureWeights[i], 0..1.
struct GroundSurfaceSample
{
    static constexpr int32_t MAX_TEXTURE_LAYERS = 16;

    std::shared_ptr<const SurfacePreset> surfacePreset;
    std::array<float, MAX_TEXTURE_LAYERS> textureWeights{};
    int32_t textureLayerCount = 0; // 0..MAX_TEXTURE_LAYERS
};

// Implemented by a component on a collider's object (or one of its parents) that knows what the
// ground is made of there: terrain tiles answer texture weights, surfaces their preset. Vehicles
// ask it from inside the physics step, once per grounded wheel and step, so an answer must only
// read state, must not touch physics objects and should not allocate.
class IGroundSurfaceSource
{
public:
    virtual ~IGroundSurfaceSource() = default;

    // Fills `sample` for the ground at `query.point`; false when this source knows nothing there,
    // in which case the sample is not read.
    virtual bool SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const = 0;
};

}
