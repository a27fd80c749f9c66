/*
 * Carries the server cache between memory and its stored forms. A save gathers live records,
 * requests and response handlers into a CacheGraph, encodes and frames it, and writes it as
 * numbered file 1 after moving the former one to 2. A load tries the stored forms in turn until
 * one decodes, then feeds the graph or the JSON tables back into the same containers.
 * InitialiseCache picks between a plain load and an update that salvages records or applies diffs,
 * and the update ends with a blocking save. A background save owns m_writeThread, which is joined
 * before the next save starts.
 */
#include <algorithm>
#include <array>
#include <charconv>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/QueueItem.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Utils/VendorID.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"

namespace QVServer::Server {

namespace {

// The largest cache file read; a bigger one is treated as unreadable.
constexpr std::uint64_t MAX_CACHE_FILE_BYTES = 64 * 1024 * 1024;

void Log(const std::string& line)
{
    QVCore::Debugging::PlatformLog("ServerCache: " + line);
}

// Number 1 names the newest save and 2 the one before it, as WriteFramed rotates them.
std::string NumberedName(std::int32_t number)
{
    return std::string(ServerCache::SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP) + std::to_string(number);
}

// Callers get the same nullopt whatever made the read fail, so they simply move on to another
// source.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    std::optional<std::vector<std::uint8_t>> bytes =
        Platform::FileSystem::ReadAllBytes(path, nullptr, MAX_CACHE_FILE_BYTES);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// A value of another kind counts as absent rather than being converted: a JSON "method" of 5 gives
// nullopt, and the request then falls back to GET.
std::optional<std::string> TextOf(const Dynamic& value)
{
    return value.IsString() ? std::optional<std::string>(std::string(value.AsString())) : std::nullopt;
}

// Turns a decode error into nullopt so that the loader can go on to its next source. Other
// exception types pass through to the caller.
std::optional<CacheGraph> TryDecode(std::string_view stream, const std::string& source)
{
    try {
        return ServerCache::DecodeGraph(stream);
    } catch (const ObjectDecodeError& error) {
        Log(source + " does not decode: " + error.what());
        return std::nullopt;
    }
}

}

// The nullopt covers both a file that could not be read and one whose frame was refused.
// LoadCacheSerialized leaves such a file on disk, because it deletes just those whose stream was
// obtained but did not decode.
std::optional<std::string> ServerCache::GetStreamForGZip(const std::filesystem::path& path) const
{
    const std::optional<std::string> file = ReadFileBytes(path);
    return file ? UnframeCompressed(*file) : std::nullopt;
}

// The ".bz" file is unframed exactly like the numbered ones; what differs is its name and its
// place in the load order.
std::optional<std::string> ServerCache::GetStreamForBZip(const std::filesystem::path& path) const
{
    return GetStreamForGZip(path);
}

// This form has no compression frame: the bytes of the file are the encoded stream itself.
std::optional<std::string> ServerCache::GetStreamForBinary(const std::filesystem::path& path) const
{
    return ReadFileBytes(path);
}

// Takes a snapshot of what deserves saving. The graph shares ownership of the live requests,
// handlers and records instead of copying them, so it has to be encoded before they change again.
// Handlers and records follow the two order lists, and at() throws if a listed key is missing from
// its map, so list and map must be updated together.
CacheGraph ServerCache::BuildGraph()
{
    CacheGraph graph;
    if (m_server != nullptr) {
        int counter = 0;
        for (const std::shared_ptr<QueueItem>& item : m_server->GetQueueItemsForCacheFile()) {
            // Only requests still owed an answer; a finished one must not be sent again.
            if (item && item->request && item->request->retryRequestFromDisk && IsUnfinished(item->status)) {
                // The counter advances just for requests that are kept, so the names run from 0
                // without gaps. They serve as keys in the file; ReadGraph does not use them when
                // it queues the requests again.
                graph.localCache.emplace_back(std::string(SAVED_REQUEST) + "_" + std::to_string(counter++),
                                              item->request);
            }
        }
    }
    for (const std::string& key : m_requestOrder) {
        const std::shared_ptr<ResponseObjectHandler>& handler = m_requestCache.at(key);
        if (handler->ShouldWriteToDisk()) {
            handler->PrepareForSerialize();
            handler->StuffCache();
            graph.cacheRequests.emplace_back(key, handler);
        }
    }
    for (const std::string& id : m_objectOrder) {
        const std::shared_ptr<ServerObjectDocument>& record = m_cachedObjects.at(id)->objectData;
        const ServerObjectDocument* held = record.get();
        // typeid on the dereferenced pointer gives the record's real class. A class the factory
        // has no type for is left out of the graph.
        if (held != nullptr && held->ShouldWriteToDisk() && ServerObjectFactory::GetObjectType(typeid(*held))) {
            graph.cacheObjects.emplace_back(id, record);
        }
    }
    return graph;
}

// Exceptions from encoding reach the caller here, unlike in the write methods, which turn them
// into a logged failure.
std::string ServerCache::EncodeForFile()
{
    return FrameCompressed(EncodeGraph(BuildGraph()));
}

// Encoding finishes before any file is touched, so a graph that fails to encode leaves the saves
// on disk as they were.
bool ServerCache::ProcessFileCacheWrite(const std::filesystem::path& dataPath, const CacheGraph& cacheSerialized)
{
    std::string framed;
    try {
        framed = FrameCompressed(EncodeGraph(cacheSerialized));
        // An empty frame is the sign of failed compression; throwing sends it through the same log
        // line as an encoding error.
        if (framed.empty()) {
            throw std::runtime_error("compression failed");
        }
    } catch (const std::exception& error) {
        Log(std::string("Failed to serialize. Reason: ") + error.what());
        return false;
    }
    return WriteFramed(dataPath, framed);
}

// Rotates, then writes. With file 1 holding save C and file 2 holding B, writing D deletes B,
// moves C to file 2 and puts D in file 1. The lock spans the whole sequence, because two
// interleaved rotations could delete or move each other's files.
bool ServerCache::WriteFramed(const std::filesystem::path& dataPath, const std::string& framed)
{
    const std::lock_guard<std::mutex> lock(m_cacheWriteLock);
    const std::filesystem::path gz1 = dataPath / NumberedName(1);
    const std::filesystem::path gz2 = dataPath / NumberedName(2);
    // File 2 is dropped just when a file 1 is there to take its place. If file 1 is missing, for
    // instance after a failed write, the older save in file 2 stays.
    if (Platform::FileSystem::Exists(gz1)) {
        if (Platform::FileSystem::Exists(gz2)) {
            Platform::FileSystem::Delete(gz2);
        }
        Platform::FileSystem::Move(gz1, gz2);
    }
    // Temporary file, flush to disk, rename: a crash leaves the previous gz1 or the new one whole.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(framed.data());
    const Platform::FileResult result = Platform::FileSystem::WriteAllBytes(gz1, std::span(begin, framed.size()));
    if (!result.Ok()) {
        Log("Failed to write " + gz1.filename().string());
        return false;
    }
    return true;
}

// Used for a failed blocking save and for a failed encoding in either mode. A file error on the
// background thread is logged there instead. Without a server the player ID is left empty.
void ServerCache::ReportWriteFailure()
{
    const std::string line = "WriteOutSerializeCache failed, vendorID: " + QVCore::Utils::VendorID::get() +
                             ", playerID: " + (m_server != nullptr ? m_server->GetStoredPlayerId() : std::string());
    if (m_failureReporter) {
        m_failureReporter(line, "WriteOutSerializeCache");
        return;
    }
    // No crash reporter exists yet: the platform log is the report.
    QVCore::Debugging::PlatformLog(line);
}

// In blocking mode the result says whether the file was written. In threaded mode true means that
// the data was encoded and the thread started; the write itself can still fail later.
bool ServerCache::WriteOutSerializeCache(bool threaded)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous write is
    // waited for first. This also keeps background writes in the order of their saves.
    if (m_writeThread.joinable()) {
        m_writeThread.join();
    }
    CacheGraph graph = BuildGraph();
    const std::filesystem::path dataPath = DataPath();
    if (!threaded) {
        const bool written = ProcessFileCacheWrite(dataPath, graph);
        if (written) {
            SaveSuccess();
        } else {
            ReportWriteFailure();
        }
        return written;
    }
    // Records are main-thread objects: they are encoded here, and only the file work moves off.
    std::string framed;
    // An exception leaves framed empty, so the single check below catches both a thrown error and
    // a failed compression.
    try {
        framed = FrameCompressed(EncodeGraph(graph));
    } catch (const std::exception& error) {
        Log(std::string("Failed to serialize. Reason: ") + error.what());
    }
    if (framed.empty()) {
        ReportWriteFailure();
        return false;
    }
    // The thread owns its path and bytes, since it outlives this call. It also uses this object,
    // so it must be joined before the cache is destroyed.
    m_writeThread = std::thread([this, dataPath, framed = std::move(framed)] {
        if (!WriteFramed(dataPath, framed)) {
            Log("threaded cache write failed");
        }
    });
    return true;
}

