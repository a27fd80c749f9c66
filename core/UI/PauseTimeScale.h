#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace QVCore::UI
{

// Freezes the game while it lives: the engine's time scale is 0 from the creation of the first
// instance until the last one is destroyed, when it goes back to 1. Main thread only.
class PauseTimeScale : public Platform::Component
{
public:
    static std::int32_t GetPauseCount() { return m_pauseCount; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Static despite its prefix: the system names the live-instance count so.
    static inline std::int32_t m_pauseCount = 0;
};

}
