/*
 * Keeps players and JSON records in two SQLite tables behind one connection. Each query or write
 * on an open store holds the mutex, prepares a short-lived Statement, binds its values and steps
 * it; records are encoded to JSON text on the way in and decoded on the way out. Open comes first,
 * as it makes the tables and settles whether creation keys are sealed.
 */
#include "apps/gorsedale-backend/BackendStore.h"

#include <sqlite3.h>

#include "backend/JSON.h"
#include "platform/storage/SecretStore.h"

namespace GorsedaleBackend
{

// One prepared statement, finalised when it goes. Values are only ever bound, never spliced into
// the SQL text.
class BackendStore::Statement
{
public:
    // A failed prepare leaves a null statement. Binding then does nothing and Step answers
    // SQLITE_MISUSE, so callers can chain calls and test only the last result.
    Statement(sqlite3* db, std::string_view sql)
    {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        {
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_statement != nullptr && m_ok; }

    // SQLite numbers parameters from 1, and each call fills the next one: the order of the Bind
    // calls must be that of the question marks in the SQL. After one failure the rest are skipped.
    // SQLITE_TRANSIENT makes SQLite copy the text, which callers need, since they bind results of
    // Encode that are gone before Run.
    Statement& Bind(std::string_view text)
    {
        if (m_statement != nullptr)
        {
            // A null pointer would bind SQL NULL; an empty text stays a text.
            const char* data = text.data() != nullptr ? text.data() : "";
            m_ok = m_ok && sqlite3_bind_text(m_statement, ++m_next, data, static_cast<int>(text.size()),
                                             SQLITE_TRANSIENT) == SQLITE_OK;
        }
        return *this;
    }
    Statement& Bind(std::int64_t value)
    {
        if (m_statement != nullptr)
        {
            m_ok = m_ok && sqlite3_bind_int64(m_statement, ++m_next, value) == SQLITE_OK;
        }
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return Ok() ? sqlite3_step(m_statement) : SQLITE_MISUSE; }
    bool Run() { return Step() == SQLITE_DONE; }

    // Valid only while Step's last result was SQLITE_ROW; columns count from 0, unlike parameters.
    // The text is fetched before its length because the fetch may convert the value.
    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        const int bytes = sqlite3_column_bytes(m_statement, column);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), bytes);
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_next = 0;
    bool m_ok = true;
};

namespace
{

// An empty owner marks a record shared by all players. It is a text and not NULL, because "owner =
// ''" would not match NULL and the column forbids it. Neither table declares an integer key, so
// both keep SQLite's hidden rowid, which the listings sort by.
constexpr std::string_view SCHEMA = "CREATE TABLE IF NOT EXISTS players ("
                                    " player_id TEXT PRIMARY KEY,"
                                    " creation_key TEXT NOT NULL,"
                                    " install_id TEXT NOT NULL,"
                                    " locale TEXT NOT NULL,"
                                    " client_ab_groups TEXT NOT NULL,"
                                    " record TEXT NOT NULL,"
                                    " created_on INTEGER NOT NULL,"
                                    " updated_on INTEGER NOT NULL);"
                                    "CREATE TABLE IF NOT EXISTS objects ("
                                    " collection TEXT NOT NULL,"
                                    " owner TEXT NOT NULL,"
                                    " object_id TEXT NOT NULL,"
                                    " record TEXT NOT NULL,"
                                    " created_on INTEGER NOT NULL,"
                                    " updated_on INTEGER NOT NULL,"
                                    " PRIMARY KEY (collection, owner, object_id));";

// The columns are NOT NULL, so a value that cannot be encoded is stored as the JSON text "null".
std::string Encode(const Dynamic& value)
{
    return QVServer::JSON::JsonEncode(value).value_or("null");
}

Dynamic Decode(const std::string& text)
{
    return QVServer::JSON::JsonDecode(text);
}

}

