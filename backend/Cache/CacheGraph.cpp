/*
 * Turns the cache's three ordered lists (records, answer handlers, saved requests) into one binary
 * string and back, and wraps that string in a length-prefixed gzip frame. Handler and request
 * fields are stored without names, so the order of writes is the format, and each change to a
 * write needs the same change in its matching read. FrameCompressed takes what EncodeGraph
 * returns, and DecodeGraph takes what UnframeCompressed returns. Decoded handlers carry ids but no
 * cache, so they need HandlePostDeserialize before they can find a record.
 */
#include "backend/Cache/CacheGraph.h"

#include <algorithm>
#include <cstring>
#include <typeindex>

#include "backend/Cache/ServerCache.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/Utils/GZip.h"

namespace QVServer::Server {

namespace {

// "TCG" and the encoding's version; bytes of another encoding fail here and take the
// delete-and-reload path.
constexpr char GRAPH_MAGIC[4] = {'T', 'C', 'G', 1};
// A framed file never announces more than this many graph bytes (a cache of 5,000 records takes
// well under one megabyte), which also bounds what a hostile file can make the decoder allocate.
constexpr std::int32_t MAX_GRAPH_BYTES = 16 * 1024 * 1024;

// typeid on a reference to a polymorphic base yields the class of the actual record, which is what
// the factory lookup in EncodeGraph needs.
std::type_index TypeOf(const ServerObjectDocument& record)
{
    return typeid(record);
}

void WriteIdList(ObjectWriter& out, const std::vector<std::string>& ids)
{
    out.WriteCount(ids.size());
    for (const std::string& id : ids) {
        out.WriteRawText(id);
    }
}

std::vector<std::string> ReadIdList(ObjectReader& in)
{
    const std::uint64_t count = in.ReadCount();
    std::vector<std::string> ids;
    // The count comes from the input, so it may size the first allocation only up to
    // RESERVE_LIMIT. A longer list still loads, with the vector growing as ids arrive.
    ids.reserve(static_cast<std::size_t>(std::min(count, ObjectReader::RESERVE_LIMIT)));
    for (std::uint64_t i = 0; i < count; ++i) {
        ids.push_back(in.ReadRawText());
    }
    return ids;
}

void WriteRequest(ObjectWriter& out, const Request& request)
{
    out.WriteRawText(request.method);
    out.WriteOptString(request.endpoint);
    out.WriteOptString(request.uriObject);
    out.WriteOptString(request.action);
    out.WriteOptString(request.requestHash);
    out.WriteOptString(request.urlOverride);
    out.WriteRawInt64(request.utcOffset);
    const RequestData& data = request.requestData;
    // Absent arguments are written as null and an empty table as a table, so ReadRequest can tell
    // the two apart.
    if (data.args) {
        out.WriteDynamic(Dynamic(Dynamic::Table(*data.args)));
    } else {
        out.WriteNull();
    }
    out.WriteRawInt64(data.time);
    out.WriteOptString(data.uri);
    out.WriteOptString(data.argsString);
    out.WriteBool(request.saveRequestOnExit);
    out.WriteBool(request.forceDoRequest);
}

// Reads the fields in exactly the order WriteRequest wrote them. Fields of Request that are not
// stored keep their default values.
std::shared_ptr<Request> ReadRequest(ObjectReader& in)
{
    auto request = std::make_shared<Request>();
    request->method = in.ReadRawText();
    request->endpoint = in.ReadOptString();
    request->uriObject = in.ReadOptString();
    request->action = in.ReadOptString();
    request->requestHash = in.ReadOptString();
    request->urlOverride = in.ReadOptString();
    request->utcOffset = in.ReadRawInt64();
    Dynamic args = in.ReadDynamic();
    if (Dynamic::Table* table = args.AsTable()) {
        request->requestData.args = std::move(*table);
    } else if (args.IsNull()) {
        request->requestData.args.reset();
    } else {
        ObjectReader::Fail("saved request arguments are not a table");
    }
    request->requestData.time = in.ReadRawInt64();
    request->requestData.uri = in.ReadOptString();
    request->requestData.argsString = in.ReadOptString();
    request->saveRequestOnExit = in.ReadBool();
    request->forceDoRequest = in.ReadBool();
    return request;
}

}

std::string ServerCache::EncodeGraph(const CacheGraph& graph)
{
    ObjectWriter out;
    out.Bytes().append(GRAPH_MAGIC, sizeof GRAPH_MAGIC);

    std::size_t objectCount = 0;
    // The record count precedes the records in the stream, so a first pass must find out which
    // entries can be written. types runs parallel to cacheObjects: for a registered record, a null
    // one and another registered one it holds a name, nullopt and a name, and the count written is
    // 2.
    std::vector<std::optional<std::string>> types;
    types.reserve(graph.cacheObjects.size());
    for (const auto& [id, record] : graph.cacheObjects) {
        types.push_back(record ? ServerObjectFactory::GetObjectType(TypeOf(*record)) : std::nullopt);
        objectCount += types.back() ? 1 : 0;
    }
    out.WriteCount(objectCount);
    for (std::size_t i = 0; i < graph.cacheObjects.size(); ++i) {
        if (!types[i]) {
            continue;
        }
        out.WriteRawText(graph.cacheObjects[i].first);
        out.WriteRawText(*types[i]);
        graph.cacheObjects[i].second->WriteBinaryBody(out);
    }

    out.WriteCount(graph.cacheRequests.size());
    // The id lists written here are the serializable ones, which are empty unless
    // PrepareForSerialize has run on the handler.
    for (const auto& [key, handler] : graph.cacheRequests) {
        out.WriteRawText(key);
        out.WriteRawInt64(handler->GetCreationTime());
        out.WriteOptString(handler->GetCreationKey());
        out.WriteCount(handler->GetOrder().size());
        for (const std::optional<std::string>& id : handler->GetOrder()) {
            // Empty slots are written too, so each remaining id keeps its index in the order.
            out.WriteOptString(id);
        }
        WriteIdList(out, handler->SerializableHitObjectIDs());
        WriteIdList(out, handler->SerializableHelperObjectIDs());
    }

    out.WriteCount(graph.localCache.size());
    for (const auto& [key, request] : graph.localCache) {
        out.WriteRawText(key);
        WriteRequest(out, *request);
    }
    // Bytes() refers to the writer's own buffer; the move hands that buffer over where a plain
    // return would copy it.
    return std::move(out.Bytes());
}

CacheGraph ServerCache::DecodeGraph(std::string_view bytes)
{
    if (bytes.size() < sizeof GRAPH_MAGIC || std::memcmp(bytes.data(), GRAPH_MAGIC, sizeof GRAPH_MAGIC) != 0) {
        ObjectReader::Fail("not a cache graph");
    }
    ObjectReader in(bytes.substr(sizeof GRAPH_MAGIC));
    CacheGraph graph;

    const std::uint64_t objectCount = in.ReadCount();
    for (std::uint64_t i = 0; i < objectCount; ++i) {
        std::string id = in.ReadRawText();
        const std::string_view objectType = in.ReadRawTextView();
        std::shared_ptr<ServerObjectDocument> record = ServerObjectFactory::CreateInstance(objectType);
        if (record) {
            record->ReadBinaryBody(in);
            graph.cacheObjects.emplace_back(std::move(id), std::move(record));
        } else {
            // A type this build does not register.
            in.SkipAfterTag(ObjectTag::Record);
        }
    }

    const std::uint64_t requestCount = in.ReadCount();
    for (std::uint64_t i = 0; i < requestCount; ++i) {
        std::string key = in.ReadRawText();
        const std::int64_t creationTime = in.ReadRawInt64();
        std::optional<std::string> creationKey = in.ReadOptString();
        const std::uint64_t orderCount = in.ReadCount();
        std::vector<std::optional<std::string>> order;
        order.reserve(static_cast<std::size_t>(std::min(orderCount, ObjectReader::RESERVE_LIMIT)));
        for (std::uint64_t j = 0; j < orderCount; ++j) {
            order.push_back(in.ReadOptString());
        }
        // The handler starts without a cache. Its ids go into the serializable lists, from which
        // HandlePostDeserialize later builds the live ones.
        auto handler = std::make_shared<ResponseObjectHandler>(nullptr);
        handler->RestoreSaved(creationTime, std::move(creationKey), std::move(order));
        handler->SerializableHitObjectIDs() = ReadIdList(in);
        handler->SerializableHelperObjectIDs() = ReadIdList(in);
        graph.cacheRequests.emplace_back(std::move(key), std::move(handler));
    }

    const std::uint64_t savedCount = in.ReadCount();
    for (std::uint64_t i = 0; i < savedCount; ++i) {
        // The key needs its own statement: the arguments of emplace_back may be evaluated in
        // either order, while the key comes before the request in the stream.
        std::string key = in.ReadRawText();
        graph.localCache.emplace_back(std::move(key), ReadRequest(in));
    }
    return graph;
}

// Returns four bytes of length, in the machine's byte order, followed by the gzip data; 300 graph
// bytes on a little-endian machine start with 2C 01 00 00. An empty result means that compression
// failed or the graph exceeds MAX_GRAPH_BYTES, a limit that also keeps the cast to int32 in range.
std::string ServerCache::FrameCompressed(const std::string& bytes)
{
    // The fastest level: the file is written on the main thread at every pause, and the graph's
    // repeated keys compress well even so.
    const std::string compressed = QVCore::Utils::GZip::Compress(bytes, 1);
    if (compressed.empty() || bytes.size() > static_cast<std::size_t>(MAX_GRAPH_BYTES)) {
        return std::string();
    }
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::string framed(4, '\0');
    std::memcpy(framed.data(), &length, 4);
    framed += compressed;
    return framed;
}

std::optional<std::string> ServerCache::UnframeCompressed(std::string_view file)
{
    if (file.size() < 4) {
        return std::nullopt;
    }
    std::int32_t length = 0;
    std::memcpy(&length, file.data(), 4);
    // The sign is tested before the casts to size_t below, where -1 would become an enormous size.
    if (length < 0 || length > MAX_GRAPH_BYTES) {
        return std::nullopt;
    }
    std::optional<std::string> bytes =
        QVCore::Utils::GZip::Decompress(file.substr(4), static_cast<std::size_t>(length));
    // The unpacked size must match the prefix exactly: a file that announces 300 bytes and unpacks
    // to 299 is refused.
    if (!bytes || bytes->size() != static_cast<std::size_t>(length)) {
        return std::nullopt;
    }
    return bytes;
}

}
