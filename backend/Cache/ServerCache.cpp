/*
 * Keeps back-end records and parsed responses in memory and answers requests from them where it
 * can. Two hash maps hold the data, each paired with a vector of its keys that fixes the iteration
 * order, so an insertion or removal has to touch both. Records enter through SetObject,
 * SetCacheItem or AddLocalObject, and responses through AddRequest, which the handler-building
 * methods call with the queue item's cacheKey. GetCachedObjectHandler ties the two sides together:
 * it tries records by id, then a stored response, then a field search. Ages are measured on the
 * device clock, while a handler's creation time uses the server-adjusted clock.
 */
#include "backend/Cache/ServerCache.h"

#include <algorithm>
#include <unordered_set>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Queue/QueueItem.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/Utils/TimeUtils.h"
#include "platform/engine/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"

namespace QVServer::Server {

namespace {

// Null when no platform application is current, so callers test the pointer before use.
Platform::PreferenceStore* Preferences()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

}

ServerCache::ServerCache(IServerCacheOwner* server) : m_server(server) {}

ServerCache::~ServerCache()
{
    // A std::thread that is still joinable when destroyed ends the process, so the destructor
    // blocks here until a running write has finished.
    if (m_writeThread.joinable()) {
        m_writeThread.join();
    }
}

std::int64_t ServerCache::Now() const
{
    return QVCore::Utils::TimeUtils::GetEpochTimeMills();
}

// Used where a time is compared with a record's updatedOn. With a device time of 10000 and an
// offset of 2000 the result is 12000; without an owner it stays 10000.
std::int64_t ServerCache::GetServerAdjustedNow() const
{
    return Now() + (m_server != nullptr ? m_server->GetUTCOffset() : 0);
}

std::shared_ptr<CacheItem> ServerCache::NewItem(std::shared_ptr<ServerObjectDocument> record) const
{
    auto item = std::make_shared<CacheItem>();
    item->objectData = std::move(record);
    item->createdTime = Now();
    return item;
}

// The result shares ownership with the cache: a change made through it is seen by the cache, and
// it stays valid after the entry is removed.
std::shared_ptr<CacheItem> ServerCache::GetObject(std::string_view key) const
{
    const auto found = m_cachedObjects.find(std::string(key));
    return found == m_cachedObjects.end() ? nullptr : found->second;
}

// Populates the cached record in place, so later readers of the same record see it populated too.
// An entry without a record gives null, just like a missing entry.
std::shared_ptr<ServerObjectDocument> ServerCache::GetPopulatedObject(std::string_view key) const
{
    std::shared_ptr<CacheItem> item = GetObject(key);
    if (!item || !item->objectData) {
        return nullptr;
    }
    item->objectData->Populate();
    return item->objectData;
}

// Returns a copy, so a caller can add or remove records while walking the ids.
std::vector<std::string> ServerCache::GetObjectIds() const
{
    return m_objectOrder;
}

std::shared_ptr<CacheItem> ServerCache::SetObject(const std::string& key, std::shared_ptr<ServerObjectDocument> val)
{
    std::shared_ptr<CacheItem> item = NewItem(std::move(val));
    SetCacheItem(key, item);
    return item;
}

// An existing key keeps its place in the order and its old item is dropped whole, importance flag
// included; SetCacheItem is the variant that carries the flag over.
void ServerCache::ReplaceItem(const std::string& key, std::shared_ptr<CacheItem> item)
{
    auto [position, inserted] = m_cachedObjects.try_emplace(key, item);
    if (inserted) {
        m_objectOrder.push_back(key);
    } else {
        position->second = std::move(item);
    }
}

void ServerCache::SetCacheItem(const std::string& key, std::shared_ptr<CacheItem> item)
{
    const auto found = m_cachedObjects.find(key);
    if (found == m_cachedObjects.end()) {
        m_cachedObjects.emplace(key, std::move(item));
        m_objectOrder.push_back(key);
        return;
    }
    std::shared_ptr<CacheItem>& cached = found->second;
    // An entry without a record takes whatever arrives. Otherwise the incoming item must hold a
    // record that reports itself newer; an item with no record never displaces a cached one and
    // only refreshes its time.
    if (!cached->objectData || (item->objectData && item->objectData->IsNewer(cached->objectData.get()))) {
        // Copied before the move, because the assignment below releases the old item and its flag
        // with it.
        item->isImportant = cached->isImportant;
        cached = std::move(item);
    } else {
        cached->createdTime = item->createdTime;
    }
}

void ServerCache::SetCacheItemImportant(std::string_view key, bool isImportant)
{
    if (std::shared_ptr<CacheItem> item = GetObject(key)) {
        item->isImportant = isImportant;
    }
}

// An unknown key is ignored. The order vector is searched linearly, so the cost grows with the
// number of cached records.
void ServerCache::RemoveObject(std::string_view key)
{
    const auto found = m_cachedObjects.find(std::string(key));
    if (found == m_cachedObjects.end()) {
        return;
    }
    m_cachedObjects.erase(found);
    m_objectOrder.erase(std::find(m_objectOrder.begin(), m_objectOrder.end(), key));
}

std::shared_ptr<CacheItem> ServerCache::GetObjectWithinTimeout(std::string_view key, std::int64_t maxTimeout) const
{
    std::shared_ptr<CacheItem> item = GetObject(key);
    // The limit is exclusive: an item created at 1000 with a timeout of 500 is returned at 1499
    // but not at 1500. A timeout of 0 rejects an item even in the millisecond it was stored. Both
    // times come from the device clock, so the server offset plays no part.
    return item && Now() - item->createdTime < maxTimeout ? item : nullptr;
}

void ServerCache::AddLocalObject(const std::shared_ptr<ServerObjectDocument>& record)
{
    std::shared_ptr<CacheItem> item = NewItem(record);
    // The item's identity (its address, as an identity hash) and its time make the id unique.
    const auto identity = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item.get()) >> 4) & 0x7FFFFFFFu;
    // The two numbers are joined as text, not added: identity 19088743 and time 1700000000000 give
    // "190887431700000000000". The record is initialised with this id before it is stored under
    // the same id.
    const std::string id = std::to_string(identity) + std::to_string(item->createdTime);
    record->Initialise(id);
    ReplaceItem(id, std::move(item));
}

