#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Platform
{

// Names of the 32 physics layers and which layer pairs may touch. Layer n is bit n of a mask.
// A fresh table names "Default" (0) and "terrain" (1) and lets every pair touch.
// Main thread only; PhysicsWorld owns one, and scene builders add the rest by name.
class PhysicsLayers
{
public:
    static constexpr int32_t LAYER_COUNT = 32;
    static constexpr int32_t DEFAULT_LAYER = 0;
    static constexpr int32_t TERRAIN_LAYER = 1;

    PhysicsLayers();

    // Index of a named layer, or -1 when no layer has that name (names are case-sensitive).
    int32_t NameToLayer(std::string_view name) const;
    // Name of a layer; empty for an unnamed layer or an index outside 0..31.
    const std::string& LayerToName(int32_t layer) const;

    // Names a layer; false (and no change) for an index outside 0..31, an empty name or a name
    // that another layer already has.
    bool SetLayerName(int32_t layer, std::string name);
    // The index of `name`, naming the lowest unnamed layer when it is new; -1 when all are named.
    int32_t AddLayer(std::string name);

    // Mask of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    uint32_t GetMask(std::span<const std::string> names) const;
    // Bit of one layer; 0 for an index outside 0..31.
    static uint32_t MaskOf(int32_t layer);

    // Symmetric: whether colliders on layers a and b collide and report contacts. Casts are not
    // affected; they use their own mask. Out-of-range indices are ignored (and never collide).
    void SetLayersCollide(int32_t a, int32_t b, bool collide);
    bool LayersCollide(int32_t a, int32_t b) const;
    // Mask of the layers that layer `layer` collides with.
    uint32_t CollisionMask(int32_t layer) const;

private:
    uint32_t MaskOfName(std::string_view name) const;

    std::array<std::string, LAYER_COUNT> m_names;
    std::array<uint32_t, LAYER_COUNT> m_collides;
};

}
