#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace QVGameCore::LoadGame
{

// The framework's own object of the load gate: it holds the gate until the first remote settings
// document arrives or its wait runs out, and reports how long the settings took. The wait is
// TIME_WAIT_MS_FIRST_BOOT on the first boot; on later boots the remote `loadGameSettings` block's
// `timeoutOnSubsequentBoots`, or TIME_WAIT_MS_OTHER_BOOT without that block. It counts down by one
// frame period of the app's target frame rate per frame, whatever the real frame time.
//
// Added to the scene object "QVLoadManager" before `QVLoadManager`; registers with the gate through
// `Zazoruze.GameCore` before its first frame. Main thread only.
class QVLoadGameSettings : public Platform::Component
{
public:
    static constexpr std::int64_t TIME_WAIT_MS_FIRST_BOOT = 2500;
    static constexpr std::int64_t TIME_WAIT_MS_OTHER_BOOT = 1000;

    // Seconds left to wait; 0 once the wait has run out.
    float GetTimeRemaining() const { return m_timeRemaining; }

    // A remote settings document arrived: reports the time since the session start and leaves the
    // gate. Each update until this object is destroyed does so again.
    void OnGameSettingsUpdated();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void TimeOut();
    void UnregisterFromGate();

    float m_timeRemaining = 0.0f;
};

}
