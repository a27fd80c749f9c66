#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Dynamic.h"
#include "backend/Queue/QueueCallbacks.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Server {

class QueueItem;
class Request;
class ResponseObjectHandler;
struct CacheGraph;

// One record in the object cache.
struct CacheItem {
    std::shared_ptr<ServerObjectDocument> objectData;
    // The record belongs to a response kept on disk; kept by Clear.
    bool isImportant = false;
    // Device epoch milliseconds when stored or last refreshed.
    std::int64_t createdTime = 0;
};

// What the cache needs of the back-end client that owns it. Server implements it; tests give a
// stand-in.
class IServerCacheOwner {
public:
    virtual ~IServerCacheOwner() = default;
    // Server clock minus device clock, milliseconds.
    virtual std::int64_t GetUTCOffset() const = 0;
    // The queue's items in queue order, for the saved requests of the cache file.
    virtual std::vector<std::shared_ptr<QueueItem>> GetQueueItemsForCacheFile() const = 0;
    // Queues a request restored from the cache file: QueueRequest(request, no group, onError,
    // onFinished, no cache callback, cache time-out 0, response time-out -1).
    virtual void QueueRestoredRequest(std::shared_ptr<Request> request, QueueCallbacks::ErrorCallback onError,
                                      QueueCallbacks::FinishedCallback onFinished) = 0;
    // The stored player id for failure reports; empty when none.
    virtual std::string GetStoredPlayerId() const = 0;
    // The configured stream address: the only override URL a restored request may keep.
    virtual std::optional<std::string> GetStreamAddress() const = 0;
};

// The back-end client's memory of what the back-end answered: every record seen, by object id, and
// every parsed response, by the queue key of its request; and their file in the persistent data
// directory (written on pause and on important changes, read once at start). Files, preferences and
// resources are those of the current platform Application. Main thread only, except that the file
// write holds the write lock.
class ServerCache {
public:
    static constexpr std::string_view SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP = "tarnic_cache.dat.gz";
    static constexpr std::string_view SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP = "tarnic_cache.dat.bz";
    static constexpr std::string_view SAVE_CACHE_SERIALIZED = "tarnic_cache.dat";
    static constexpr std::string_view SAVE_BAKED_CACHE_SERIALIZED_RESOURCES = "tarnic_cache_serialized";
    static constexpr std::string_view SAVE_FILE = "tarnic_cache.txt";
    static constexpr std::string_view SAVED_REQUEST = "saved_request";
    static constexpr std::string_view FILE_TO_LOAD = "FILE_TO_LOAD";
    static constexpr std::string_view BAKED_CACHE_RESOURCE = "Configs/tarnic_cache_serialized";
    static constexpr std::string_view JSON_CACHE_RESOURCE = "Configs/tarnic_cache";
    static constexpr std::string_view DIFF_VERSIONS_RESOURCE = "Configs/Diffs/DiffVersions";
    static constexpr std::string_view DIFFS_RESOURCE_FOLDER = "Configs/Diffs/";
    static constexpr std::string_view INSTALLED_ON_VERSION_KEY = "installed_on_version_key";

    // server may be null (then: offset 0, no queue, restored requests dropped).
    explicit ServerCache(IServerCacheOwner* server = nullptr);
    ~ServerCache();
    ServerCache(const ServerCache&) = delete;
    ServerCache& operator=(const ServerCache&) = delete;

    // Records.
    std::shared_ptr<CacheItem> GetObject(std::string_view key) const;
    // Stores a new item {val, not important, now}; returns it also when the cached copy was kept.
    std::shared_ptr<CacheItem> SetObject(const std::string& key, std::shared_ptr<ServerObjectDocument> val);
    // A newer record replaces the cached one and takes its importance; else only createdTime moves.
    void SetCacheItem(const std::string& key, std::shared_ptr<CacheItem> item);
    void SetCacheItemImportant(std::string_view key, bool isImportant);
    void RemoveObject(std::string_view key);
    std::shared_ptr<CacheItem> GetObjectWithinTimeout(std::string_view key, std::int64_t maxTimeout) const;
    // A new local document of class T, marked temporary, cached under a fresh id.
    template<class T>
    requires std::is_base_of_v<ServerObjectDocument, T> std::shared_ptr<T> CreateServerObject()
    {
        auto record = std::make_shared<T>();
        AddLocalObject(record);
        return record;
    }
    // Records of the criteria's class whose text fields equal every wanted value, in cache order.
    std::vector<std::shared_ptr<ServerObjectDocument>> SearchCache(const CacheSearchCriteria& cacheSearch);
    // The populated record under key, or null.
    std::shared_ptr<ServerObjectDocument> GetPopulatedObject(std::string_view key) const;
    std::size_t GetObjectCount() const { return m_cachedObjects.size(); }
    // Ids in insertion order.
    std::vector<std::string> GetObjectIds() const;

