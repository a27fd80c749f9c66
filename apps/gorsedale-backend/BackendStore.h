#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Dynamic.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform
{
class SecretStore;
}

namespace GorsedaleBackend
{

// One player account as the back-end keeps it.
struct StoredPlayer
{
    std::string playerId;
    std::string creationKey;  // the per-player secret that keys request signatures
    std::string installId;
    std::string locale;
    Dynamic clientABGroups;  // test id -> group letter as sent at creation; null when none were
    Dynamic record;          // the "player" record as the back-end answers it
};

// The back-end's data in SQLite: one file, or a private in-memory database when no file is given.
// Every statement is prepared and takes its values as bound parameters. Thread-safe: one mutex
// guards the connection.
//
// With a database file, creation keys are sealed at rest (AES-256-GCM) under a key held in an
// owner-only file beside it (the database's name followed by ".key"); an in-memory database keeps
// them only in the process.
class BackendStore
{
public:
    // None, with `error` set, when the database cannot be opened or its tables made.
    static std::unique_ptr<BackendStore> Open(const std::filesystem::path& databaseFile, std::string& error);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // False when the id is taken, the key cannot be sealed or the write fails.
    bool InsertPlayer(const StoredPlayer& player, std::int64_t nowMilliseconds);
    // None for an unknown id, and for a player whose sealed key no longer opens.
    std::optional<StoredPlayer> FindPlayer(std::string_view playerId);
    bool UpdatePlayerRecord(std::string_view playerId, const Dynamic& record, std::int64_t nowMilliseconds);
    std::vector<std::string> PlayerIds();

    // Stores a record (a table with a text "object_id") in a collection, for every player (empty
    // owner) or for one. A record equal to the stored one is left alone; otherwise it is written with
    // "created_on" kept from the stored copy and "updated_on" set to now. False when the record has
    // no id or the write fails.
    bool PutObject(std::string_view collection, std::string_view owner, Dynamic record, std::int64_t nowMilliseconds);
    // The records of a collection visible to a player: the shared ones and the player's own, in the
    // order they were first stored.
    std::vector<Dynamic> ListObjects(std::string_view collection, std::string_view playerId);
    std::optional<Dynamic> FindObject(std::string_view collection, std::string_view playerId,
                                      std::string_view objectId);
    bool HasCollection(std::string_view collection);

private:
    class Statement;

    BackendStore(sqlite3* db, std::unique_ptr<Platform::SecretStore> sealer);
    bool Execute(std::string_view sql);
    std::optional<std::string> SealKey(std::string_view key);
    std::optional<std::string> OpenKey(std::string_view stored);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Platform::SecretStore> m_sealer;  // null for an in-memory database
};

}
