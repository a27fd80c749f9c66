#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Relays named events set up in a scene: `PropagateEvent(name)` raises the propagated event with
// the name. Animation events and timeline signals reach it as the message `PROPAGATE_MESSAGE` to
// its object, whose text is the name; buttons call it directly. Main thread only.
class EventPropagator : public Platform::Component
{
public:
    static constexpr const char* PROPAGATE_MESSAGE = "PropagateEvent";

    // The scene's listeners connect here.
    Platform::Event<const std::string&>& PropagatedEvent() { return m_event; }

    void PropagateEvent(const std::string& eventName) { m_event.Send(eventName); }

    void OnCreated() override;

private:
    Platform::Event<const std::string&> m_event;
};
