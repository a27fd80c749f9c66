#pragma once

#include <memory>

#include "backend/Dynamic.h"
#include "platform/engine/Event.h"

namespace QVServer::Requests {
class Player;
}

namespace QVServer::Server {

// The back-end client's static events: a new player was created (everything player-specific is
// requested again), a known player was fetched, and the extra data of each successful response.
// Handlers run in subscription order on the raising thread (the main thread); a raise with no
// subscriber does nothing; an exception thrown by a subscriber reaches the raiser. Subscribing and
// unsubscribing during a raise take effect from the next one.
class ServerEvents {
public:
    using PlayerEvent = Platform::Event<const std::shared_ptr<Requests::Player>&>;
    using ExtraDataEvent = Platform::Event<const Dynamic::Table&>;

    ServerEvents() = delete;

    static inline PlayerEvent NewPlayer;
    // The fetched player; may be null.
    static inline PlayerEvent GotPlayer;
    static inline ExtraDataEvent ExtraData;

    static void SendNewPlayerEvent(const std::shared_ptr<Requests::Player>& player) { NewPlayer.Send(player); }
    static void SendGotPlayerEvent(const std::shared_ptr<Requests::Player>& player) { GotPlayer.Send(player); }
    static void SendExtraDataEvent(const Dynamic::Table& dataToSend) { ExtraData.Send(dataToSend); }
};

}
