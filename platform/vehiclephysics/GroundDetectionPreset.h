#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/IGroundSurfaceSource.h"
#include "platform/vehiclephysics/SurfacePreset.h"

namespace Platform {

// One kind of ground of a ground-detection preset and the surface preset it gives.
struct SurfaceMap {
    std::string name;
    std::shared_ptr<const SurfacePreset> surfacePreset;
    std::vector<int32_t> terrainTextures;  // terrain texture layers (0-based) that are this ground
};

// Maps the ground under a wheel to a surface preset. Shared, immutable data asset.
//
// A ground that names its own surface preset gets that preset. A terrain gets the map of its
// dominant texture layer (the highest weight; the lower layer on a tie), the first map listing
// it. Everything else (ground that says nothing, a layer no map lists, all weights 0) gets the
// fallback map.
struct GroundDetectionPreset {
    std::string name;
    std::vector<SurfaceMap> surfaceMaps;
    int32_t fallbackSurfaceMap = 0;  // index into surfaceMaps; out of range: no fallback

    // The surface preset for the ground described by `sample`, or by nothing when null; null
    // when the rules above give none.
    std::shared_ptr<const SurfacePreset> Resolve(const GroundSurfaceSample* sample) const;

    // Index of the map listing `textureLayer`, or -1.
    int32_t MapOfTexture(int32_t textureLayer) const;
    const SurfaceMap* FallbackMap() const;
};

}
