/*
 * Applies a client's queue of balance changes to the player's bank and inventory, and serves the
 * market's images. ApplyJournal runs in fixed stages: ReadEntry checks every entry, the entries
 * are sorted, local copies from OwnBalances are changed, and only then is anything stored. The
 * index kept in the player's history record links one upload to the next, as it decides which
 * entries are still new. The image route is independent of this and reads only files whose names
 * pass IsImageName.
 */
#include "apps/gorsedale-backend/EndpointsMarket.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/gorsedale-backend/BackendFixtures.h"
#include "apps/gorsedale-backend/EndpointsBank.h"
#include "apps/gorsedale-backend/EndpointsConsent.h"

namespace GorsedaleBackend
{

namespace
{

constexpr std::string_view MUTATION_HISTORY_TYPE = "mutation_history_data";

// One checked queue entry. The key is a currency code or an item code, and the inventory flag
// tells which of the two balance records it belongs to.
struct JournalEntry
{
    std::int32_t index = 0;
    bool inventory = false;
    std::string key;
    std::int64_t amount = 0;
};

// The player's own copy of a balance record, or a fresh one from the shared starting record (or
// an empty one).
Dynamic OwnBalances(EndpointCall& call, std::string_view collection, std::string_view id, std::string_view type)
{
    Dynamic record = call.store.FindObject(collection, call.player->playerId, id).value_or(Dynamic::MakeTable());
    record.Set("object_id", Dynamic(id));
    record.Set("object_type", Dynamic(type));
    // Apply sets amounts directly on this member, so it has to be a table before the record is
    // handed out.
    if (!record["balances"].IsTable())
    {
        record.Set("balances", Dynamic::MakeTable());
    }
    return record;
}

// Gives nothing for an entry that cannot be applied: an index that is not a 32-bit integer, an
// amount that is not an integer, another object type or an empty code. A negative amount is valid
// and lowers the balance.
std::optional<JournalEntry> ReadEntry(const Dynamic& entry)
{
    const Dynamic& parameters = entry["parameters"];
    if (!entry["mutation_index"].IsInt32() || !parameters.IsTable() || !parameters["amount"].IsInteger())
    {
        return std::nullopt;
    }
    JournalEntry read;
    read.index = entry["mutation_index"].AsInt32();
    read.amount = parameters["amount"].AsInt64();
    const std::string_view objectType = entry["object_type"].AsString();
    if (objectType == "bank")
    {
        read.key = std::string(parameters["currency_code"].AsString());
    }
    else if (objectType == "base_inventory")
    {
        read.inventory = true;
        read.key = std::string(parameters["item_code"].AsString());
    }
    else
    {
        return std::nullopt;
    }
    if (read.key.empty())
    {
        return std::nullopt;
    }
    return read;
}

void Apply(Dynamic& balances, const JournalEntry& entry, bool floorAtZero)
{
    std::int64_t total = balances[entry.key].AsInt64() + entry.amount;
    // With 30 held and an amount of -50 the sum is -20: a bank balance becomes 0, an inventory
    // balance stays -20. The upper limit keeps the cast to 32 bits below from changing the value.
    total = std::clamp<std::int64_t>(total, floorAtZero ? 0 : INT32_MIN, INT32_MAX);
    balances.Set(entry.key, Dynamic(static_cast<std::int32_t>(total)));
}

Answer ApplyJournal(EndpointCall& call)
{
    const DynamicList* queue = call.request.args["queue"].AsList();
    if (queue == nullptr)
    {
        return BackendService::Error(400, "queue must be a list");
    }
    // The records are loaded only after this loop has accepted the whole queue, which is why one
    // bad entry leaves no partial change.
    std::vector<JournalEntry> entries;
    for (const Dynamic& entry : *queue)
    {
        std::optional<JournalEntry> read = ReadEntry(entry);
        if (!read)
        {
            return BackendService::Error(400, "a journal entry needs mutation_index, object_type and parameters");
        }
        entries.push_back(std::move(*read));
    }
    // The order matters because the applied index only moves up: with 4 applied, a queue of 7, 5
    // taken unsorted would apply 7 and then skip 5. The stable sort keeps equal indices in queue
    // order, so the first of them is the one applied.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const JournalEntry& a, const JournalEntry& b) { return a.index < b.index; });

    const std::string& playerId = call.player->playerId;
    const std::string historyId = "mutation_history_" + playerId;
    Dynamic history =
        call.store.FindObject(MUTATION_HISTORY_COLLECTION, playerId, historyId).value_or(Dynamic::MakeTable());
    // A player without a history starts at 0, so the lowest index that can be applied is 1.
    std::int32_t applied = history["current_mutation_index"].AsInt32(0);
    Dynamic bank = OwnBalances(call, BANK_COLLECTION, BANK_ID, "bank");
    Dynamic inventory = OwnBalances(call, INVENTORY_COLLECTION, INVENTORY_ID, "base_inventory");
    inventory.Set("player_id", Dynamic(playerId));
    bool bankChanged = false;
    bool inventoryChanged = false;
    for (const JournalEntry& entry : entries)
    {
        // With 4 applied and a sorted queue of 3, 5, 5, 6, the 3 and the second 5 are skipped and
        // 6 is stored. Gaps are accepted: after 4, a 9 is applied and 5 to 8 then count as done.
        if (entry.index <= applied)
        {
            continue;
        }
        if (entry.inventory)
        {
            Apply(inventory["balances"], entry, false);
            inventoryChanged = true;
        }
        else
        {
            Apply(bank["balances"], entry, true);
            bankChanged = true;
        }
        applied = entry.index;
    }
    history.Set("object_id", Dynamic(historyId));
    history.Set("object_type", Dynamic(MUTATION_HISTORY_TYPE));
    history.Set("current_mutation_index", Dynamic(applied));
    // The history goes last and a failed write stops the ones after it, so the stored index does
    // not move past entries whose balances could not be written. A balance record that no entry
    // changed is not written, while the history is written even when every entry was skipped.
    if ((bankChanged && !call.store.PutObject(BANK_COLLECTION, playerId, bank, call.nowMilliseconds)) ||
        (inventoryChanged && !call.store.PutObject(INVENTORY_COLLECTION, playerId, inventory, call.nowMilliseconds)) ||
        !call.store.PutObject(MUTATION_HISTORY_COLLECTION, playerId, history, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }

    // Read back, so that the answer carries the stored time stamps and replaces cached copies.
    Dynamic resources = BackendService::HitsOf(
        {call.store.FindObject(MUTATION_HISTORY_COLLECTION, playerId, historyId).value_or(history)});
    Dynamic helpers = Dynamic::MakeTable();
    if (const DynamicList* types = call.request.args["returned_object_types"].AsList())
    {
        for (const Dynamic& type : *types)
        {
            std::pair<std::string_view, std::string_view> where;
            if (type.AsString() == "bank")
            {
                where = {BANK_COLLECTION, BANK_ID};
            }
            else if (type.AsString() == "base_inventory")
            {
                where = {INVENTORY_COLLECTION, INVENTORY_ID};
            }
            else
            {
                // An unknown type is passed over and does not fail the request, since the journal
                // has been stored by now.
                continue;
            }
            if (std::optional<Dynamic> own = call.store.FindObject(where.first, playerId, where.second))
            {
                // The key is the record's id and not the type asked for, so "base_inventory" comes
                // back under "inventory".
                helpers.Set(where.second, std::move(*own));
            }
        }
    }
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}

bool IsImageName(std::string_view name)
{
    constexpr std::string_view EXTENSION = ".png";
    // A bare ".png" is refused by the length test, since the check of the stem below would accept
    // an empty one.
    if (name.size() <= EXTENSION.size() || !name.ends_with(EXTENSION))
    {
        return false;
    }
    const std::string_view stem = name.substr(0, name.size() - EXTENSION.size());
    return std::all_of(stem.begin(), stem.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; });
}

Answer ServeImage(EndpointCall& call)
{
    const std::string& name = call.captures.at(0);
    // A refused name gets the same 404 as a file that does not exist, so the answer does not tell
    // the two apart.
    if (!IsImageName(name))
    {
        return BackendService::Error(404);
    }
    std::ifstream file(DefaultFixturesDirectory() / MARKET_IMAGES_FOLDER / name, std::ios::binary);
    if (!file)
    {
        return BackendService::Error(404);
    }
    return Answer{200, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
}

}

void AddMarketEndpoints(BackendService& service)
{
    service.AddEndpoint({"POST", "partial-online-data", true, ApplyJournal});
    service.AddEndpoint({"GET", std::string(MARKET_IMAGES_ROUTE) + "/{name}", false, ServeImage});
}

}
