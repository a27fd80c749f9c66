#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// The end of an advert capture. Placed in a capture scene and bound there to whatever ends the
// recording: an animation event or a timeline signal (a message named `TRIGGER_MESSAGE` to its
// object) or a button. Raising it stops the content's reaction to touches, hides the hint and
// shows the completion screen. Main thread only.
class CPICompletedEvent : public Platform::Component
{
public:
    using BasicDelegate = std::function<void()>;

    // The message handler name that animation events and timeline signals use to end the capture.
    static constexpr const char* TRIGGER_MESSAGE = "TriggerCompleteEvent";

    // Subscribers hold the connection; a send with no listener does nothing.
    static constinit inline Platform::Event<> CPILevelComplete;

    static void SendLevelCompleteEvent() { CPILevelComplete.Send(); }

    // Raises `CPILevelComplete`; for the scene's bindings, no code calls it.
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }

    void OnCreated() override;
};
