/*
 * Turns each `PROPAGATE_MESSAGE` text sent to the object into a `PropagateEvent` call.
 */
#include "game/HUD/EventPropagator.h"

void EventPropagator::OnCreated()
{
    RegisterMessageHandler(PROPAGATE_MESSAGE, [this](const std::string& eventName) { PropagateEvent(eventName); });
}
