#pragma once

#include "platform/engine/Event.h"

namespace QVXPromo::Events
{

// What the in-house promotion's on-screen controls report to the stage that shows them: the skip
// and exit buttons, the end of a stage's duration, and the sound toggle (true when the sound is now
// on). Subscribe with `Connect` (the connection ends the subscription) or the keyed `Add`/`Remove`;
// both are safe from any thread, also from inside a handler. A send with no listener does nothing;
// sends run on the main thread.
class XPromoDisplayDriverEvents
{
public:
    XPromoDisplayDriverEvents() = delete;

    static inline Platform::Event<> OnSkipButtonPressedEvent;
    static inline Platform::Event<> OnDurationTimerEndedEvent;
    static inline Platform::Event<> OnExitButtonPressedEvent;
    static inline Platform::Event<bool> OnAudioButtonClickedEvent;

    static void SendSkipButtonPressedEvent() { OnSkipButtonPressedEvent.Send(); }
    static void SendDurationTimerEndedEvent() { OnDurationTimerEndedEvent.Send(); }
    static void SendExitButtonPressedEvent() { OnExitButtonPressedEvent.Send(); }
    static void SendOnAudioButtonClickedEvent(bool status) { OnAudioButtonClickedEvent.Send(status); }
};

}
