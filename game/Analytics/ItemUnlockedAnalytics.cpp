/*
 * Turns each purchase notice into one analytics event while the component is connected, from
 * creation to destruction. The event is opened, filled and closed within the same handler call, so
 * no key outlives it.
 */
#include "game/Analytics/ItemUnlockedAnalytics.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Analytics/Schemas/BaseSchema.h"
#include "game/Analytics/GameAnalyticsEvent.h"
#include "game/Customisation/ObjectCustomisationEvents.h"

namespace
{

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    // The character is taken as unsigned because `std::tolower` is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void SendItemUnlocked(const ObjectCustomisationEvents::ItemData& item, ObjectCustomisationUnlockType unlockType)
{
    // A notice with a null item opens no event, since the slots below read through it.
    if (!item)
    {
        return;
    }
    const std::int32_t key = GameAnalyticsEvent::Open(ItemUnlockedAnalytics::EVENT_NAME);
    if (const auto event = GameAnalyticsEvent::Get(key, ItemUnlockedAnalytics::EVENT_NAME))
    {
        event->SetStringParam(0, item->clientID);
        event->SetStringParam(1, LowerCase(CategoryName(item->category)));
        event->SetStringParam(2, LowerCase(UnlockTypeName(unlockType)));
    }
    GameAnalyticsEvent::Close(key);
}

}

void ItemUnlockedAnalytics::OnCreated()
{
    m_itemPurchased = ObjectCustomisationEvents::ItemPurchased.Connect(&SendItemUnlocked);
}

void ItemUnlockedAnalytics::OnDestroyed()
{
    m_itemPurchased.Disconnect();
}