std::vector<std::shared_ptr<ServerObjectDocument>> ServerCache::SearchCache(const CacheSearchCriteria& cacheSearch)
{
    std::vector<std::shared_ptr<ServerObjectDocument>> result;
    for (const std::string& id : m_objectOrder) {
        // at() relies on the order vector and the map holding the same keys; an id present only in
        // the vector would throw here.
        const std::shared_ptr<ServerObjectDocument>& record = m_cachedObjects.at(id)->objectData;
        if (!record || !cacheSearch.MatchesType(*record)) {
            continue;
        }
        bool matches = true;
        // Without wanted fields the type test alone decides, and no table is generated for the
        // record.
        if (!cacheSearch.fieldData.empty()) {
            const Dynamic::Table table = record->GenerateHashTable(false);
            for (const auto& [key, wanted] : cacheSearch.fieldData) {
                const Dynamic* value = table.Find(key);
                const std::optional<std::string_view> actual = value != nullptr && value->IsString()
                                                                   ? std::optional<std::string_view>(value->AsString())
                                                                   : std::nullopt;
                // A field that is absent or not text counts as having no value, and it matches
                // only a wanted entry that has no value either. Wanted "a" against a numeric field
                // therefore fails, while a wanted empty optional succeeds.
                const bool equal = actual.has_value() == wanted.has_value() && (!actual || *actual == *wanted);
                if (!equal) {
                    matches = false;
                    break;
                }
            }
        }
        if (matches) {
            result.push_back(record);
        }
    }
    return result;
}

// A second response under the same key replaces the first but keeps its place in the order.
void ServerCache::AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> objHandler)
{
    auto [position, inserted] = m_requestCache.try_emplace(key, objHandler);
    if (inserted) {
        m_requestOrder.push_back(key);
    } else {
        position->second = std::move(objHandler);
    }
}

std::shared_ptr<ResponseObjectHandler> ServerCache::GetRequest(std::string_view key) const
{
    const auto found = m_requestCache.find(std::string(key));
    return found == m_requestCache.end() ? nullptr : found->second;
}