// Common path for requests restored from the binary and the JSON form. The request must not be
// null, as it is dereferenced at once. Without a server there is no queue, and the request is
// dropped.
void ServerCache::QueueSavedRequest(std::shared_ptr<Request> request)
{
    if (m_server == nullptr) {
        return;
    }
    // The file is outside data: it may steer a request only to the configured stream address.
    if (request->urlOverride && request->urlOverride != m_server->GetStreamAddress()) {
        Log("a restored request's override address was dropped");
        request->urlOverride.reset();
    }
    // BuildGraph saves just the requests that carry this mark, so one still unfinished at the next
    // save is written again. The JSON form does not supply the mark, hence it is set here for
    // both.
    request->retryRequestFromDisk = true;
    request->utcOffset = m_server->GetUTCOffset();
    // Callbacks are not part of the saved form, so the restored request gets two that do nothing.
    m_server->QueueRestoredRequest(
        std::move(request), [](const Dynamic::Table&) {}, [](std::shared_ptr<ResponseObjectHandler>) {});
}

// Puts a decoded graph into the live cache. Objects are stored before the handlers receive this
// cache in HandlePostDeserialize. Both are marked for disk again, because BuildGraph skips
// whatever does not ask to be written and the next save would lose them. An object with an id
// already in the cache goes through ReplaceItem, whereas the JSON path skips it.
void ServerCache::ReadGraph(CacheGraph& graph)
{
    for (auto& [id, record] : graph.cacheObjects) {
        record->SetWriteToDisk();
        ReplaceItem(id, NewItem(record));
    }
    for (auto& [key, request] : graph.localCache) {
        QueueSavedRequest(request);
    }
    for (auto& [key, handler] : graph.cacheRequests) {
        handler->HandlePostDeserialize(this);
        handler->SetWriteToDisk(true);
        AddRequest(key, handler);
    }
    LoadSuccess();
}

