#pragma once

#include "core/UI/PopUpBase.h"

namespace QVCore::UI
{

// Shown by the connection rule while the device is offline: every `CHECK_TIME` seconds of scaled
// frame time it asks `Zazoruze.Core.IsAirplaneMode()` and closes itself (calling its closed
// callback) once the device is reachable again. It refuses the back button. Main thread only.
class PopUpForceConnection : public PopUpBase
{
public:
    static constexpr float CHECK_TIME = 1.0f;

    bool AllowHardBackButtonPress() const override { return false; }
    void OnFrame() override;

    // Seconds until the next check.
    float GetTimer() const { return m_timer; }

private:
    float m_timer = CHECK_TIME;
};

}
