#pragma once

#include <vector>

#include "gameplay/Patterns/PatternMovement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// Plays the `PatternMovement`s of its object one after another, for ever: forwards and wrapping
// round, or with ping-pong forwards and back (A, B, C, C, B, A, A, ...). The seconds a step
// overshoots are carried into the next one, and a carried time longer than a step skips it; at
// most one full cycle of steps is skipped in one go, the rest is carried on. The movements are
// gathered before the first frame (they give up their own loops and start then). Main thread
// only.
class Pattern : public Platform::Component
{
public:
    void SetPingpong(bool pingpong) { m_pingpong = pingpong; }
    void SetPlayOnStart(bool play) { m_playOnStart = play; }
    void SetSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }

    void PlayPattern() { PlayNext(); }
    void PlayNext();
    void Play();
    // Stops the current movement where it is.
    void StopPattern();

    int Current() const { return m_current; }
    bool Backwards() const { return m_backWards; }

    void OnStart() override;

private:
    void Gather();
    PatternMovement* CurrentMovement() const;

    std::vector<Platform::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;
    bool m_gathered = false;
    int m_skips = 0;
};

}