// Reads the binary cache bundled as an application resource. A failure at any step gives nullopt,
// which sends LoadCacheSerialized on to the JSON form.
std::optional<CacheGraph> ServerCache::LoadBakedGraph() const
{
    const std::optional<std::vector<std::uint8_t>> bytes =
        Platform::Resources::LoadBytes(std::string(BAKED_CACHE_RESOURCE));
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<std::string> stream =
        UnframeCompressed(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!stream) {
        Log("the baked cache is invalid and counts as absent");
        return std::nullopt;
    }
    return TryDecode(*stream, "the baked cache");
}

// Looks just at which sources exist, not at whether they are usable. The shortcut to JSON is for
// the case where there is no binary source at all; if the ones present turn out bad,
// LoadCacheSerialized ends at the same JSON step.
void ServerCache::LoadCache()
{
    const std::filesystem::path dataPath = DataPath();
    const bool anyFile = Platform::FileSystem::Exists(dataPath / SAVE_CACHE_SERIALIZED) ||
                         Platform::FileSystem::Exists(dataPath / SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP) ||
                         Platform::FileSystem::Exists(dataPath / NumberedName(1)) ||
                         Platform::FileSystem::Exists(dataPath / NumberedName(2));
    if (!anyFile && !Platform::Resources::Exists(std::string(BAKED_CACHE_RESOURCE))) {
        LoadCacheJSON();
        return;
    }
    LoadCacheSerialized();
}

