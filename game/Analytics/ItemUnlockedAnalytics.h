#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// "item_unlocked" for every unlock of the truck's catalogue, the first start's defaults included:
// string 0 the item's id, 1 its category and 2 the unlock type, both enumeration names in lower
// case. The customisation manager adds it to its own object. Main thread only.
class ItemUnlockedAnalytics : public Platform::Component
{
public:
    static constexpr const char* EVENT_NAME = "item_unlocked";

    void OnCreated() override;
    void OnDestroyed() override;

private:
    Platform::EventConnection m_itemPurchased;
};
