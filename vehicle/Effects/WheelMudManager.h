#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

class MudIndenter;

// The mud lumps stuck to one tyre, on the object that turns with the tyre. In deep mud a lump
// sticks at a random point of the tread every 0.4 to 1 m driven (at most `MAX_LUMPS`); under water
// the oldest lump washes off every 0.5 to 1 m, the distance counted twice per frame. Main thread only.
class WheelMudManager : public Platform::Component
{
public:
    static constexpr int32_t MAX_LUMPS = 100;
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_WHEEL_LUMPS = 0.1f;

    // Template resource paths; a lump is made from a random one.
    std::vector<std::string> m_lumpTemplates;
    float m_wheelRadius = 1.0f;     // m: lumps sit on this circle about the object's x axis
    float m_wheelThickness = 0.6f;  // m: lumps spread over this width along x
    Platform::Ref<MudIndenter> m_mudIndenter;

    // Attached lumps, oldest first.
    const std::deque<Platform::Ref<Platform::SceneObject>>& MudLumps() const { return m_mudLumps; }
    std::size_t LumpCount() const { return m_mudLumps.size(); }

    void OnStart() override;
    void OnFrame() override;

private:
    void RemovalStep(float distance);
    void AttachStep(float distance);

    std::deque<Platform::Ref<Platform::SceneObject>> m_mudLumps;
    float m_distanceToNextMudLump = 0.0f;
    float m_distanceSinceLastMudLump = 0.0f;
    glm::vec3 m_lastPosition{0.0f};
    bool m_firstUpdate = true;
};
