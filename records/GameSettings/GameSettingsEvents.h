#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace QVGameSettings::GameSettings
{

// The remote settings' static event: a document from the back end is in force. Raised by the
// settings manager after each successful fetch that carried a document, never for a cached answer
// handed over before a fetch. Subscribing and unsubscribing swap the handler list with an atomic
// compare-and-exchange, so they need no lock and may happen from any thread and during a send;
// raising runs on the main thread and reads the list once. A subscriber that can go away holds the
// connection of `Connect`, or removes its key before it goes.
class GameSettingsEvents
{
public:
    using BasicEvent = std::function<void()>;

    GameSettingsEvents() = delete;

    static inline Platform::Event<> GameSettingsUpdated;

    // Calls every handler once, in subscription order; nothing without a subscriber.
    static void SendGameSettingsUpdatedEvent() { GameSettingsUpdated.Send(); }
};

}
