#pragma once

#include <functional>
#include <memory>

#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Event.h"

// The customisation manager's announcements, with the game hub's conventions: a listener that can
// be destroyed holds the connection of `Connect`; a send with no listener does nothing. Both are
// raised after the changed list is saved, so listeners read the new state. Main thread only.
class ObjectCustomisationEvents
{
public:
    ObjectCustomisationEvents() = delete;

    using ItemData = std::shared_ptr<const ObjectCustomisationItemData>;
    using ItemDelegate = std::function<void(const ItemData& itemData, ObjectCustomisationUnlockType unlockType)>;

    // Every unlock, an id already unlocked included.
    static constinit inline Platform::Event<ItemData, ObjectCustomisationUnlockType> ItemPurchased;
    // Every equip change, on as well as off.
    static constinit inline Platform::Event<ItemData> ItemEquipped;

    static void SendItemPurchased(const ItemData& itemData, ObjectCustomisationUnlockType unlockType)
    {
        ItemPurchased.Send(itemData, unlockType);
    }
    static void SendItemEquipped(const ItemData& itemData) { ItemEquipped.Send(itemData); }
};
