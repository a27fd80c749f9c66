/*
 * Looks one code up in an inventory's balances, so a stored zero and a missing code read alike.
 */
#include "records/Inventory/InventoryExtensions.h"

namespace QVServer::Requests
{

int32_t InventoryExtensions::GetInventoryItemBalance(const Inventory* inventory, std::string_view code)
{
    if (inventory == nullptr)
    {
        return 0;
    }
    const int32_t* balance = inventory->balances.Find(code);
    return balance != nullptr ? *balance : 0;
}

}
