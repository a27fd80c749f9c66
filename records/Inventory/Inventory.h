#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/ServerObjects/ServerDictionary.h"
#include "backend/ServerObjects/ServerObjectDocument.h"
#include "records/Bank/PurchaseRule.h"

namespace QVServer::Requests
{

// The player's item counts (object type "base_inventory").
class Inventory : public Server::ServerObjectDocument
{
public:
    Server::ServerDictionary<int32_t> balances;  // item code -> count
    std::string playerID;

protected:
    void AddMappings() override;
};

// Object type "inventory_item_category".
class InventoryCategory : public Server::ServerObjectDocument
{
public:
    std::string name;
    std::string code;

protected:
    void AddMappings() override;
};

// Object type "inventory_group".
class InventoryGroup : public Server::ServerObjectDocument
{
public:
    std::string name;
    std::string description;
    std::string code;
    std::string imageURL;

protected:
    void AddMappings() override;
};

// One entry of the item catalogue (object type "inventory_item").
class InventoryItem : public Server::ServerObjectDocument
{
public:
    std::string name;
    std::string description;
    bool consumable = false;
    std::string clientID;  // matches the item to the game's local content
    std::string categoryID;
    std::string groupId;
    std::string imageURL;
    std::string code;  // the key of the item in inventory balances
    std::vector<std::shared_ptr<PurchaseRule>> purchaseRules;
    int32_t maxQuantity = 0;
    std::string itemRarityID;

protected:
    void AddMappings() override;
};

// Object type "item_rarity".
class ItemRarity : public Server::ServerObjectDocument
{
public:
    std::string name;
    std::string description;
    std::string code;
    float weight = 0.0f;
    int32_t payback = 0;

protected:
    void AddMappings() override;
};

}
