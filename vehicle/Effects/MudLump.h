#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// A lump of mud flung up by a tyre: after each `Reset` its visible child hops along the up curve
// over the up duration (its height is the curve at the elapsed fraction) with a fresh random
// tumble, then rests. The object itself stays where it was placed. Main thread only.
class MudLump : public Platform::Component
{
public:
    Platform::Ref<Platform::SceneObject> m_visibleLump;
    // Height of the visible child (m) over the fraction 0 to 1 of the hop.
    Platform::AnimationCurve m_moveUpAnim;
    float m_moveUpDuration = 0.6f;    // s, > 0
    float m_moveDownDuration = 0.6f;  // s, > 0

    // Starts the hop from the beginning with a new tumble (pitch and roll in [-20, 19] degrees, yaw
    // in [0, 359]); stamps the time since the scene was loaded.
    void Reset();
    bool IsMoving() const { return m_moving; }
    float SpawnTime() const { return m_spawnTime; }

    void OnFrame() override;

private:
    float m_animTimer = 0.0f;
    bool m_moving = false;
    // Lumps only ever hop up and fall back along the one curve; the down branch is kept for
    // templates that want a sink instead.
    bool m_movingUp = true;
    float m_spawnTime = 0.0f;
};
