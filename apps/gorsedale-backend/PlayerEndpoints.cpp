/*
 * Creates, reads and updates player records through handlers that AddPlayerEndpoints registers
 * with the service. Creation has no player yet: it checks the payload, draws an id and a creation
 * key, and stores a fresh record. Reading and updating work on call.player and first compare its
 * id with the one captured from the path. An update changes a copy of the record and stores it in
 * one step at the end, so a refused argument leaves the stored record as it was.
 */
#include <array>
#include <string>
#include <string_view>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

namespace
{

constexpr std::size_t PLAYER_ID_BYTES = 12;
constexpr std::size_t CREATION_KEY_BYTES = 32;

// Arguments of a player update that are stored in the record under the same key.
constexpr std::array<std::string_view, 6> RECORD_UPDATES = {"country",   "push_notification_token", "advertising_id",
                                                            "vendor_id", "facebook_business_token", "adjust_id"};
// Arguments a player update may carry that the record has no field for.
constexpr std::array<std::string_view, 3> ACCEPTED_UPDATES = {"facebook_auth_code", "facebook_id", "name"};
// An acquisition entry holds exactly these keys; others that the client sends are dropped.
constexpr std::array<std::string_view, 5> ACQUISITION_KEYS = {"status", "source", "source_hash", "campaign",
                                                              "campaign_hash"};

// A JSON null counts as absent. A number, list or table fails, and the callers turn that into a
// 400.
bool IsTextOrAbsent(const Dynamic* value)
{
    return value == nullptr || value->IsNull() || value->IsString();
}

// Every field is present from the start, with "" for texts not known yet, so a reader of the
// record need not tell a missing key from an empty one. The creation, update and activity times
// all take the same `now`.
Dynamic NewPlayerRecord(const std::string& playerId, const std::string& vendorId, std::int64_t now)
{
    Dynamic record = Dynamic::MakeTable();
    record.Set("object_id", playerId);
    record.Set("object_type", "player");
    record.Set("deleted_on", static_cast<std::int64_t>(0));
    record.Set("created_on", now);
    record.Set("updated_on", now);
    record.Set("country", "");
    record.Set("push_notification_token", "");
    record.Set("status", "active");
    record.Set("last_active", now);
    record.Set("player_type", "regular_player");
    record.Set("acquisition", Dynamic::MakeList());
    record.Set("record_analytics", true);
    record.Set("advertising_id", "");
    record.Set("vendor_id", vendorId);
    record.Set("pristine_player", true);
    record.Set("facebook_business_token", "");
    record.Set("adjust_id", "");
    return record;
}

// POST users: the payload carries "locale", "vendor_id" and, when groups were drawn,
// "client_ab_groups" (test id -> group letter). Unsigned: the player has no key yet.
Answer CreatePlayer(EndpointCall& call)
{
    const Dynamic& payload = call.request.payload;
    const Dynamic* groups = payload.Find("client_ab_groups");
    // All checks on the payload come before the id and key are drawn, so a refused request stores
    // nothing. They also ensure that the AsString calls further down meet only text, null or an
    // absent key.
    if (!IsTextOrAbsent(payload.Find("locale")) || !IsTextOrAbsent(payload.Find("vendor_id")) ||
        !IsTextOrAbsent(payload.Find("install_id")))
    {
        return BackendService::Error(400, "Malformed player");
    }
    if (groups != nullptr && !groups->IsNull())
    {
        const DynamicTable* table = groups->AsTable();
        if (table == nullptr)
        {
            return BackendService::Error(400, "Malformed client_ab_groups");
        }
        // Only the letters are checked, not the test ids; one letter that is no text refuses the
        // whole request.
        for (const auto& [test, letter] : *table)
        {
            if (!letter.IsString())
            {
                return BackendService::Error(400, "Malformed client_ab_groups");
            }
        }
    }

    StoredPlayer player;
    player.playerId = RandomHex(PLAYER_ID_BYTES);
    player.creationKey = RandomBase64(CREATION_KEY_BYTES);
    // An empty result is taken as a failed draw. SignatureMatches refuses an empty key, so a
    // player stored with one could never sign a request.
    if (player.playerId.empty() || player.creationKey.empty())
    {
        return BackendService::Error(500);
    }
    player.installId = std::string(payload["install_id"].AsString());
    player.locale = std::string(payload["locale"].AsString());
    player.clientABGroups = groups != nullptr ? *groups : Dynamic();
    player.record =
        NewPlayerRecord(player.playerId, std::string(payload["vendor_id"].AsString()), call.nowMilliseconds);
    if (!call.store.InsertPlayer(player, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }
    Dynamic resources = BackendService::HitsOf({player.record});
    // The key goes beside the record, not into it. GetPlayer and UpdatePlayer answer with the
    // record alone, so this answer is the only one here that hands the key out.
    resources.Set("creation_key", player.creationKey);
    return BackendService::Success(201, resources, call.nowMilliseconds);
}

// GET users/{id}: a player reads only its own record.
Answer GetPlayer(EndpointCall& call)
{
    // Only the two ids are compared, without a look into the store, so an unknown id and another
    // player's id both give 403.
    if (call.captures.at(0) != call.player->playerId)
    {
        return BackendService::Error(403);
    }
    return BackendService::Success(200, BackendService::HitsOf({call.player->record}), call.nowMilliseconds);
}

// PUT users/{id}: the arguments' texts replace the record's; an "acquisition" entry is appended.
Answer UpdatePlayer(EndpointCall& call)
{
    if (call.captures.at(0) != call.player->playerId)
    {
        return BackendService::Error(403);
    }
    const Dynamic& args = call.request.args;
    Dynamic record = call.player->record;
    for (const std::string_view key : RECORD_UPDATES)
    {
        const Dynamic* value = args.Find(key);
        if (!IsTextOrAbsent(value))
        {
            return BackendService::Error(400, "Malformed " + std::string(key));
        }
        // Null and absent keep the old text, while an empty text replaces it: with "SE" stored, a
        // null country leaves "SE" and "" clears it.
        if (value != nullptr && value->IsString())
        {
            record.Set(key, *value);
        }
    }
    // These are checked for their kind and then ignored: a number is refused with 400, a text is
    // accepted and changes nothing in the record.
    for (const std::string_view key : ACCEPTED_UPDATES)
    {
        if (!IsTextOrAbsent(args.Find(key)))
        {
            return BackendService::Error(400, "Malformed " + std::string(key));
        }
    }
    if (const Dynamic* acquisition = args.Find("acquisition"); acquisition != nullptr && !acquisition->IsNull())
    {
        if (!acquisition->IsTable())
        {
            return BackendService::Error(400, "Malformed acquisition");
        }
        Dynamic entry = Dynamic::MakeTable();
        for (const std::string_view key : ACQUISITION_KEYS)
        {
            const Dynamic* value = acquisition->Find(key);
            if (!IsTextOrAbsent(value))
            {
                return BackendService::Error(400, "Malformed acquisition");
            }
            // Missing and null values become "", so an entry has all five keys: {"source": "ad"}
            // is stored with source "ad" and four empty texts.
            entry.Set(key, value != nullptr && value->IsString() ? *value : Dynamic(""));
        }
        // Append needs a list. A record whose acquisition is absent or of another kind gets an
        // empty one first, which discards the old value.
        if (!record["acquisition"].IsList())
        {
            record.Set("acquisition", Dynamic::MakeList());
        }
        record["acquisition"].Append(std::move(entry));
    }
    // Set even when no argument changed the record, so an update with empty arguments still counts
    // as activity.
    record.Set("updated_on", call.nowMilliseconds);
    record.Set("last_active", call.nowMilliseconds);
    if (!call.store.UpdatePlayerRecord(call.player->playerId, record, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }
    return BackendService::Success(203, BackendService::HitsOf({record}), call.nowMilliseconds);
}

}

void AddPlayerEndpoints(BackendService& service)
{
    // GetPlayer and UpdatePlayer dereference call.player without a check, so their third field
    // must stay true. CreatePlayer never touches it and is registered with false.
    service.AddEndpoint({"POST", "users", false, CreatePlayer});
    service.AddEndpoint({"GET", "users/{id}", true, GetPlayer});
    service.AddEndpoint({"PUT", "users/{id}", true, UpdatePlayer});
}

}
