#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Dynamic.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Server {

class ServerCache;
struct CacheItem;

// One parsed back-end answer as the requesting code sees it: the ordered hit ids, the helper ids,
// the records behind them (held in the object cache, with a fallback copy of their cache entries),
// the creation key and the creation time in server-adjusted epoch milliseconds. Shared
// (std::shared_ptr) between the response cache and callbacks. The cache it names must outlive it.
// Main thread only.
class ResponseObjectHandler {
public:
    static inline const std::vector<std::string> s_mandatoryServerProperties = {"hits", "order"};
    static inline const std::vector<std::string> s_standardServerProperties = {"hits", "order", "helper_objects",
                                                                               "creation_key", "extra_data"};

    // Empty; used before LoadFromHashtable.
    explicit ResponseObjectHandler(ServerCache* cache);
    // Creation time = now in server-adjusted time; parses the "resources" table (records go into the
    // cache; extra data raises ServerEvents.ExtraData).
    ResponseObjectHandler(const Dynamic::Table& resourceData, ServerCache* cache);
    // Creation time = now in server-adjusted time; the given stored records.
    ResponseObjectHandler(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                          const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects, ServerCache* cache);
    ResponseObjectHandler(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                          const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects, ServerCache* cache,
                          std::int64_t createdOnTime);

    // The hit's record (populated), from the cache or else the fallback; null unless key is a hit id.
    std::shared_ptr<ServerObjectDocument> GetHit(std::string_view key) const;
    // GetHit(order[idx]); null outside the order or for an empty slot.
    std::shared_ptr<ServerObjectDocument> GetHitFromIndex(int idx) const;
    // The length of the order (ids without a record count).
    int GetNumHits() const { return static_cast<int>(m_order.size()); }
    // Hit ids that have a record.
    int GetNumHitIDs() const { return static_cast<int>(m_hitObjectIDs.size()); }
    const std::vector<std::optional<std::string>>& GetOrder() const { return m_order; }
    std::shared_ptr<ServerObjectDocument> GetHelperObject(std::string_view key) const;
    // The first id of the order.
    std::optional<std::string> GetObjectId() const;
    const std::optional<std::string>& GetCreationKey() const { return m_creationKey; }
    std::int64_t GetCreationTime() const { return m_creationTime; }
    // The fallback record of any id, populated.
    std::shared_ptr<ServerObjectDocument> GetCacheFallbackObject(std::string_view key) const;