// Tries the numbered files, the ".bz" file, the plain binary file, the baked resource and finally
// JSON. The first source that decodes supplies the whole graph; sources are not merged.
void ServerCache::LoadCacheSerialized()
{
    const std::filesystem::path dataPath = DataPath();
    std::optional<CacheGraph> graph;
    std::vector<std::filesystem::path> undecodable;
    // A file that reads but does not decode is set aside for deletion; the next source is tried
    // first, so one bad file never costs a good one.
    const auto tryFile = [&](const std::filesystem::path& path, std::optional<std::string> stream) {
        // No stream means the path is not noted for deletion, so a file that merely failed to read
        // is kept.
        if (!stream) {
            return false;
        }
        graph = TryDecode(*stream, path.filename().string());
        if (!graph) {
            undecodable.push_back(path);
        }
        return graph.has_value();
    };
    if (Platform::FileSystem::Exists(dataPath / NumberedName(1)) ||
        Platform::FileSystem::Exists(dataPath / NumberedName(2))) {
        const std::filesystem::path first = dataPath / GetFileToLoad(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP);
        if (!tryFile(first, GetStreamForGZip(first))) {
            // The second name is built from m_fileToLoad after FailedLoad has run, so these two
            // steps must keep their order.
            FailedLoad();
            const std::filesystem::path second = dataPath / NumberedName(m_fileToLoad);
            if (!tryFile(second, GetStreamForGZip(second))) {
                FailedLoad();
            }
        }
    }
    const std::filesystem::path bzip = dataPath / SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP;
    if (!graph && Platform::FileSystem::Exists(bzip)) {
        tryFile(bzip, GetStreamForBZip(bzip));
    }
    const std::filesystem::path binary = dataPath / SAVE_CACHE_SERIALIZED;
    if (!graph && Platform::FileSystem::Exists(binary)) {
        tryFile(binary, GetStreamForBinary(binary));
    }
    // Suppose file 1 does not decode and file 2 does: the graph comes from 2 and file 1 is deleted
    // here. The next save then finds no file 1, skips the rotation and leaves the good file 2 in
    // place.
    for (const std::filesystem::path& path : undecodable) {
        Log("removing undecodable " + path.filename().string());
        Platform::FileSystem::Delete(path);
    }
    if (!graph) {
        graph = LoadBakedGraph();
    }
    if (!graph) {
        // Nothing binary is usable: the JSON form is the last source.
        LoadCacheJSON();
        return;
    }
    ReadGraph(*graph);
}

// A file on disk takes precedence over the bundled resource. The resource is consulted when the
// file does not exist, not when reading it fails.
void ServerCache::LoadCacheJSON()
{
    const std::filesystem::path file = DataPath() / SAVE_FILE;
    std::optional<std::string> text;
    if (Platform::FileSystem::Exists(file)) {
        text = Platform::FileSystem::ReadAllText(file, nullptr, MAX_CACHE_FILE_BYTES);
    } else {
        text = Platform::Resources::LoadText(std::string(JSON_CACHE_RESOURCE));
    }
    if (text) {
        LoadCacheJSONText(*text);
    }
}

void ServerCache::LoadCacheJSONText(std::string_view text)
{
    if (text.empty()) {
        return;
    }
    // Being const, the table is read through the lookup that returns a shared null for a missing
    // key instead of inserting one. A missing section therefore reaches its reader as a non-table
    // and is skipped.
    const Dynamic decoded = JSON::JsonDecode(text);
    if (!decoded.IsTable()) {
        Log("the JSON cache form is not a table");
        return;
    }
    ReadInCachedObjects(decoded["cached_objects"]);
    ReadInLocalCache(decoded["cached_queue"]);
    ReadInCachedRequests(decoded["cached_requests"]);
}