std::shared_ptr<ResponseObjectHandler> ServerCache::CreateObjectHandler(const Dynamic::Table& resources,
                                                                        const QueueItem& queueItem)
{
    auto handler = std::make_shared<ResponseObjectHandler>(resources, this);
    if (queueItem.request && queueItem.request->cacheToDisk) {
        handler->SetWriteToDisk(true);
    }
    AddRequest(queueItem.cacheKey, handler);
    if (queueItem.dependantObject) {
        handler->SetDeletedDependantObjectID(queueItem.dependantObject->GetObjectID());
    }
    return handler;
}

// Needs cacheObjectIDs to be set, which GetCachedObjectHandler checks first. Each requested id
// must have a record, while a missing dependency fails the check only if the request demands
// dependencies. Found dependencies are appended to helperKeys, repeated when two records share
// one; after a false result the list may be partly filled and is not used.
bool ServerCache::HasAllCacheObjects(const Request& request, std::vector<std::string>& helperKeys)
{
    for (const std::string& id : *request.cacheObjectIDs) {
        std::shared_ptr<CacheItem> item = GetObject(id);
        if (!item || !item->objectData) {
            return false;
        }
        const std::optional<std::vector<std::string>> dependencies = item->objectData->GetCacheDependecies();
        if (!dependencies) {
            continue;
        }
        for (const std::string& dependency : *dependencies) {
            if (std::shared_ptr<ServerObjectDocument> record = GetPopulatedObject(dependency)) {
                helperKeys.push_back(dependency);
            } else if (request.requireCacheDependencies) {
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<ResponseObjectHandler>
ServerCache::GenerateHandlerWithCachedObjects(const QueueItem& queueItem, const std::vector<std::string>& helperKeys)
{
    // Starts at the present and is lowered to the oldest updatedOn among hits and helpers, so the
    // handler is as old as its stalest record. With now 5000 and records updated at 4200 and 3900
    // it becomes 3900.
    std::int64_t creationTime = GetServerAdjustedNow();
    std::vector<std::shared_ptr<ServerObjectDocument>> hits;
    for (const std::string& id : *queueItem.request->cacheObjectIDs) {
        std::shared_ptr<CacheItem> item = GetObject(id);
        // Pushes null for a missing record, so hits stay aligned with the requested ids.
        hits.push_back(item ? item->objectData : nullptr);
        if (hits.back()) {
            creationTime = std::min(creationTime, hits.back()->updatedOn);
        }
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> helpers;
    for (const std::string& id : helperKeys) {
        if (std::shared_ptr<CacheItem> item = GetObject(id); item && item->objectData) {
            helpers.push_back(item->objectData);
            creationTime = std::min(creationTime, item->objectData->updatedOn);
        }
    }
    auto handler =
        std::make_shared<ResponseObjectHandler>(hits, helperKeys.empty() ? nullptr : &helpers, this, creationTime);
    AddRequest(queueItem.cacheKey, handler);
    return handler;
}

// Gives null when the item has no request or when none of the three sources has an answer.
// Handlers built from records or from a search are stored under the cacheKey, so a later call can
// find them as a stored response.
std::shared_ptr<ResponseObjectHandler> ServerCache::GetCachedObjectHandler(const QueueItem& queueItem)
{
    if (!queueItem.request) {
        return nullptr;
    }
    const Request& request = *queueItem.request;
    std::shared_ptr<ResponseObjectHandler> handler;
    std::vector<std::string> helperKeys;
    if (request.cacheObjectIDs && !request.cacheObjectIDs->empty() && HasAllCacheObjects(request, helperKeys)) {
        handler = GenerateHandlerWithCachedObjects(queueItem, helperKeys);
    } else if ((handler = GetRequest(queueItem.cacheKey))) {
        handler->UpdateFromCacheFallback();
    }
    if (handler) {
        // An answer found by id or by key can still be widened by the request's search; a handler
        // created by the search further down skips this step.
        if (request.hitCacheSearch && request.hitCacheSearch->includeInServerResponse) {
            handler->SearchCache(request.hitCacheSearch, request.helperCacheSearch);
        }
        return handler;
    }
    if (!request.hitCacheSearch) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> hits = SearchCache(*request.hitCacheSearch);
    if (hits.empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> helpers;
    if (request.helperCacheSearch) {
        for (const CacheSearchCriteria& criteria : *request.helperCacheSearch) {
            std::vector<std::shared_ptr<ServerObjectDocument>> found = SearchCache(criteria);
            // Results are joined without removing duplicates, so a record that meets two criteria
            // appears twice.
            helpers.insert(helpers.end(), found.begin(), found.end());
        }
    }
    std::int64_t creationTime = GetServerAdjustedNow();
    for (const auto* records : {&hits, &helpers}) {
        for (const std::shared_ptr<ServerObjectDocument>& record : *records) {
            creationTime = std::min(creationTime, record->updatedOn);
        }
    }
    handler = std::make_shared<ResponseObjectHandler>(hits, &helpers, this, creationTime);
    AddRequest(queueItem.cacheKey, handler);
    return handler;
}

// Keeps records that are important or have a queue item dependency, and responses that are
// important, meant for disk, or keyed by such a dependency. Records go first because that pass
// collects the dependency keys the response pass tests. Survivors keep their relative order.
void ServerCache::Clear()
{
    std::unordered_map<std::string, std::shared_ptr<CacheItem>> keptObjects;
    std::vector<std::string> keptOrder;
    std::unordered_set<std::string> dependantKeys;
    for (const std::string& id : m_objectOrder) {
        const std::shared_ptr<CacheItem>& item = m_cachedObjects.at(id);
        const std::shared_ptr<QueueItem> dependancy =
            item->objectData ? item->objectData->GetQueueItemDependancy() : nullptr;
        if (dependancy || item->isImportant) {
            if (dependancy) {
                dependantKeys.insert(dependancy->cacheKey);
            }
            keptObjects.emplace(id, item);
            keptOrder.push_back(id);
        }
    }
    std::unordered_map<std::string, std::shared_ptr<ResponseObjectHandler>> keptRequests;
    std::vector<std::string> keptRequestOrder;
    for (const std::string& key : m_requestOrder) {
        const std::shared_ptr<ResponseObjectHandler>& handler = m_requestCache.at(key);
        if (handler->IsImportant() || handler->ShouldWriteToDisk() || dependantKeys.contains(key)) {
            keptRequests.emplace(key, handler);
            keptRequestOrder.push_back(key);
        }
    }
    m_cachedObjects = std::move(keptObjects);
    m_objectOrder = std::move(keptOrder);
    m_requestCache = std::move(keptRequests);
    m_requestOrder = std::move(keptRequestOrder);
}

void ServerCache::NukeLocalCache()
{
    // Waits for a running write first; otherwise it could create a cache file again after the
    // deletion below.
    if (m_writeThread.joinable()) {
        m_writeThread.join();
    }
    m_cachedObjects.clear();
    m_objectOrder.clear();
    m_requestCache.clear();
    m_requestOrder.clear();
    const std::filesystem::path dataPath = DataPath();
    const std::string gzip(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP);
    for (const std::string& name : {std::string(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP), gzip + "1", gzip + "2",
                                    std::string(SAVE_CACHE_SERIALIZED)}) {
        const std::filesystem::path path = dataPath / name;
        if (Platform::FileSystem::Exists(path)) {
            Platform::FileSystem::Delete(path);
        }
    }
}

void ServerCache::PrintImportantItems() const {}

std::filesystem::path ServerCache::DataPath() const
{
    Platform::Application* app = Platform::Application::Current();
    // Falls back to the current working directory when no application is current.
    return app != nullptr ? app->Service<Platform::FileSystem>().PersistentDataPath() : std::filesystem::path(".");
}

// Appends the current file number to the name. A stored preference other than -1 overrides that
// number once: it is copied to m_fileToLoad and reset to -1, so later calls keep the number from
// the member. A stored 2 turns "tarnic_cache.dat.gz" into "tarnic_cache.dat.gz2", and a following
// FailedLoad moves on to 3.
std::string ServerCache::GetFileToLoad(std::string_view fileName)
{
    if (Platform::PreferenceStore* preferences = Preferences();
        preferences != nullptr && preferences->HasKey(FILE_TO_LOAD)) {
        const std::int32_t number = preferences->GetInt(FILE_TO_LOAD, -1);
        if (number != -1) {
            m_fileToLoad = number;
            preferences->SetInt(FILE_TO_LOAD, -1);
        }
    }
    return std::string(fileName) + std::to_string(m_fileToLoad);
}

}