    // Typed reads: the record when its class is T or derives from it, else null.
    template<class T>
    std::shared_ptr<T> GetHit(std::string_view key) const
    {
        return std::dynamic_pointer_cast<T>(GetHit(key));
    }
    template<class T>
    std::shared_ptr<T> GetHitFromIndex(int idx) const
    {
        return std::dynamic_pointer_cast<T>(GetHitFromIndex(idx));
    }
    template<class T>
    std::shared_ptr<T> GetHelperObject(std::string_view key) const
    {
        return std::dynamic_pointer_cast<T>(GetHelperObject(key));
    }
    // The first helper record (in the order helper ids were added) of class T or derived.
    template<class T>
    std::shared_ptr<T> GetHelperObject() const
    {
        for (const std::shared_ptr<ServerObjectDocument>& record : CachedHelperRecords()) {
            if (auto typed = std::dynamic_pointer_cast<T>(record)) {
                return typed;
            }
        }
        return nullptr;
    }
    template<class T>
    std::vector<std::shared_ptr<T>> GetHelperObjects() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const std::shared_ptr<ServerObjectDocument>& record : CachedHelperRecords()) {
            if (auto typed = std::dynamic_pointer_cast<T>(record)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }
    // id -> record for helper records whose class is exactly T.
    template<class T>
    ServerDictionary<std::shared_ptr<T>> GetHelperObjectsDictionary() const
    {
        ServerDictionary<std::shared_ptr<T>> found;
        for (const std::string& id : m_helperObjectIDs) {
            std::shared_ptr<ServerObjectDocument> record = CachedRecord(id);
            const ServerObjectDocument* held = record.get();
            if (held != nullptr && typeid(*held) == typeid(T)) {
                found.Set(id, std::static_pointer_cast<T>(record));
            }
        }
        return found;
    }

    // Sets the flag and marks the records important or not.
    void SetWriteToDisk(bool flag);
    void SetImportant(bool flag);
    void SetObjectsAsImportant(bool flag);
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    bool IsImportant() const { return m_important; }
    const std::optional<std::string>& GetDeletedDependantObjectID() const { return m_deletedDependantObjectID; }
    void SetDeletedDependantObjectID(std::optional<std::string> id) { m_deletedDependantObjectID = std::move(id); }

    // Cache-side operations.
    void SearchCache(const std::optional<CacheSearchCriteria>& hitCacheSearch,
                     const std::optional<std::vector<CacheSearchCriteria>>& helperCacheSearch);
    void UpdateFromCacheFallback();
    void StuffCache();
    void PrepareForSerialize();
    void HandlePostDeserialize(ServerCache* serverCache);
    void LoadFromHashtable(const Dynamic::Table& table);
    Dynamic::Table GenerateHashTable();
    // A diagnostic text: creation time, whether a creation key is held (never the key: it is the
    // player's secret), and the two id counts.
    std::string ToString() const;

    // The id lists of the cache file's form (filled by PrepareForSerialize, read by the decoder).
    std::vector<std::string>& SerializableHitObjectIDs() { return m_serializableHitObjectIDs; }
    std::vector<std::string>& SerializableHelperObjectIDs() { return m_serializableHelperObjectIDs; }
    // The decoder's restore of the saved fields.
    void RestoreSaved(std::int64_t creationTime, std::optional<std::string> creationKey,
                      std::vector<std::optional<std::string>> order);
    const std::vector<std::string>& HitObjectIDs() const { return m_hitObjectIDs; }
    const std::vector<std::string>& HelperObjectIDs() const { return m_helperObjectIDs; }

private:
    void ParseResponseData(const Dynamic::Table& resourceData);
    static bool CheckForNonStandardObject(const Dynamic::Table& resourceData);
    static Dynamic::Table FixNonStandardObject(const Dynamic::Table& resourceData);
    void ParseHits(const Dynamic::Table& resourceData);
    void ParseHelperObjects(const Dynamic::Table& resourceData);
    void ParseExtraData(const Dynamic::Table& resourceData);
    // Creates, parses and caches one record; null for an unregistered type.
    std::shared_ptr<CacheItem> CreateAndStore(const std::string& id, const Dynamic::Table& recordTable);
    void BuildFromCache(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                        const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects);
    void CheckForRemovedObjects();
    static void AddId(std::vector<std::string>& ids, std::unordered_set<std::string>& set, const std::string& id);
    std::shared_ptr<ServerObjectDocument> CachedRecord(std::string_view id) const;
    std::shared_ptr<ServerObjectDocument> Lookup(std::string_view key) const;
    std::vector<std::shared_ptr<ServerObjectDocument>> CachedHelperRecords() const;
    std::int64_t ServerNow() const;

    std::int64_t m_creationTime = 0;
    std::optional<std::string> m_creationKey;
    std::vector<std::optional<std::string>> m_order;
    std::vector<std::string> m_serializableHitObjectIDs;
    std::vector<std::string> m_serializableHelperObjectIDs;
    // Insertion-ordered sets.
    std::vector<std::string> m_hitObjectIDs;
    std::vector<std::string> m_helperObjectIDs;
    std::unordered_set<std::string> m_hitSet;
    std::unordered_set<std::string> m_helperSet;
    ServerCache* m_cache = nullptr;
    std::optional<std::string> m_deletedDependantObjectID;
    bool m_writeToDisk = false;
    bool m_important = false;
    std::unordered_map<std::string, std::shared_ptr<CacheItem>> m_cacheFallback;
};

}
