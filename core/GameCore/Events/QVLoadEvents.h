#pragma once

#include "platform/engine/Event.h"

namespace QVGameCore::Events
{

// Raised on the main thread by the load gate when the loading screen has closed.
class QVLoadEvents
{
public:
    QVLoadEvents() = delete;

    static constinit inline Platform::Event<> LoadScreenClosedEvent;

    static void SendLoadScreenClosedEvent() { LoadScreenClosedEvent.Send(); }
};

}
