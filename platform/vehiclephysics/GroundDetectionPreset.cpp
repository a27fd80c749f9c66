/*
 * Chooses a surface preset by trying the sample's own preset, then the first map that lists its
 * strongest texture layer, then the fallback map. The lookups return -1 or null for "none", which
 * is what moves Resolve on to the next source.
 */
#include "platform/vehiclephysics/GroundDetectionPreset.h"

#include <algorithm>

namespace Platform {

namespace {

int32_t DominantLayer(const GroundSurfaceSample& sample)
{
    // Bounds the loop whatever count the sample carries; a negative count becomes 0 and yields no
    // layer.
    const int32_t count = std::clamp(sample.textureLayerCount, 0, GroundSurfaceSample::MAX_TEXTURE_LAYERS);
    int32_t best = -1;
    // Starting at 0 makes a terrain with only zero weights return -1. Weights 0.2, 0.5, 0.5 give
    // layer 1.
    float bestWeight = 0.0f;
    for (int32_t layer = 0; layer < count; ++layer) {
        // Strictly greater: ties keep the lower layer, and NaN weights never win.
        if (sample.textureWeights[layer] > bestWeight) {
            bestWeight = sample.textureWeights[layer];
            best = layer;
        }
    }
    return best;
}

}

std::shared_ptr<const SurfacePreset> GroundDetectionPreset::Resolve(const GroundSurfaceSample* sample) const
{
    if (sample != nullptr) {
        if (sample->surfacePreset) {
            return sample->surfacePreset;
        }
        const int32_t layer = DominantLayer(*sample);
        const int32_t map = layer >= 0 ? MapOfTexture(layer) : -1;
        if (map >= 0) {
            // A listed layer settles the matter: a map with a null preset returns null here rather
            // than the fallback.
            return surfaceMaps[static_cast<std::size_t>(map)].surfacePreset;
        }
    }
    const SurfaceMap* fallback = FallbackMap();
    return fallback != nullptr ? fallback->surfacePreset : nullptr;
}

int32_t GroundDetectionPreset::MapOfTexture(int32_t textureLayer) const
{
    for (std::size_t i = 0; i < surfaceMaps.size(); ++i) {
        const std::vector<int32_t>& textures = surfaceMaps[i].terrainTextures;
        if (std::find(textures.begin(), textures.end(), textureLayer) != textures.end()) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const SurfaceMap* GroundDetectionPreset::FallbackMap() const
{
    if (fallbackSurfaceMap < 0 || static_cast<std::size_t>(fallbackSurfaceMap) >= surfaceMaps.size()) {
        return nullptr;
    }
    return &surfaceMaps[static_cast<std::size_t>(fallbackSurfaceMap)];
}

}