// An entry is skipped if it is not a table, has no text "object_type", or names a type the factory
// cannot create. One bad entry does not stop the rest.
void ServerCache::ReadInCachedObjects(const Dynamic& value)
{
    const Dynamic::Table* objects = value.AsTable();
    if (objects == nullptr) {
        return;
    }
    for (const auto& [id, entry] : *objects) {
        const Dynamic::Table* table = entry.AsTable();
        const std::optional<std::string> objectType = table != nullptr ? TextOf(entry["object_type"]) : std::nullopt;
        if (!objectType) {
            continue;
        }
        std::shared_ptr<ServerObjectDocument> record = ServerObjectFactory::CreateInstance(*objectType);
        // An object already in the cache wins over the JSON copy.
        if (!record || m_cachedObjects.contains(std::string(id))) {
            continue;
        }
        // The record gets its own shared copy of the table, since the decoded document is gone
        // once loading returns.
        record->ParseResponse(std::make_shared<const Dynamic::Table>(*table), true);
        record->SetWriteToDisk();
        ReplaceItem(std::string(id), NewItem(std::move(record)));
    }
}

// Rebuilds each request from its fields. Missing or non-text fields stay unset, apart from the
// method: an entry holding just an "endpoint" becomes a GET to that endpoint.
void ServerCache::ReadInLocalCache(const Dynamic& value)
{
    const Dynamic::Table* queue = value.AsTable();
    if (queue == nullptr) {
        return;
    }
    for (const auto& [name, entry] : *queue) {
        if (!entry.IsTable()) {
            Log("a saved request of the JSON cache form is not a table");
            continue;
        }
        auto request = std::make_shared<Request>();
        request->method = TextOf(entry["method"]).value_or("GET");
        request->endpoint = TextOf(entry["endpoint"]);
        request->uriObject = TextOf(entry["uri_object"]);
        request->action = TextOf(entry["action"]);
        request->requestHash = TextOf(entry["request_hash"]);
        if (const Dynamic::Table* data = entry["request_data"].AsTable()) {
            request->requestData.FromHashtable(*data);
        }
        QueueSavedRequest(std::move(request));
    }
}

void ServerCache::ReadInCachedRequests(const Dynamic& value)
{
    const Dynamic::Table* requests = value.AsTable();
    if (requests == nullptr) {
        return;
    }
    for (const auto& [key, entry] : *requests) {
        const Dynamic::Table* table = entry.AsTable();
        if (table == nullptr) {
            continue;
        }
        // The handler is given this cache on construction; handlers decoded from the binary form
        // get it through HandlePostDeserialize.
        auto handler = std::make_shared<ResponseObjectHandler>(this);
        handler->LoadFromHashtable(*table);
        handler->SetWriteToDisk(true);
        AddRequest(std::string(key), std::move(handler));
    }
}

// Adds the records of the wanted types to kept, replacing those with the same id. If a first
// stream gave A and B and a second gives a newer B and C, kept ends as A, newer B, C. False means
// that the stream did not decode; a stream with no matching record still returns true.
bool ServerCache::CopyKeptRecords(std::string_view stream, const std::vector<std::string>& objectTypesToKeep,
                                  std::vector<std::pair<std::string, std::shared_ptr<ServerObjectDocument>>>& kept)
{
    std::optional<CacheGraph> graph = TryDecode(stream, "an old cache file");
    if (!graph) {
        return false;
    }
    for (const auto& entry : graph->cacheObjects) {
        const std::string& id = entry.first;
        const std::shared_ptr<ServerObjectDocument>& record = entry.second;
        if (!record->objectType || std::find(objectTypesToKeep.begin(), objectTypesToKeep.end(), *record->objectType) ==
                                       objectTypesToKeep.end()) {
            continue;
        }
        const auto same = std::find_if(kept.begin(), kept.end(), [&id](const auto& held) { return held.first == id; });
        if (same != kept.end()) {
            same->second = record;
        } else {
            kept.emplace_back(id, record);
        }
    }
    return true;
}

