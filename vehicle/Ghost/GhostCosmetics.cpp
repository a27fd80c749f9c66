/*
 * Saves the worn items as a list of records and later applies that list to the item objects on the
 * marker's truck copy. RecordEquippedCosmetics writes the list from the customisation manager;
 * UpdateCosmetics reads it back and switches each object by id. GhostCosmeticItem::UpdateItem
 * follows the current outfit instead and does not use the saved list.
 */
#include "vehicle/Ghost/GhostCosmetics.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/SceneObject.h"

Dynamic::Table GhostCosmeticRecord::ToSaveTable() const
{
    Dynamic::Table table;
    table.Set("clientID", Dynamic(clientID));
    // Saved by name, so the stored record does not depend on the enum's numeric values.
    table.Set("category", Dynamic(std::string(CategoryName(category))));
    return table;
}

GhostCosmeticRecord GhostCosmeticRecord::FromSaveTable(const Dynamic::Table& table)
{
    GhostCosmeticRecord record;
    if (const Dynamic* id = table.Find("clientID"))
    {
        record.clientID = std::string(id->AsString());
    }
    if (const Dynamic* category = table.Find("category"))
    {
        // A missing or unknown category leaves the default, BODIES. A missing id stays empty, and
        // IsEquipped matches no empty id.
        record.category = CategoryFromName(category->AsString()).value_or(record.category);
    }
    return record;
}

void GhostCosmeticItem::UpdateItem()
{
    if (!m_data)
    {
        return;
    }
    const ObjectCustomisationManager* manager =
        ObjectCustomisationManager::Exist() ? ObjectCustomisationManager::Instance() : nullptr;
    // Without a manager the list is empty, so an item that has data is switched off.
    const std::vector<std::string> equipped =
        manager != nullptr ? manager->GetEquippedItems(m_data->category) : std::vector<std::string>{};
    Owner().SetActive(std::find(equipped.begin(), equipped.end(), m_data->clientID) != equipped.end());
}

void GhostCosmetics::RecordEquippedCosmetics()
{
    std::vector<GhostCosmeticRecord> records;
    if (ObjectCustomisationManager::Exist())
    {
        for (const auto& item : ObjectCustomisationManager::Instance()->GetEquippedItems())
        {
            if (item)
            {
                records.push_back({item->clientID, item->category});
            }
        }
    }
    // Also reached with no manager or nothing worn; an empty list is then saved.
    Quorvin::SetList(BucketGameplay::GHOST_COSMETICS, records);
}

std::vector<GhostCosmeticRecord> GhostCosmetics::RecordedCosmetics()
{
    return Quorvin::GetList<GhostCosmeticRecord>(BucketGameplay::GHOST_COSMETICS);
}

void GhostCosmetics::UpdateCosmetics()
{
    const std::vector<GhostCosmeticRecord> equipped = RecordedCosmetics();
    for (const auto& ref : m_cosmetics)
    {
        GhostCosmeticItem* item = ref.Get();
        // Objects without item data are left in whatever state they are in.
        if (item != nullptr && item->data())
        {
            item->Owner().SetActive(IsEquipped(equipped, item->data()->clientID));
        }
    }
}

bool GhostCosmetics::IsEquipped(const std::vector<GhostCosmeticRecord>& equipped, const std::string& clientId)
{
    return std::any_of(equipped.begin(), equipped.end(), [&clientId](const GhostCosmeticRecord& record) {
        return !record.clientID.empty() && record.clientID == clientId;
    });
}
