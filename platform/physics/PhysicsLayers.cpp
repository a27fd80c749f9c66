/*
 * Keeps two tables indexed by layer, one of names and one of collision masks, and answers from
 * them by linear search or bit test. Name-based masks go through NameToLayer and then MaskOf, so
 * an unknown name (-1) ends as an empty mask. An index from a caller passes InRange before it
 * reaches an array or a shift.
 */
#include "platform/physics/PhysicsLayers.h"

namespace Platform
{

namespace
{

bool InRange(int32_t layer)
{
    return layer >= 0 && layer < PhysicsLayers::LAYER_COUNT;
}

const std::string EMPTY_NAME;

}

PhysicsLayers::PhysicsLayers()
{
    m_names[DEFAULT_LAYER] = "Default";
    m_names[TERRAIN_LAYER] = "terrain";
    m_collides.fill(0xFFFFFFFFu);
}

int32_t PhysicsLayers::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
    {
        return -1;
    }
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
    {
        if (m_names[i] == name)
        {
            return i;
        }
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int32_t layer) const
{
    return InRange(layer) ? m_names[layer] : EMPTY_NAME;
}

bool PhysicsLayers::SetLayerName(int32_t layer, std::string name)
{
    if (!InRange(layer) || name.empty())
    {
        return false;
    }
    const int32_t existing = NameToLayer(name);
    // Giving a layer the name it already has is no clash and succeeds.
    if (existing >= 0 && existing != layer)
    {
        return false;
    }
    m_names[layer] = std::move(name);
    return true;
}

int32_t PhysicsLayers::AddLayer(std::string name)
{
    if (name.empty())
    {
        return -1;
    }
    const int32_t existing = NameToLayer(name);
    if (existing >= 0)
    {
        return existing;
    }
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
    {
        if (m_names[i].empty())
        {
            m_names[i] = std::move(name);
            return i;
        }
    }
    return -1;
}

uint32_t PhysicsLayers::MaskOfName(std::string_view name) const
{
    return MaskOf(NameToLayer(name));
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const
{
    uint32_t mask = 0;
    for (std::string_view name : names)
    {
        mask |= MaskOfName(name);
    }
    return mask;
}

uint32_t PhysicsLayers::GetMask(std::span<const std::string> names) const
{
    uint32_t mask = 0;
    for (const std::string& name : names)
    {
        mask |= MaskOfName(name);
    }
    return mask;
}

uint32_t PhysicsLayers::MaskOf(int32_t layer)
{
    // Layer 3 gives 8. The range check also guards the shift, which is undefined for a negative
    // count or for 32 and up.
    return InRange(layer) ? (1u << static_cast<uint32_t>(layer)) : 0u;
}

void PhysicsLayers::SetLayersCollide(int32_t a, int32_t b, bool collide)
{
    if (!InRange(a) || !InRange(b))
    {
        return;
    }
    if (collide)
    {
        // Both rows are written so that LayersCollide and CollisionMask can each read a single
        // row.
        m_collides[a] |= MaskOf(b);
        m_collides[b] |= MaskOf(a);
    }
    else
    {
        m_collides[a] &= ~MaskOf(b);
        m_collides[b] &= ~MaskOf(a);
    }
}

bool PhysicsLayers::LayersCollide(int32_t a, int32_t b) const
{
    return InRange(a) && InRange(b) && (m_collides[a] & MaskOf(b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int32_t layer) const
{
    return InRange(layer) ? m_collides[layer] : 0u;
}

}