std::unique_ptr<BackendStore> BackendStore::Open(const std::filesystem::path& databaseFile, std::string& error)
{
    const std::string name = databaseFile.empty() ? std::string(":memory:") : databaseFile.string();
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own lock on the connection, which leaves m_mutex to keep threads
    // apart.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails; it carries the message, so it
        // is read before the close.
        error = "cannot open the database " + name + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<Platform::SecretStore> sealer;
    if (!databaseFile.empty())
    {
        sealer = std::make_unique<Platform::SecretStore>(databaseFile.string() + ".key");
    }
    // From here the store owns the connection: on the early return below its destructor closes it,
    // after the message has been copied. The constructor is private, which rules out make_unique.
    std::unique_ptr<BackendStore> store(new BackendStore(db, std::move(sealer)));
    if (!store->Execute(SCHEMA))
    {
        error = "cannot make the tables of " + name + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

BackendStore::BackendStore(sqlite3* db, std::unique_ptr<Platform::SecretStore> sealer)
    : m_db(db), m_sealer(std::move(sealer))
{
}

BackendStore::~BackendStore()
{
    // sqlite3_close refuses while statements are open; each Statement is a local of one method, so
    // none is left by now.
    sqlite3_close(m_db);
}

bool BackendStore::Execute(std::string_view sql)
{
    // Only the fixed schema goes through here; nothing from outside reaches this text.
    const std::string text(sql);
    return sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// With no sealer the key passes through unchanged. An empty result from Seal counts as failure,
// and InsertPlayer then writes nothing.
std::optional<std::string> BackendStore::SealKey(std::string_view key)
{
    if (!m_sealer)
    {
        return std::string(key);
    }
    std::string sealed = m_sealer->Seal(key);
    if (sealed.empty())
    {
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> BackendStore::OpenKey(std::string_view stored)
{
    if (!m_sealer)
    {
        return std::string(stored);
    }
    return m_sealer->Open(stored);
}

bool BackendStore::InsertPlayer(const StoredPlayer& player, std::int64_t nowMilliseconds)
{
    std::lock_guard lock(m_mutex);
    std::optional<std::string> key = SealKey(player.creationKey);
    if (!key)
    {
        return false;
    }
    // A plain INSERT, so a taken player_id breaks the primary key and Run returns false, leaving
    // the first player as it was.
    Statement insert(m_db, "INSERT INTO players (player_id, creation_key, install_id, locale, client_ab_groups,"
                           " record, created_on, updated_on) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(player.playerId)
        .Bind(*key)
        .Bind(player.installId)
        .Bind(player.locale)
        .Bind(Encode(player.clientABGroups))
        .Bind(Encode(player.record))
        .Bind(nowMilliseconds)
        .Bind(nowMilliseconds);
    return insert.Run();
}

std::optional<StoredPlayer> BackendStore::FindPlayer(std::string_view playerId)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT creation_key, install_id, locale, client_ab_groups, record FROM players"
                           " WHERE player_id = ?");
    select.Bind(playerId);
    if (select.Step() != SQLITE_ROW)
    {
        return std::nullopt;
    }
    std::optional<std::string> key = OpenKey(select.Text(0));
    if (!key)
    {
        return std::nullopt;
    }
    StoredPlayer player;
    player.playerId = std::string(playerId);
    player.creationKey = std::move(*key);
    player.installId = select.Text(1);
    player.locale = select.Text(2);
    player.clientABGroups = Decode(select.Text(3));
    player.record = Decode(select.Text(4));
    return player;
}

bool BackendStore::UpdatePlayerRecord(std::string_view playerId, const Dynamic& record, std::int64_t nowMilliseconds)
{
    std::lock_guard lock(m_mutex);
    Statement update(m_db, "UPDATE players SET record = ?, updated_on = ? WHERE player_id = ?");
    update.Bind(Encode(record)).Bind(nowMilliseconds).Bind(playerId);
    // An UPDATE that matches no row still ends in SQLITE_DONE; the change count tells an unknown
    // player apart. It is kept per connection, so the mutex must still be held.
    return update.Run() && sqlite3_changes(m_db) == 1;
}

std::vector<std::string> BackendStore::PlayerIds()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> ids;
    Statement select(m_db, "SELECT player_id FROM players ORDER BY rowid");
    while (select.Step() == SQLITE_ROW)
    {
        ids.push_back(select.Text(0));
    }
    return ids;
}

bool BackendStore::PutObject(std::string_view collection, std::string_view owner, Dynamic record,
                             std::int64_t nowMilliseconds)
{
    const Dynamic* id = record.Find("object_id");
    const std::string objectId(id != nullptr ? id->AsString() : std::string_view());
    if (objectId.empty())
    {
        return false;
    }
    std::lock_guard lock(m_mutex);
    Statement select(m_db,
                     "SELECT record, created_on FROM objects WHERE collection = ? AND owner = ? AND object_id = ?");
    select.Bind(collection).Bind(owner).Bind(objectId);
    std::int64_t createdOn = nowMilliseconds;
    if (select.Step() == SQLITE_ROW)
    {
        Dynamic stored = Decode(select.Text(0));
        createdOn = select.Integer(1);
        // The comparison leaves out the time stamps this store writes itself.
        stored.Remove("created_on");
        stored.Remove("updated_on");
        Dynamic incoming = record;
        incoming.Remove("created_on");
        incoming.Remove("updated_on");
        if (stored == incoming)
        {
            return true;
        }
    }
    // A record first put at 1000 and changed at 5000 is written with created_on 1000 and
    // updated_on 5000. The same content put again at 9000 has returned above, and both stamps
    // stay.
    record.Set("created_on", createdOn);
    record.Set("updated_on", nowMilliseconds);
    // The conflict branch updates the row in place, so its rowid, and with it the place in
    // ListObjects, survives an edit. The created_on column is left out of the update to keep the
    // first time.
    Statement upsert(m_db, "INSERT INTO objects (collection, owner, object_id, record, created_on, updated_on)"
                           " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (collection, owner, object_id)"
                           " DO UPDATE SET record = excluded.record, updated_on = excluded.updated_on");
    upsert.Bind(collection).Bind(owner).Bind(objectId).Bind(Encode(record)).Bind(createdOn).Bind(nowMilliseconds);
    return upsert.Run();
}

std::vector<Dynamic> BackendStore::ListObjects(std::string_view collection, std::string_view playerId)
{
    std::lock_guard lock(m_mutex);
    std::vector<Dynamic> records;
    Statement select(m_db, "SELECT record FROM objects WHERE collection = ? AND (owner = '' OR owner = ?)"
                           " ORDER BY rowid");
    select.Bind(collection).Bind(playerId);
    while (select.Step() == SQLITE_ROW)
    {
        records.push_back(Decode(select.Text(0)));
    }
    return records;
}

// Empty text sorts before any other, so descending order puts owner "p1" ahead of "" and LIMIT 1
// takes the player's copy if there is one.
std::optional<Dynamic> BackendStore::FindObject(std::string_view collection, std::string_view playerId,
                                                std::string_view objectId)
{
    std::lock_guard lock(m_mutex);
    // A player's own copy wins over a shared one of the same id.
    Statement select(m_db, "SELECT record FROM objects WHERE collection = ? AND object_id = ?"
                           " AND (owner = '' OR owner = ?) ORDER BY owner DESC LIMIT 1");
    select.Bind(collection).Bind(objectId).Bind(playerId);
    if (select.Step() != SQLITE_ROW)
    {
        return std::nullopt;
    }
    return Decode(select.Text(0));
}

// Looks at every owner, so true does not mean that a given player can see a record.
bool BackendStore::HasCollection(std::string_view collection)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT 1 FROM objects WHERE collection = ? LIMIT 1");
    select.Bind(collection);
    return select.Step() == SQLITE_ROW;
}

}
