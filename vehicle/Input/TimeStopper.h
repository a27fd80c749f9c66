#pragma once

#include "platform/engine/Component.h"

// Freezes game time while it exists: the time scale is 0 from its creation to its destruction.
// Stoppers are counted per application, so nested ones work: the first one created keeps the
// scale it found, and the last one destroyed puts that scale back. Main thread only.
class TimeStopper : public Platform::Component
{
public:
    float m_timeScale = 1.0f;  // the scale found by the first stopper of a nest

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Live stoppers of the current application.
    static int Count();

private:
    bool m_counted = false;
};
