#pragma once

#include "platform/engine/Event.h"

namespace QVGDPR::GDPR
{

// Whether the player may be tracked, published at every consent update: at once, and again two
// seconds of game time later for listeners that must wait for the services they switch. A send
// with no listener does nothing. Main thread only.
class GDPREvents
{
public:
    GDPREvents() = delete;

    static inline Platform::Event<bool> GDPRCanTrackEvent;
    static inline Platform::Event<bool> DelayedGDPRCanTrackEvent;

    static void SendGDPRCanTrackEvent(bool canTrack) { GDPRCanTrackEvent.Send(canTrack); }
    static void SendDelayedGDPRCanTrackEvent(bool canTrack) { DelayedGDPRCanTrackEvent.Send(canTrack); }
};

}
