/*
 * Keeps the truck's cosmetic children in step with the saved equipped list. The controller's start
 * configures the items, which subscribes them to equip changes; on a change an item reads the
 * manager's list again and switches its own object on or off.
 */
#include "game/Customisation/ObjectCustomisationItem.h"

#include <algorithm>

#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "platform/engine/SceneObject.h"

void ObjectCustomisationItem::Config()
{
    // The callback holds a `Ref` and tests it on each send, so an item that is gone is skipped.
    Platform::Ref<ObjectCustomisationItem> self(this);
    m_itemEquipped = ObjectCustomisationEvents::ItemEquipped.Connect([self](const auto&) {
        if (ObjectCustomisationItem* item = self.Get())
        {
            item->UpdateItem();
        }
    });
    UpdateItem();
}

void ObjectCustomisationItem::UpdateItem()
{
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    bool equipped = false;
    // Without an item or a manager, `equipped` stays false and the object is switched off.
    if (m_data && manager != nullptr)
    {
        const std::vector<std::string> ids = manager->GetEquippedItems(m_data->category);
        equipped = std::find(ids.begin(), ids.end(), m_data->clientID) != ids.end();
    }
    Owner().SetActive(equipped);
}

void ObjectCustomisationController::OnStart()
{
    for (ObjectCustomisationItem* item : Owner().GetComponentsInChildren<ObjectCustomisationItem>(true))
    {
        item->Config();
    }
}

void ObjectCustomisationController::OrganiseCosmetics()
{
    m_cosmetics.clear();
    for (ObjectCustomisationItem* item : Owner().GetComponentsInChildren<ObjectCustomisationItem>(true))
    {
        m_cosmetics.emplace_back(item);
    }
}

void ObjectCustomisationController::OnDisabled()
{
    // Collected on the first disable unless `OrganiseCosmetics` ran before, then reused.
    if (m_cosmetics.empty())
    {
        OrganiseCosmetics();
    }
    for (const Platform::Ref<ObjectCustomisationItem>& item : m_cosmetics)
    {
        if (ObjectCustomisationItem* live = item.Get())
        {
            live->Clean();
        }
    }
}