// Runs after a version change. With frozen requests the whole cache is loaded, patched by the
// diffs in the given order and saved. Otherwise just the records of the wanted types are carried
// over into a freshly loaded cache.
void ServerCache::CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                                    const std::vector<std::string>& diffsToApplyForFrozen, bool requestsFrozen)
{
    if (requestsFrozen) {
        LoadCache();
        for (const std::string& version : diffsToApplyForFrozen) {
            LoadAndApplyDiff(version);
        }
        WriteOutSerializeCache(false);
        return;
    }
    const std::filesystem::path dataPath = DataPath();
    std::vector<std::pair<std::string, std::shared_ptr<ServerObjectDocument>>> kept;
    const std::filesystem::path bzip = dataPath / SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP;
    if (Platform::FileSystem::Exists(bzip)) {
        if (const std::optional<std::string> stream = GetStreamForBZip(bzip)) {
            CopyKeptRecords(*stream, objectTypesToKeep, kept);
        }
    }
    // The numbered file is newer than the ".bz" one, so its records win.
    const std::filesystem::path numbered = dataPath / GetFileToLoad(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP);
    if (Platform::FileSystem::Exists(numbered)) {
        if (const std::optional<std::string> stream = GetStreamForGZip(numbered)) {
            CopyKeptRecords(*stream, objectTypesToKeep, kept);
        }
    }
    // The old files have to be read before this call. The kept records survive it because the
    // vector shares ownership of them.
    NukeLocalCache();
    LoadCache();
    // Stored after LoadCache, so a kept record replaces a freshly loaded one with the same id.
    for (auto& [id, record] : kept) {
        record->SetWriteToDisk();
        ReplaceItem(id, NewItem(record));
    }
    WriteOutSerializeCache(false);
}

// Patches the cache from one version's resource. An object already held is updated in place; an
// unknown id becomes a new record, provided that its entry names a type the factory can create.
void ServerCache::LoadAndApplyDiff(const std::string& version)
{
    const std::optional<std::string> text = Platform::Resources::LoadText(std::string(DIFFS_RESOURCE_FOLDER) + version);
    if (!text || text->empty()) {
        return;
    }
    const Dynamic decoded = JSON::JsonDecode(*text);
    const Dynamic::Table* objects = decoded["cached_objects"].AsTable();
    if (objects == nullptr) {
        Log("version diff " + version + " has no cached_objects table and counts as absent");
        return;
    }
    for (const auto& [id, entry] : *objects) {
        if (id.empty()) {
            continue;
        }
        const Dynamic::Table* table = entry.AsTable();
        if (table == nullptr) {
            Log("version diff " + version + " holds an entry that is not a table");
            continue;
        }
        // Both paths below move this pointer away; the continue in the first keeps the second from
        // using it afterwards.
        auto data = std::make_shared<const Dynamic::Table>(*table);
        if (std::shared_ptr<CacheItem> item = GetObject(id); item && item->objectData) {
            // In place: fields the diff does not carry keep their values.
            item->objectData->ParseResponse(std::move(data), true);
            continue;
        }
        const std::optional<std::string> objectType = TextOf(entry["object_type"]);
        std::shared_ptr<ServerObjectDocument> record =
            objectType ? ServerObjectFactory::CreateInstance(*objectType) : nullptr;
        if (!record) {
            continue;
        }
        record->ParseResponse(std::move(data), true);
        record->SetWriteToDisk();
        ReplaceItem(std::string(id), NewItem(std::move(record)));
    }
}

