#include "game/Capture/CPICompletedEvent.h"

void CPICompletedEvent::OnCreated()
{
    // Timelines and animators reach components only by message name, so the binding is a handler.
    RegisterMessageHandler(TRIGGER_MESSAGE, [this](const std::string&) { TriggerCompleteEvent(); });
}
