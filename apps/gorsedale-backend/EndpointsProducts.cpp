#include <optional>
#include <string>

#include "apps/gorsedale-backend/EndpointsBank.h"

namespace GorsedaleBackend
{

namespace
{

constexpr std::string_view PRODUCTS_COLLECTION = "products";

std::optional<Dynamic> FindProduct(EndpointCall& call, std::string_view code)
{
    for (Dynamic& product : call.store.ListObjects(PRODUCTS_COLLECTION, call.player->playerId))
    {
        if (product["code"].AsString() == code || product["object_id"].AsString() == code)
        {
            return std::move(product);
        }
    }
    return std::nullopt;
}

// The player's own copy of a balance record, or a fresh one from the shared starting record (or
// an empty one).
Dynamic BalancesRecord(EndpointCall& call, std::string_view collection, std::string_view id, std::string_view type)
{
    std::optional<Dynamic> record = call.store.FindObject(collection, call.player->playerId, id);
    if (!record)
    {
        record = Dynamic::MakeTable();
        record->Set("object_id", Dynamic(id));
        record->Set("object_type", Dynamic(type));
    }
    if (!(*record)["balances"].IsTable())
    {
        record->Set("balances", Dynamic::MakeTable());
    }
    return std::move(*record);
}

// POST products/{code}/purchase: pays the product's first cost from the bank and grants its side
// effects, currencies into the bank and everything else into the inventory; answers the bank and
// the inventory as hits. A product that costs more than the player holds changes nothing.
Answer Purchase(EndpointCall& call)
{
    const std::optional<Dynamic> product = FindProduct(call, call.captures.at(0));
    if (!product)
    {
        return BackendService::Error(404, "Unknown product");
    }
    Dynamic bank = BalancesRecord(call, BANK_COLLECTION, BANK_ID, "bank");
    Dynamic inventory = BalancesRecord(call, INVENTORY_COLLECTION, INVENTORY_ID, "base_inventory");
    inventory.Set("player_id", Dynamic(call.player->playerId));

    const Dynamic& cost = (*product)["costs"][0];
    if (cost.IsTable())
    {
        const std::string_view currency = cost["related_code"].AsString();
        const std::int64_t price = cost["value"].AsInt64();
        const std::int64_t held = bank["balances"][currency].AsInt64();
        if (price < 0 || held < price)
        {
            return BackendService::Error(400, "Insufficient funds");
        }
        bank["balances"].Set(currency, Dynamic(static_cast<std::int32_t>(held - price)));
    }
    if (const DynamicList* sideEffects = (*product)["side_effects"].AsList())
    {
        for (const Dynamic& grant : *sideEffects)
        {
            const std::string_view code = grant["related_code"].AsString();
            if (code.empty())
            {
                continue;
            }
            Dynamic& balances =
                grant["related_object_type"].AsString() == "currency" ? bank["balances"] : inventory["balances"];
            const std::int64_t total = balances[code].AsInt64() + grant["quantity"].AsInt64();
            balances.Set(code, Dynamic(static_cast<std::int32_t>(total)));
        }
    }
    if (!call.store.PutObject(BANK_COLLECTION, call.player->playerId, bank, call.nowMilliseconds) ||
        !call.store.PutObject(INVENTORY_COLLECTION, call.player->playerId, inventory, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }
    // Read back, so that the answer carries the stored time stamps and replaces cached copies.
    std::optional<Dynamic> storedBank = call.store.FindObject(BANK_COLLECTION, call.player->playerId, BANK_ID);
    std::optional<Dynamic> storedInventory =
        call.store.FindObject(INVENTORY_COLLECTION, call.player->playerId, INVENTORY_ID);
    if (!storedBank || !storedInventory)
    {
        return BackendService::Error(500);
    }
    return BackendService::Success(200, BackendService::HitsOf({*storedBank, *storedInventory}), call.nowMilliseconds);
}

}

void AddProductEndpoints(BackendService& service)
{
    service.AddEndpoint(
        {"GET", std::string(PRODUCTS_COLLECTION), true, [](EndpointCall& call) {
             return HitsWithHelpers(call, PRODUCTS_COLLECTION, {"product-categories", "product-special-offers"});
         }});
    service.AddEndpoint({"POST", "products/{code}/purchase", true, Purchase});
}

}
