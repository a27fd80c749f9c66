#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/WaterSurface.h"

namespace Platform
{
class Collider;
}

class MudLump;

// Samples the ground under one wheel for the truck: how deep the wheel sinks in mud and whether it
// is under water. While driving is under way it asks the current stage's surface manager each frame
// to indent the ground at the wheel and for the mud depth there (0: surfaces do not deform here).
// The water state follows the water triggers the wheel's collider is inside. Deep mud would fling
// lumps from a pool of 10 (reused in turn, both sides of the tyre) and leave decals; the lump
// template follows the current stage's surface template on each restart. Main thread only.
class MudIndenter : public Platform::Component
{
public:
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_SPLATS = 0.3f;
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_LUMPS = 0.3f;
    static constexpr int32_t MUD_LUMP_POOL_SIZE = 10;
    // Metres between flung lumps, and between decals, drawn afresh after each.
    static constexpr float MIN_SPAWN_DISTANCE = 2.0f;
    static constexpr float MAX_SPAWN_DISTANCE = 10.0f;
    // Metres from the wheel to each side where lumps land.
    static constexpr float LUMP_SIDE_OFFSET = 0.7f;
    // Metres a lump starts below the surface, so that it rises out of it.
    static constexpr float LUMP_SINK = 0.1f;

    // Size of the indentation requested at the wheel, metres.
    float m_radius = 1.0f;
    // Metres the wheel sinks in mud, >= 0; read by the truck every frame.
    float m_depthOfMud = 0.0f;

    float DepthOfMud() const { return m_depthOfMud; }
    // Inside a water trigger.
    bool IsOverWater() const { return static_cast<bool>(m_overWater); }
    // Inside a water trigger whose water level is above this indenter.
    bool IsUnderWater() const;

    // The frames this indenter sampled the ground, while driving.
    int64_t SampledFrames() const { return m_sampledFrames; }

    // The template path of the flung lumps (the pool keeps the lumps it has).
    const std::string& LumpTemplate() const { return m_lumpTemplate; }
    void SetLumpTemplate(std::string resourcePath) { m_lumpTemplate = std::move(resourcePath); }
    // The pool, oldest first; filled at start.
    const std::deque<Platform::Ref<MudLump>>& MudLumpPool() const { return m_mudLumpQueue; }
    // Flings the oldest pooled lump to the ground under `position` (x and z) and sends it to the
    // back of the pool; a pooled lump destroyed meanwhile is made again.
    void SpawnMudLump(glm::vec3 position);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    MudLump* MakeLump() const;
    void DecalStep(glm::vec3 displacement);
    void LumpStep(glm::vec3 position, glm::vec3 displacement);
    void TakeTemplates();

    Platform::Ref<Platform::WaterSurface> m_overWater;
    bool m_firstUpdate = true;
    glm::vec3 m_lastPosition{0.0f};
    glm::vec3 m_velocity{0.0f};
    int64_t m_sampledFrames = 0;
    // Per side of the tyre (0: left of the motion, 1: right).
    std::array<float, 2> m_distanceToNextMudLump{};
    std::array<float, 2> m_distanceSinceLastMudLump{};
    float m_distanceToNextMudDecal = 0.0f;
    float m_distanceSinceLastMudDecal = 0.0f;
    std::deque<Platform::Ref<MudLump>> m_mudLumpQueue;
    std::string m_lumpTemplate;
    // Kept with the sampling though nothing reads it: the ground is found through the surfaces.
    uint32_t m_terrainLayerMask = 0;
    Platform::EventConnection m_restarted;
};
