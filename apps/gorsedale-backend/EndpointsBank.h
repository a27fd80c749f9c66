#pragma once

#include <string_view>
#include <vector>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The soft economy and the level order: GET gorsedale/levels (levels with the "level_order"
// record as helper), GET bank and GET currencies, GET inventory-items (items with their groups,
// categories and rarities as helpers) and GET inventory, GET products (products with their
// categories and special offers as helpers) and POST products/{code}/purchase. Registered before
// the generic collection reads.
void AddLevelEndpoints(BackendService& service);
void AddBankEndpoints(BackendService& service);
void AddInventoryEndpoints(BackendService& service);
void AddProductEndpoints(BackendService& service);

// The records of `collection` the player may see as hits, and those of each helper collection as
// helper objects by id.
Answer HitsWithHelpers(EndpointCall& call, std::string_view collection,
                       const std::vector<std::string_view>& helperCollections);

// The player's own copy of a per-player record (bank, inventory): the shared starting record until
// the player has one.
constexpr std::string_view BANK_COLLECTION = "bank";
constexpr std::string_view BANK_ID = "bank";
constexpr std::string_view INVENTORY_COLLECTION = "inventory";
constexpr std::string_view INVENTORY_ID = "inventory";

}
