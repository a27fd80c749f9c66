#pragma once

#include "platform/engine/Component.h"

// The refill button's handler: a rewarded video at "refill"; a finished video sends
// `FuelRefilled(1)` (a full tank). `FuelSystem::s_playingAd` is set while the video is asked for
// and cleared on every outcome, a missing advert layer included. Presses while its video has not
// answered are ignored: a second request would take the first one's answer. Main thread only.
class FuelPanel : public Platform::Component
{
public:
    static constexpr const char* BUTTON_NAME = "RefillButton";

    void OnRefillPressed();
    bool AdPending() const { return m_adPending; }

private:
    bool m_adPending = false;
};
