#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

// A rectangle of texture-weight cells copied out of (or into) a terrain's alphamap. Cell (x, y)
// lies x cells along the terrain's +X and y cells along its +Z; each cell holds one weight per
// texture layer, 0 to 1. A default block is empty (0 x 0) and is what a refused read returns.
struct AlphamapBlock {
    int32_t width = 0;   // cells along +X
    int32_t height = 0;  // cells along +Z
    int32_t layers = 0;  // weights per cell
    std::vector<float> weights;  // weights[(y * width + x) * layers + layer]

    AlphamapBlock() = default;
    // A zero-filled block; negative dimensions are taken as 0.
    AlphamapBlock(int32_t blockWidth, int32_t blockHeight, int32_t layerCount)
        : width(blockWidth > 0 ? blockWidth : 0),
          height(blockHeight > 0 ? blockHeight : 0),
          layers(layerCount > 0 ? layerCount : 0),
          weights(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(layers),
                  0.0f)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    // Unchecked beyond a debug assertion: callers stay inside the block.
    float Weight(int32_t x, int32_t y, int32_t layer) const { return weights[Index(x, y, layer)]; }
    void SetWeight(int32_t x, int32_t y, int32_t layer, float weight) { weights[Index(x, y, layer)] = weight; }

private:
    std::size_t Index(int32_t x, int32_t y, int32_t layer) const
    {
        assert(x >= 0 && x < width && y >= 0 && y < height && layer >= 0 && layer < layers);
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(layers) +
               static_cast<std::size_t>(layer);
    }
};

// One kind of tree a terrain scatters: the resource path of the template it draws.
struct TreePrototype {
    std::string templatePath;
};

// One tree on a terrain. The position is normalised over the terrain: x and z run 0 to 1 across
// its size, y 0 to 1 of its height scale (trees are drawn standing on the ground at their x, z).
struct TreeInstance {
    glm::vec3 position{0.0f};
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotationDegrees = 0.0f;  // about +Y
    int32_t prototypeIndex = 0;    // into the terrain data's tree prototypes

    friend bool operator==(const TreeInstance&, const TreeInstance&) = default;
};

}