// Gives -1, 0 or 1, or nullopt if either text is malformed. Parts compare as numbers, so "1.10" is
// above "1.9". A missing part is stored as -1, so "1.2" is below "1.2.0".
std::optional<int> ServerCache::CompareVersions(std::string_view a, std::string_view b)
{
    // major.minor[.build[.revision]]; a missing part counts below 0.
    const auto parse = [](std::string_view text) -> std::optional<std::array<long long, 4>> {
        std::array<long long, 4> parts = {-1, -1, -1, -1};
        std::size_t count = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = text.find('.', start);
            const std::string_view part =
                text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
            long long value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // Parsing has to consume the whole part, which refuses "3a"; the empty check refuses
            // "1..2". A fifth part is refused here, before it could be stored past the end of the
            // array.
            if (part.empty() || count == 4 || error != std::errc() || end != part.data() + part.size() || value < 0 ||
                value > 0x7FFFFFFF) {
                return std::nullopt;
            }
            parts[count++] = value;
            if (dot == std::string_view::npos) {
                break;
            }
            start = dot + 1;
        }
        if (count < 2) {
            return std::nullopt;
        }
        return parts;
    };
    const auto left = parse(a);
    const auto right = parse(b);
    if (!left || !right) {
        return std::nullopt;
    }
    return *left < *right ? -1 : (*right < *left ? 1 : 0);
}

// Returns the listed versions above the stored one, in list order, which is also the order in
// which they get applied. With "1.1", "1.2" and "1.3" listed and "1.1" stored, the result is "1.2"
// and "1.3". A single line that cannot be compared voids the whole result, so a partial set of
// diffs is not applied.
std::vector<std::string> ServerCache::GetDiffsToApply(std::string_view versionList, const std::string& storedVersion)
{
    std::vector<std::string> diffs;
    std::size_t start = 0;
    while (start <= versionList.size()) {
        // Without a further line break the line ends at the end of the text, and start then moves
        // past the size, which ends the loop. For "1.1\n1.2" the ends are 3 and 7, and start goes
        // 0, 4, 8.
        const std::size_t end = std::min(versionList.find('\n', start), versionList.size());
        std::string_view line = versionList.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        const std::optional<int> order = CompareVersions(line, storedVersion);
        if (!order) {
            Log("the version list is invalid and counts as absent");
            return {};
        }
        if (*order > 0) {
            diffs.emplace_back(line);
        }
    }
    return diffs;
}

// Chooses the load path from the two versions. Equal versions mean a plain load and a default
// result. An empty stored version marks a new installation, even if the app version is empty too.
ServerCache::InitialiseResult ServerCache::InitialiseCache(const std::string& appVersion,
                                                           const std::string& storedVersion, bool requestsFrozen,
                                                           const std::vector<std::string>& objectTypesToKeep)
{
    if (!storedVersion.empty() && storedVersion == appVersion) {
        LoadCache();
        return {};
    }
    InitialiseResult result;
    result.newVersion = true;
    result.newInstallation = storedVersion.empty();
    Platform::Application* app = Platform::Application::Current();
    Platform::PreferenceStore* preferences = app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
    if (preferences != nullptr) {
        if (result.newInstallation) {
            // A new installation records the current version. An older one that lacks the key
            // records the stored version, the earliest one known here, and an existing key is left
            // alone.
            preferences->SetString(INSTALLED_ON_VERSION_KEY, appVersion);
        } else if (!preferences->HasKey(INSTALLED_ON_VERSION_KEY)) {
            preferences->SetString(INSTALLED_ON_VERSION_KEY, storedVersion);
        }
    }
    std::vector<std::string> diffs;
    // A new installation has no earlier version to patch from, so it takes the cleaning path even
    // when requests are frozen.
    const bool frozenUpdate = !result.newInstallation && requestsFrozen;
    if (frozenUpdate) {
        const std::optional<std::string> list = Platform::Resources::LoadText(std::string(DIFF_VERSIONS_RESOURCE));
        if (list) {
            diffs = GetDiffsToApply(*list, storedVersion);
        }
    }
    CleanAndLoadCache(objectTypesToKeep, diffs, frozenUpdate);
    return result;
}

}
