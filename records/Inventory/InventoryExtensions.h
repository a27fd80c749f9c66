#pragma once

#include <cstdint>
#include <string_view>

#include "records/Inventory/Inventory.h"

namespace QVServer::Requests
{

class InventoryExtensions
{
public:
    // The count under `code` in the inventory's balances; 0 when the inventory or the code is absent.
    static int32_t GetInventoryItemBalance(const Inventory* inventory, std::string_view code);
};

}
