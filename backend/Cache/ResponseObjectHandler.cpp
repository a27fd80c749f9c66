/*
 * Builds a handler from a back-end table, from records already at hand or from saved ids, and
 * finds records by id for its callers. m_order holds the answer's slots, including empty ones and
 * ids without a record, while the hit and helper ids each live in a vector for order and a set for
 * membership. A keyed lookup tests the set, then asks the cache, then tries m_cacheFallback, which
 * shares ownership of cache entries and so can still supply a record the cache has dropped. For
 * saving, PrepareForSerialize copies the live ids into the serializable lists; after loading,
 * HandlePostDeserialize rebuilds the live state from them.
 */
#include "backend/Cache/ResponseObjectHandler.h"

#include <algorithm>

#include "backend/Cache/ServerCache.h"
#include "backend/Server/ServerEvents.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/Utils/TimeUtils.h"

namespace QVServer::Server {

namespace {

// Takes a pointer so that the result of Find can be passed straight in. A missing value and one of
// another type both give nullopt: the number 12 does not become "12".
std::optional<std::string> TextOf(const Dynamic* value)
{
    if (value != nullptr && value->IsString()) {
        return std::string(value->AsString());
    }
    return std::nullopt;
}

// Stands in a null value for a missing key, so callers can chain AsTable or AsList and test one
// pointer for both a missing key and a wrong type. The reference may point into the table, which
// must outlive its use.
const Dynamic& Get(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? *value : Dynamic::NullValue();
}

// creation_key and extra_data count as standard, which keeps them at the top level, where the
// parse steps look for them.
bool IsStandardProperty(std::string_view key)
{
    const auto& standard = ResponseObjectHandler::s_standardServerProperties;
    return std::find(standard.begin(), standard.end(), key) != standard.end();
}

Dynamic IdList(const std::vector<std::string>& ids)
{
    DynamicList list;
    list.reserve(ids.size());
    for (const std::string& id : ids) {
        list.push_back(Dynamic(id));
    }
    return Dynamic(std::move(list));
}

}

// The creation time stays 0 until RestoreSaved or LoadFromHashtable sets it. DecodeGraph passes a
// null cache here.
ResponseObjectHandler::ResponseObjectHandler(ServerCache* cache) : m_cache(cache) {}

ResponseObjectHandler::ResponseObjectHandler(const Dynamic::Table& resourceData, ServerCache* cache) : m_cache(cache)
{
    m_creationTime = ServerNow();
    ParseResponseData(resourceData);
}

ResponseObjectHandler::ResponseObjectHandler(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                                             const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects,
                                             ServerCache* cache)
    : m_cache(cache)
{
    m_creationTime = ServerNow();
    BuildFromCache(hits, helperObjects);
}

ResponseObjectHandler::ResponseObjectHandler(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                                             const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects,
                                             ServerCache* cache, std::int64_t createdOnTime)
    : m_creationTime(createdOnTime), m_cache(cache)
{
    BuildFromCache(hits, helperObjects);
}

// Without a cache there is no server adjustment to apply, so the local clock is used as it is.
std::int64_t ResponseObjectHandler::ServerNow() const
{
    return m_cache != nullptr ? m_cache->GetServerAdjustedNow() : QVCore::Utils::TimeUtils::GetEpochTimeMills();
}

// insert reports whether the id was new, and only then does it join the vector. Adding a, b, a
// leaves a, b, so an id keeps its first position. Vector and set must change together, and adding
// through here keeps them in step.
void ResponseObjectHandler::AddId(std::vector<std::string>& ids, std::unordered_set<std::string>& set,
                                  const std::string& id)
{
    if (set.insert(id).second) {
        ids.push_back(id);
    }
}

// A table with hits, order and helper_objects has three keys and passes as it is. With
// creation_key added it has four and goes through FixNonStandardObject, which moves nothing
// because all four names are standard.
bool ResponseObjectHandler::CheckForNonStandardObject(const Dynamic::Table& resourceData)
{
    return resourceData.Size() > 3 || !resourceData.Contains("hits") || !resourceData.Contains("order");
}

// Reshapes a copy of the answer and leaves the caller's table alone. For example, object_id "p1"
// with top-level keys p1 and rank becomes hits {p1}, order [p1] and helper_objects {object_id,
// rank}. The object_id text that lands among the helpers is not a table, so ParseHelperObjects
// passes over it.
Dynamic::Table ResponseObjectHandler::FixNonStandardObject(const Dynamic::Table& resourceData)
{
    Dynamic::Table data = resourceData;
    if (!data.Contains("hits")) {
        data.Set("hits", Dynamic::MakeTable());
    }
    if (!data.Contains("order")) {
        data.Set("order", Dynamic::MakeList());
    }
    if (!data.Contains("helper_objects")) {
        data.Set("helper_objects", Dynamic::MakeTable());
    }
    if (const std::optional<std::string> id = TextOf(data.Find("object_id"))) {
        Dynamic entry;
        // The value is moved out before Remove destroys its entry. If no entry has that id, hits
        // receives a null and the id still joins the order, giving a slot without a record.
        if (Dynamic* found = data.Find(*id)) {
            entry = std::move(*found);
        }
        data.Remove(*id);
        data["hits"].Set(*id, std::move(entry));
        data["order"].Append(Dynamic(*id));
    }
    // Keys are gathered in a second table first, because removing them from data while iterating
    // over it would disturb the loop.
    Dynamic::Table moved;
    for (auto& [key, value] : data) {
        if (!IsStandardProperty(key)) {
            moved.Set(key, std::move(value));
        }
    }
    for (auto& [key, value] : moved) {
        data.Remove(key);
        data["helper_objects"].Set(key, std::move(value));
    }
    return data;
}

void ResponseObjectHandler::ParseResponseData(const Dynamic::Table& resourceData)
{
    const Dynamic::Table* data = &resourceData;
    // Declared outside the branch because data points to it for the rest of the method.
    Dynamic::Table fixed;
    if (CheckForNonStandardObject(resourceData)) {
        fixed = FixNonStandardObject(resourceData);
        data = &fixed;
    }
    m_creationKey = TextOf(data->Find("creation_key"));
    ParseHits(*data);
    ParseHelperObjects(*data);
    // Runs last, so a creation_key inside extra_data replaces the top-level one, and the event
    // goes out after the answer's records have been stored.
    ParseExtraData(*data);
}

// Returns null when the type is missing, is not a text or is unknown to the factory; callers then
// leave the id out of their lists. With a cache the result is the cache's own entry, otherwise a
// separate entry that only this handler's fallback map holds.
std::shared_ptr<CacheItem> ResponseObjectHandler::CreateAndStore(const std::string& id,
                                                                 const Dynamic::Table& recordTable)
{
    const std::optional<std::string> objectType = TextOf(recordTable.Find("object_type"));
    if (!objectType) {
        return nullptr;
    }
    std::shared_ptr<ServerObjectDocument> record = ServerObjectFactory::CreateInstance(*objectType);
    if (!record) {
        return nullptr;
    }
    // The record is given its own shared copy of the table, so it does not depend on the lifetime
    // of the answer being parsed.
    record->ParseResponse(std::make_shared<const Dynamic::Table>(recordTable), true);
    if (m_cache != nullptr) {
        return m_cache->SetObject(id, std::move(record));
    }
    auto item = std::make_shared<CacheItem>();
    item->objectData = std::move(record);
    item->createdTime = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    return item;
}

// Walks the order rather than the hits table, so a hit that the order does not name is neither
// stored nor counted. With order [a, 7, b] and a record only for a, m_order becomes [a, empty, b]:
// GetNumHits gives 3 and GetNumHitIDs gives 1.
void ResponseObjectHandler::ParseHits(const Dynamic::Table& resourceData)
{
    const Dynamic::Table* hits = Get(resourceData, "hits").AsTable();
    const DynamicList* order = Get(resourceData, "order").AsList();
    m_order.clear();
    if (order == nullptr) {
        return;
    }
    m_order.reserve(order->size());
    for (const Dynamic& entry : *order) {
        std::optional<std::string> id = TextOf(&entry);
        if (id && hits != nullptr) {
            const Dynamic* hit = hits->Find(*id);
            if (hit != nullptr && hit->IsTable()) {
                if (std::shared_ptr<CacheItem> item = CreateAndStore(*id, *hit->AsTable())) {
                    AddId(m_hitObjectIDs, m_hitSet, *id);
                    m_cacheFallback[*id] = std::move(item);
                }
            }
        }
        // The slot is added whether or not a record was made, to keep indexes aligned with the
        // answer. This comes last because it moves the id away.
        m_order.push_back(std::move(id));
    }
}

void ResponseObjectHandler::ParseHelperObjects(const Dynamic::Table& resourceData)
{
    const Dynamic::Table* helpers = Get(resourceData, "helper_objects").AsTable();
    if (helpers == nullptr) {
        return;
    }
    for (const auto& [key, value] : *helpers) {
        const Dynamic::Table* table = value.AsTable();
        if (table == nullptr) {
            continue;
        }
        std::shared_ptr<CacheItem> item;
        const std::string id(key);
        if (key == "settings") {
            // The remote settings document arrives without its type and id.
            Dynamic::Table settings = *table;
            // These replace whatever type and id the copy holds. Without a type, CreateAndStore
            // would return null and the settings would be lost.
            settings.Set("object_type", Dynamic("game"));
            settings.Set("object_id", Dynamic("settings"));
            item = CreateAndStore(id, settings);
        } else {
            item = CreateAndStore(id, *table);
        }
        if (item) {
            AddId(m_helperObjectIDs, m_helperSet, id);
            m_cacheFallback[id] = std::move(item);
        }
    }
}

void ResponseObjectHandler::ParseExtraData(const Dynamic::Table& resourceData)
{
    const Dynamic::Table* extraData = Get(resourceData, "extra_data").AsTable();
    if (extraData == nullptr) {
        return;
    }
    // A creation_key that is present but not a text clears the key read earlier; an absent one
    // leaves it as it was.
    if (const Dynamic* creationKey = extraData->Find("creation_key")) {
        m_creationKey = TextOf(creationKey);
    }
    ServerEvents::SendExtraDataEvent(*extraData);
}

// The given records supply only their ids; the fallback entries are fetched from the cache. An id
// the cache does not hold still counts as a hit, with a null entry that lookups must check for. A
// null record or one without an id leaves an empty slot among the hits and is skipped among the
// helpers.
void ResponseObjectHandler::BuildFromCache(const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                                           const std::vector<std::shared_ptr<ServerObjectDocument>>* helperObjects)
{
    m_order.clear();
    m_order.reserve(hits.size());
    for (const std::shared_ptr<ServerObjectDocument>& hit : hits) {
        std::optional<std::string> id = hit ? hit->objectID : std::nullopt;
        if (id) {
            AddId(m_hitObjectIDs, m_hitSet, *id);
            m_cacheFallback[*id] = m_cache != nullptr ? m_cache->GetObject(*id) : nullptr;
        }
        m_order.push_back(std::move(id));
    }
    if (helperObjects == nullptr) {
        return;
    }
    for (const std::shared_ptr<ServerObjectDocument>& helper : *helperObjects) {
        if (helper && helper->objectID) {
            AddId(m_helperObjectIDs, m_helperSet, *helper->objectID);
            m_cacheFallback[*helper->objectID] = m_cache != nullptr ? m_cache->GetObject(*helper->objectID) : nullptr;
        }
    }
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::CachedRecord(std::string_view id) const
{
    return m_cache != nullptr ? m_cache->GetPopulatedObject(id) : nullptr;
}

// The cache comes first, so a record stored later under the same id wins over the entry kept from
// the time of the answer.
std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::Lookup(std::string_view key) const
{
    if (std::shared_ptr<ServerObjectDocument> record = CachedRecord(key)) {
        return record;
    }
    return GetCacheFallbackObject(key);
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHit(std::string_view key) const
{
    // The set is keyed by std::string and has no transparent hash, so the view must be copied into
    // a string for the lookup.
    if (!m_hitSet.contains(std::string(key))) {
        return nullptr;
    }
    return Lookup(key);
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHitFromIndex(int idx) const
{
    // The bounds tests must come before the slot is read. For order [a, empty, b], index 0 looks
    // up a, while 1, 3 and -1 all return null.
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_order.size() || !m_order[static_cast<std::size_t>(idx)]) {
        return nullptr;
    }
    return GetHit(*m_order[static_cast<std::size_t>(idx)]);
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHelperObject(std::string_view key) const
{
    if (!m_helperSet.contains(std::string(key))) {
        return nullptr;
    }
    return Lookup(key);
}

// Gives nullopt when the first slot is empty, even if later slots hold ids.
std::optional<std::string> ResponseObjectHandler::GetObjectId() const
{
    return m_order.empty() ? std::nullopt : m_order.front();
}

// Does not consult the hit or helper sets. Null entries are legal in the map, so both the entry
// and its record are checked before Populate is called.
std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetCacheFallbackObject(std::string_view key) const
{
    const auto found = m_cacheFallback.find(std::string(key));
    if (found == m_cacheFallback.end() || !found->second || !found->second->objectData) {
        return nullptr;
    }
    found->second->objectData->Populate();
    return found->second->objectData;
}

// Reads the cache alone, without the fallback. The class-based helper getters rest on this list,
// so they leave out a dropped record that GetHelperObject with a key can still return.
std::vector<std::shared_ptr<ServerObjectDocument>> ResponseObjectHandler::CachedHelperRecords() const
{
    std::vector<std::shared_ptr<ServerObjectDocument>> records;
    for (const std::string& id : m_helperObjectIDs) {
        if (std::shared_ptr<ServerObjectDocument> record = CachedRecord(id)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

// The flag stays on this handler, but the importance mark goes to the cache entries. SetImportant
// drives the same mark, so whichever of the two was called last decides it.
void ResponseObjectHandler::SetWriteToDisk(bool flag)
{
    m_writeToDisk = flag;
    SetObjectsAsImportant(flag);
}

void ResponseObjectHandler::SetImportant(bool flag)
{
    m_important = flag;
    SetObjectsAsImportant(flag);
}

void ResponseObjectHandler::SetObjectsAsImportant(bool flag)
{
    if (m_cache == nullptr) {
        return;
    }
    for (const std::string& id : m_hitObjectIDs) {
        m_cache->SetCacheItemImportant(id, flag);
    }
    for (const std::string& id : m_helperObjectIDs) {
        m_cache->SetCacheItemImportant(id, flag);
    }
}

// Adds matching cached records to an existing answer. The helper searches run only alongside a hit
// search, since without one the method returns at once.
void ResponseObjectHandler::SearchCache(const std::optional<CacheSearchCriteria>& hitCacheSearch,
                                        const std::optional<std::vector<CacheSearchCriteria>>& helperCacheSearch)
{
    if (!hitCacheSearch || m_cache == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> found = m_cache->SearchCache(*hitCacheSearch);
    // New hits go in front of the old order, last found first: with order [x] and results r1, r2,
    // r3, the order becomes [r3, r2, r1, x]. If r2 was already a hit it stays where it was, giving
    // [r3, r1, x]. The hit id list is instead appended to, and becomes [x, r3, r1] when r2 is left
    // out for having no id.
    std::reverse(found.begin(), found.end());
    std::vector<std::optional<std::string>> front;
    for (const std::shared_ptr<ServerObjectDocument>& record : found) {
        if (!record->objectID || m_hitSet.contains(*record->objectID)) {
            continue;
        }
        // The search returns records, but the fallback map holds cache entries, so the entry is
        // fetched by id.
        if (std::shared_ptr<CacheItem> item = m_cache->GetObject(*record->objectID)) {
            AddId(m_hitObjectIDs, m_hitSet, *record->objectID);
            m_cacheFallback[*record->objectID] = std::move(item);
            front.push_back(record->objectID);
        }
    }
    if (!front.empty()) {
        front.insert(front.end(), m_order.begin(), m_order.end());
        m_order = std::move(front);
    }
    if (helperCacheSearch) {
        for (const CacheSearchCriteria& criteria : *helperCacheSearch) {
            for (const std::shared_ptr<ServerObjectDocument>& record : m_cache->SearchCache(criteria)) {
                if (record->objectID) {
                    AddId(m_helperObjectIDs, m_helperSet, *record->objectID);
                    m_cacheFallback[*record->objectID] = m_cache->GetObject(*record->objectID);
                }
            }
        }
    }
    CheckForRemovedObjects();
}

void ResponseObjectHandler::CheckForRemovedObjects()
{
    std::vector<std::optional<std::string>> kept;
    kept.reserve(m_order.size());
    for (const std::optional<std::string>& id : m_order) {
        if (id) {
            const auto found = m_cacheFallback.find(*id);
            // A slot is a candidate for removal only if its fallback entry still has a record,
            // that record is temporary and the cache no longer holds the id. Empty slots and ids
            // without a fallback entry are kept.
            const bool removedTemp = found != m_cacheFallback.end() && found->second && found->second->objectData &&
                                     found->second->objectData->isTempObject && m_cache != nullptr &&
                                     !m_cache->GetObject(*id);
            if (removedTemp) {
                continue;
            }
        }
        kept.push_back(id);
    }
    if (kept.size() != m_hitObjectIDs.size()) {
        m_order = std::move(kept);
    }
}

// Copies from the cache into the fallback map, so that it holds the cache's current entries. An id
// the cache no longer has keeps its old entry, which is what lets the record survive here.
void ResponseObjectHandler::UpdateFromCacheFallback()
{
    if (m_cache == nullptr) {
        return;
    }
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            if (std::shared_ptr<CacheItem> item = m_cache->GetObject(id)) {
                m_cacheFallback[id] = std::move(item);
            }
        }
    }
}

// Works in the opposite direction to UpdateFromCacheFallback: records held by the fallback map are
// put back into the cache and marked for writing to disk. Ids without a fallback record are
// skipped.
void ResponseObjectHandler::StuffCache()
{
    if (m_cache == nullptr) {
        return;
    }
    // Walk the id lists rather than the fallback map, so the cache's order stays deterministic.
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            const auto found = m_cacheFallback.find(id);
            if (found == m_cacheFallback.end() || !found->second || !found->second->objectData) {
                continue;
            }
            found->second->objectData->SetWriteToDisk();
            m_cache->SetObject(id, found->second->objectData);
        }
    }
}

// Must run before EncodeGraph, which reads the serializable lists. The assignments replace earlier
// contents, so repeated calls do not pile up ids. Without a cache the ids are still copied, but no
// record is marked for writing.
void ResponseObjectHandler::PrepareForSerialize()
{
    m_serializableHitObjectIDs = m_hitObjectIDs;
    m_serializableHelperObjectIDs = m_helperObjectIDs;
    if (m_cache == nullptr) {
        return;
    }
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            if (std::shared_ptr<CacheItem> item = m_cache->GetObject(id)) {
                item->objectData->SetWriteToDisk();
            }
        }
    }
}

// The records must already be in the cache, because the fallback entries are looked up here once.
// Each filling of the serializable lists allows one call: they are emptied at the end, so a second
// call would clear the live ids and restore none. m_order is not touched.
void ResponseObjectHandler::HandlePostDeserialize(ServerCache* serverCache)
{
    m_cache = serverCache;
    m_hitObjectIDs.clear();
    m_hitSet.clear();
    m_helperObjectIDs.clear();
    m_helperSet.clear();
    m_cacheFallback.clear();
    for (const std::string& id : m_serializableHitObjectIDs) {
        AddId(m_hitObjectIDs, m_hitSet, id);
        if (std::shared_ptr<CacheItem> item = m_cache != nullptr ? m_cache->GetObject(id) : nullptr) {
            m_cacheFallback[id] = std::move(item);
        }
    }
    for (const std::string& id : m_serializableHelperObjectIDs) {
        AddId(m_helperObjectIDs, m_helperSet, id);
        // A helper missing from the cache gets a null entry, whereas a missing hit gets no entry
        // at all; GetCacheFallbackObject returns null for both.
        m_cacheFallback[id] = m_cache != nullptr ? m_cache->GetObject(id) : nullptr;
    }
    m_serializableHitObjectIDs.clear();
    m_serializableHelperObjectIDs.clear();
}

// Sets only these three fields. The decoder fills the id lists separately, and the live ids appear
// after HandlePostDeserialize.
void ResponseObjectHandler::RestoreSaved(std::int64_t creationTime, std::optional<std::string> creationKey,
                                         std::vector<std::optional<std::string>> order)
{
    m_creationTime = creationTime;
    m_creationKey = std::move(creationKey);
    m_order = std::move(order);
}

Dynamic::Table ResponseObjectHandler::GenerateHashTable()
{
    Dynamic::Table table;
    table.Set("creation_time", Dynamic(static_cast<std::int64_t>(m_creationTime)));
    table.Set("creation_key", m_creationKey ? Dynamic(*m_creationKey) : Dynamic());
    DynamicList order;
    order.reserve(m_order.size());
    for (const std::optional<std::string>& id : m_order) {
        // An empty slot becomes a null, which LoadFromHashtable turns back into an empty slot at
        // the same index.
        order.push_back(id ? Dynamic(*id) : Dynamic());
    }
    table.Set("order", Dynamic(std::move(order)));
    table.Set("hit_ids", IdList(m_hitObjectIDs));
    table.Set("helper_object_ids", IdList(m_helperObjectIDs));
    // Called for its marking of the records for disk. The id lists it fills are dropped again, as
    // the table already carries the ids.
    PrepareForSerialize();
    m_serializableHitObjectIDs.clear();
    m_serializableHelperObjectIDs.clear();
    return table;
}

// Reads the keys that GenerateHashTable writes. The handler needs its cache from construction,
// with the records already in it, because the last step resolves the ids against m_cache.
void ResponseObjectHandler::LoadFromHashtable(const Dynamic::Table& table)
{
    m_creationTime = Get(table, "creation_time").AsInt64(0);
    m_creationKey = TextOf(table.Find("creation_key"));
    m_order.clear();
    if (const DynamicList* order = Get(table, "order").AsList()) {
        for (const Dynamic& id : *order) {
            m_order.push_back(TextOf(&id));
        }
    }
    m_serializableHitObjectIDs.clear();
    m_serializableHelperObjectIDs.clear();
    for (auto [key, target] : {std::pair{"hit_ids", &m_serializableHitObjectIDs},
                               std::pair{"helper_object_ids", &m_serializableHelperObjectIDs}}) {
        if (const DynamicList* ids = Get(table, key).AsList()) {
            for (const Dynamic& id : *ids) {
                // A value that is not a text is dropped here, unlike in the order above, where it
                // keeps its place as an empty slot.
                if (id.IsString()) {
                    target->emplace_back(id.AsString());
                }
            }
        }
    }
    HandlePostDeserialize(m_cache);
}

std::string ResponseObjectHandler::ToString() const
{
    // The hits figure counts ids with a place in the hit list, not slots of the order, so it can
    // be lower than GetNumHits.
    return "ResponseObjectHandler creationTime: " + std::to_string(m_creationTime) +
           ", creationKey: " + (m_creationKey ? "set" : "null") + ", hits: " + std::to_string(m_hitObjectIDs.size()) +
           ", helpers: " + std::to_string(m_helperObjectIDs.size());
}

}
