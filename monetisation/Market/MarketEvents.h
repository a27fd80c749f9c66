#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace QVMarket::Events
{

// The soft economy's static events, each a plain notification without arguments:
// - ProductsFetched: at the end of every product-catalogue answer, fresh or cached;
// - InventoryItemsFetched: each time the item catalogue is set, fresh or cached;
// - InventoryFetched: after the player's inventory arrived from the network (not from the cache);
// - BankFetched: after the bank record arrived from the network (not from the cache);
// - CurrencyUpdated: once per record of each fetched currency list, and after each bank change
//   the balance journal takes.
// Handlers run in subscription order on the main thread; a send with no subscriber does nothing.
// A subscriber that can go away holds the connection of `Connect` (it removes itself), or removes
// its key before it goes.
class MarketEvents
{
public:
    using BasicEvent = std::function<void()>;

    MarketEvents() = delete;

    static inline Platform::Event<> ProductsFetched;
    static inline Platform::Event<> InventoryItemsFetched;
    static inline Platform::Event<> InventoryFetched;
    static inline Platform::Event<> BankFetched;
    static inline Platform::Event<> CurrencyUpdated;

    static void SendProductsFetchedEvent() { ProductsFetched.Send(); }
    static void SendInventoryItemsFetchedEvent() { InventoryItemsFetched.Send(); }
    static void SendInventoryFetchedEvent() { InventoryFetched.Send(); }
    static void SendBankFetchedEvent() { BankFetched.Send(); }
    static void SendEventCurrencyUpdate() { CurrencyUpdated.Send(); }
};

}