    // Responses.
    void AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> objHandler);
    std::shared_ptr<ResponseObjectHandler> GetRequest(std::string_view key) const;
    std::size_t GetRequestCount() const { return m_requestCache.size(); }
    // The handler of a successful response, stored under the item's cacheKey.
    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(const Dynamic::Table& resources,
                                                               const QueueItem& queueItem);
    // A stored answer to the item's request, or null.
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem& queueItem);
    IServerCacheOwner* GetServer() const { return m_server; }
    // Device now plus the server clock offset.
    std::int64_t GetServerAdjustedNow() const;

    // Whole cache.
    void Clear();
    // Empties both dictionaries and deletes the four binary cache files (not the JSON file).
    void NukeLocalCache();
    void PrintImportantItems() const;

    // The cache file. WriteOutSerializeCache builds the graph on the calling thread and writes it
    // (on a worker thread when threaded); false when writing failed (logged and reported).
    bool WriteOutSerializeCache(bool threaded);
    // Encodes the graph, then under the write lock rotates gz1 to gz2 and writes a new gz1 atomically
    // (temporary file, flush to disk, rename). False when encoding, compressing or writing failed.
    // Any thread, as long as the graph's records are not changed meanwhile.
    bool ProcessFileCacheWrite(const std::filesystem::path& dataPath, const CacheGraph& cacheSerialized);
    void LoadCache();
    void LoadCacheSerialized();
    void LoadCacheJSON();
    // Reads a JSON form's text into the cache (saved requests need an owner to be queued).
    void LoadCacheJSONText(std::string_view text);
    // The cache file's bytes for what the cache holds now (the framed, compressed graph); the baker
    // writes these as the baked asset.
    std::string EncodeForFile();
    // The decoded bytes of a length-and-gzip file, or of the unframed file; none on failure.
    std::optional<std::string> GetStreamForGZip(const std::filesystem::path& path) const;
    std::optional<std::string> GetStreamForBZip(const std::filesystem::path& path) const;
    std::optional<std::string> GetStreamForBinary(const std::filesystem::path& path) const;
    std::string GetFileToLoad(std::string_view fileName);
    void FailedLoad() { ++m_fileToLoad; }
    std::int32_t GetFileNumber() const { return m_fileToLoad; }
    // The rebuild for a new app version: while frozen, the old file plus the version diffs; else the
    // baked cache (or JSON form) plus the old file's records of the kept types. Then writes the file.
    void CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                           const std::vector<std::string>& diffsToApplyForFrozen, bool requestsFrozen);
    void LoadAndApplyDiff(const std::string& version);

    // The start-up decision for app version V and the previous run's stored version S: loads, or
    // rebuilds for a new version (applying version diffs while frozen). The caller stores V and
    // saves its auth details afterwards when the result says newVersion.
    struct InitialiseResult {
        bool newVersion = false;
        bool newInstallation = false;
    };
    InitialiseResult InitialiseCache(const std::string& appVersion, const std::string& storedVersion,
                                     bool requestsFrozen, const std::vector<std::string>& objectTypesToKeep);
    // Versions of the list text greater than storedVersion, in file order; blank lines skipped, an
    // invalid list counts as absent (logged).
    static std::vector<std::string> GetDiffsToApply(std::string_view versionList, const std::string& storedVersion);
    // Dotted versions: -1, 0 or 1; none when either is not a version number.
    static std::optional<int> CompareVersions(std::string_view a, std::string_view b);

    // The graph's bytes and back (the baker and the tests use these too). Decode throws
    // ObjectDecodeError on malformed bytes.
    static std::string EncodeGraph(const CacheGraph& graph);
    static CacheGraph DecodeGraph(std::string_view bytes);
    // The framed form: 4-byte little-endian length and a gzip stream of the bytes.
    static std::string FrameCompressed(const std::string& bytes);
    static std::optional<std::string> UnframeCompressed(std::string_view file);

    // Hooks without effect.
    void CachedRequestFailed(const Dynamic::Table&) {}
    void CachedRequestSuccess(const std::shared_ptr<ResponseObjectHandler>&) {}
    void LoadSuccess() {}
    void SaveSuccess() {}

    // Where a failed cache write is reported (the line and the failure name). Default: the
    // platform log; a crash reporter takes this seam when one exists.
    using FailureReporter = std::function<void(const std::string& line, const std::string& failureName)>;
    void SetFailureReporter(FailureReporter reporter) { m_failureReporter = std::move(reporter); }

private:
    friend class ResponseObjectHandler;

    void AddLocalObject(const std::shared_ptr<ServerObjectDocument>& record);
    std::int64_t Now() const;
    std::filesystem::path DataPath() const;
    CacheGraph BuildGraph();
    void ReadGraph(CacheGraph& graph);
    // The baked asset's graph; none when absent or invalid (logged).
    std::optional<CacheGraph> LoadBakedGraph() const;
    std::shared_ptr<CacheItem> NewItem(std::shared_ptr<ServerObjectDocument> record) const;
    // Stores an item under key without the newer-than test.
    void ReplaceItem(const std::string& key, std::shared_ptr<CacheItem> item);
    void QueueSavedRequest(std::shared_ptr<Request> request);
    void ReadInCachedObjects(const Dynamic& value);
    void ReadInLocalCache(const Dynamic& value);
    void ReadInCachedRequests(const Dynamic& value);
    bool HasAllCacheObjects(const Request& request, std::vector<std::string>& helperKeys);
    std::shared_ptr<ResponseObjectHandler> GenerateHandlerWithCachedObjects(const QueueItem& queueItem,
                                                                            const std::vector<std::string>& helperKeys);
    // Copies the records of kept types from one encoded graph; false when decoding or copying failed
    // (what was copied before the failure stays).
    static bool CopyKeptRecords(std::string_view stream, const std::vector<std::string>& objectTypesToKeep,
                                std::vector<std::pair<std::string, std::shared_ptr<ServerObjectDocument>>>& kept);
    void ReportWriteFailure();
    bool WriteFramed(const std::filesystem::path& dataPath, const std::string& framed);

    // Insertion-ordered object cache: the vector keeps the order, the map finds by id.
    std::unordered_map<std::string, std::shared_ptr<CacheItem>> m_cachedObjects;
    std::vector<std::string> m_objectOrder;
    std::unordered_map<std::string, std::shared_ptr<ResponseObjectHandler>> m_requestCache;
    std::vector<std::string> m_requestOrder;
    IServerCacheOwner* m_server = nullptr;
    std::mutex m_cacheWriteLock;
    std::int32_t m_fileToLoad = 1;
    std::thread m_writeThread;
    FailureReporter m_failureReporter;
};

}
