/*
 * Binds the JSON keys of the player's item counts and of the item catalogue to their members. Each
 * override calls the base version first, because overriding replaces it and the base's own
 * mappings would otherwise be left out. The records refer to one another by string rather than by
 * pointer: an item names its category, group and rarity by id.
 */
#include "records/Inventory/Inventory.h"

namespace QVServer::Requests
{

void Inventory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    // Keyed by InventoryItem::code: an entry "coin": 5 means five of the item whose code is
    // "coin".
    AddMapping("balances", &Inventory::balances);
    AddMapping("player_id", &Inventory::playerID);
}

void InventoryCategory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryCategory::name);
    AddMapping("code", &InventoryCategory::code);
}

void InventoryGroup::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryGroup::name);
    AddMapping("description", &InventoryGroup::description);
    AddMapping("code", &InventoryGroup::code);
    AddMapping("image_url", &InventoryGroup::imageURL);
}

void InventoryItem::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &InventoryItem::name);
    AddMapping("description", &InventoryItem::description);
    AddMapping("consumable", &InventoryItem::consumable);
    AddMapping("client_id", &InventoryItem::clientID);
    AddMapping("item_category_id", &InventoryItem::categoryID);
    AddMapping("inventory_group_id", &InventoryItem::groupId);
    AddMapping("image_url", &InventoryItem::imageURL);
    AddMapping("code", &InventoryItem::code);
    AddMapping("purchase_rules", &InventoryItem::purchaseRules);
    // An absent key leaves the default 0, which readers cannot tell from a 0 that was sent.
    AddMapping("max_quantity", &InventoryItem::maxQuantity);
    AddMapping("item_rarity_id", &InventoryItem::itemRarityID);
}

void ItemRarity::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &ItemRarity::name);
    AddMapping("description", &ItemRarity::description);
    AddMapping("code", &ItemRarity::code);
    AddMapping("weight", &ItemRarity::weight);
    AddMapping("payback", &ItemRarity::payback);
}

}
