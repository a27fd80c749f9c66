/*
 * Serves the bank, currency and inventory reads from the store. Two shapes of answer exist:
 * OwnRecord looks up one fixed id and answers 404 when it is missing, while HitsWithHelpers lists
 * a whole collection, possibly empty, and adds the records of related collections. Both read
 * call.player without a check, so they may only be used by endpoints registered as signed.
 */
#include "apps/gorsedale-backend/EndpointsBank.h"

#include <optional>
#include <string>

namespace GorsedaleBackend
{

namespace
{

Answer OwnRecord(EndpointCall& call, std::string_view collection, std::string_view id)
{
    std::optional<Dynamic> record = call.store.FindObject(collection, call.player->playerId, id);
    if (!record)
    {
        return BackendService::Error(404);
    }
    // HitsOf gets a copy of the record, which must be made before the original is moved into the
    // helpers below.
    Dynamic resources = BackendService::HitsOf({*record});
    Dynamic helpers = Dynamic::MakeTable();
    helpers.Set(id, std::move(*record));
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}

}

Answer HitsWithHelpers(EndpointCall& call, std::string_view collection,
                       const std::vector<std::string_view>& helperCollections)
{
    const std::string& playerId = call.player->playerId;
    Dynamic resources = BackendService::HitsOf(call.store.ListObjects(collection, playerId));
    Dynamic helpers = Dynamic::MakeTable();
    for (const std::string_view helperCollection : helperCollections)
    {
        for (Dynamic& record : call.store.ListObjects(helperCollection, playerId))
        {
            // The id is copied out first, because the view from AsString must not be relied on
            // once the record has been moved.
            const std::string id(record["object_id"].AsString());
            // The helper collections share one table keyed by object_id alone, so ids must differ
            // between collections for each record to keep its own entry.
            helpers.Set(id, std::move(record));
        }
    }
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}

void AddBankEndpoints(BackendService& service)
{
    service.AddEndpoint({"GET", std::string(BANK_COLLECTION), true,
                         [](EndpointCall& call) { return OwnRecord(call, BANK_COLLECTION, BANK_ID); }});
    // With no helper collections the answer still carries an empty "helper_objects" table.
    service.AddEndpoint(
        {"GET", "currencies", true, [](EndpointCall& call) { return HitsWithHelpers(call, "currencies", {}); }});
}

void AddInventoryEndpoints(BackendService& service)
{
    service.AddEndpoint({"GET", std::string(INVENTORY_COLLECTION), true,
                         [](EndpointCall& call) { return OwnRecord(call, INVENTORY_COLLECTION, INVENTORY_ID); }});
    service.AddEndpoint({"GET", "inventory-items", true, [](EndpointCall& call) {
                             return HitsWithHelpers(call, "inventory-items",
                                                    {"inventory-groups", "inventory-categories", "item-rarities"});
                         }});
}

}
