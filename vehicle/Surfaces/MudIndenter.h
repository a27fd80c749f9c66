#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/WaterSurface.h"

namespace Platform
{
class Collider;
}

// Samples the ground under one wheel for the truck: how deep the wheel sinks in mud and whether it
// is under water. While driving is under way it asks the current stage's surface manager each frame
// to indent the ground at the wheel and for the mud depth there (0: surfaces do not deform here).
// The water state follows the water triggers the wheel's collider is inside. Main thread only.
class MudIndenter : public Platform::Component
{
public:
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_SPLATS = 0.3f;
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_LUMPS = 0.3f;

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

    void OnFrame() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    Platform::Ref<Platform::WaterSurface> m_overWater;
    bool m_firstUpdate = true;
    glm::vec3 m_lastPosition{0.0f};
    int64_t m_sampledFrames = 0;
};
