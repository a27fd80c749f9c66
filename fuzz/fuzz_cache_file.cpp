#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/ServerCache.h"
#include "backend/ServerObjects/ServerObjectFactory.h"

// The cache file's decoder on arbitrary bytes. The first byte picks the framed form (length and
// gzip stream, as the numbered files and the baked asset) or the bare graph (the unframed file).
// Malformed input must end in ObjectDecodeError or a refused frame, never a crash, a hang or a huge
// allocation; a graph that decodes must encode again to bytes that decode to the same encoding.
namespace {

using namespace QVServer::Server;

struct Part : ServerObjectBase {
    std::int32_t a = 0;
    std::optional<std::string> b;
    void AddMappings() override
    {
        AddMapping("a", &Part::a);
        AddMapping("b", &Part::b);
    }
};

struct FuzzItem : ServerObjectDocument {
    std::int64_t big = 0;
    float ratio = 0.0f;
    bool flag = false;
    std::shared_ptr<Part> part;
    std::vector<std::vector<std::int32_t>> grid;
    std::vector<std::shared_ptr<Part>> parts;
    ServerDictionary<ServerDictionary<std::shared_ptr<Part>>> nested;
    DynamicTable raw;
    Dynamic any;
    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("big", &FuzzItem::big);
        AddMapping("ratio", &FuzzItem::ratio);
        AddMapping("flag", &FuzzItem::flag);
        AddMapping("part", &FuzzItem::part);
        AddMapping("grid", &FuzzItem::grid);
        AddMapping("parts", &FuzzItem::parts);
        AddMapping("nested", &FuzzItem::nested);
        AddMapping("raw", &FuzzItem::raw);
        AddMapping("any", &FuzzItem::any);
    }
};

std::optional<CacheGraph> Decode(std::string_view bytes)
{
    try {
        return ServerCache::DecodeGraph(bytes);
    } catch (const ObjectDecodeError&) {
        return std::nullopt;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        ServerObjectFactory::RegisterType<FuzzItem>("fuzz_item");
        return true;
    }();
    (void)registered;
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<std::string> unframed;
    std::string_view graphBytes = input;
    if ((data[0] & 1) != 0) {
        unframed = ServerCache::UnframeCompressed(input);
        if (!unframed) {
            return 0;
        }
        graphBytes = *unframed;
    }
    std::optional<CacheGraph> graph = Decode(graphBytes);
    if (!graph) {
        return 0;
    }
    const std::string once = ServerCache::EncodeGraph(*graph);
    std::optional<CacheGraph> again = Decode(once);
    if (!again || ServerCache::EncodeGraph(*again) != once) {
        std::abort();
    }
    const std::optional<std::string> framed = ServerCache::UnframeCompressed(ServerCache::FrameCompressed(once));
    if (!framed || *framed != once) {
        std::abort();
    }
    return 0;
}
