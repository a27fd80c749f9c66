// The back-end cache file at the two moments it is paid for: writing the whole cache (on every
// pause, on the main thread) and reading it at start-up. 5,000 records of a typical shape (an
// inventory-like document with a nested block, a list and a small dictionary) and one response
// naming them all. Targets: write under 50 ms, read under 30 ms (the fsync of the atomic replace
// included, since the player waits for it on pause).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/Queue/QueueItem.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "platform/engine/Application.h"

namespace {

using namespace QVServer::Server;

// The ids run from "item-0" to "item-4999" without repeats, so the read benchmark can expect
// exactly this many objects back.
constexpr int RECORDS = 5000;

// The nested block of a record. It derives from `ServerObjectBase` rather than the document type,
// and `Fill` accordingly gives it neither an id nor an object type of its own.
struct Stats : ServerObjectBase {
    std::int32_t level = 0;
    float multiplier = 1.0f;
    std::optional<std::string> rarity;
    void AddMappings() override
    {
        AddMapping("level", &Stats::level);
        AddMapping("multiplier", &Stats::multiplier);
        AddMapping("rarity", &Stats::rarity);
    }
};

// One record as the cache holds it. The mapped names have to match the keys `Fill` writes: a key
// renamed on one side alone would leave that field unmapped, and the benchmark would measure a
// smaller record without failing. The override calls the base mappings first, since it replaces
// them otherwise.
struct BenchItem : ServerObjectDocument {
    std::optional<std::string> name;
    std::optional<std::string> category;
    std::int32_t quantity = 0;
    std::int64_t acquiredOn = 0;
    bool equipped = false;
    std::shared_ptr<Stats> stats;
    std::vector<std::string> tags;
    ServerDictionary<std::int32_t> prices;
    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &BenchItem::name);
        AddMapping("category", &BenchItem::category);
        AddMapping("quantity", &BenchItem::quantity);
        AddMapping("acquired_on", &BenchItem::acquiredOn);
        AddMapping("equipped", &BenchItem::equipped);
        AddMapping("stats", &BenchItem::stats);
        AddMapping("tags", &BenchItem::tags);
        AddMapping("prices", &BenchItem::prices);
    }
};

// The process id keeps two benchmark processes apart. Within one process both benchmarks get the
// same path, which is why each removes the directory when it ends.
std::filesystem::path BenchDirectory()
{
    return std::filesystem::temp_directory_path() / ("qv-bench-cache-" + std::to_string(::getpid()));
}

std::unique_ptr<Platform::Application> MakeApp(const std::filesystem::path& root)
{
    Platform::ApplicationConfig config;
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.assetsDir = root / "assets";
    return std::make_unique<Platform::Application>(std::move(config));
}

// Builds one response by hand and passes it through `CreateObjectHandler`, so the records enter
// the cache as objects made from a server answer. `hits` holds them by id and `order` lists the
// same ids.
void Fill(ServerCache& cache)
{
    DynamicTable hits;
    DynamicList order;
    for (int i = 0; i < RECORDS; ++i) {
        const std::string id = "item-" + std::to_string(i);
        DynamicTable record;
        record.Set("object_type", Dynamic("bench_item"));
        record.Set("object_id", Dynamic(id));
        // The time stamps do not fit 32 bits, so the sum is done in `std::int64_t`. Each record's
        // update time lies a constant 500000 after its creation time.
        record.Set("created_on", Dynamic(std::int64_t{1700000000000} + i));
        record.Set("updated_on", Dynamic(std::int64_t{1700000500000} + i));
        // The remainders vary the values with different periods, so neighbouring records differ
        // while the text still repeats: item 40 is named "Mud tyres mark 3", is in "wheels" and
        // has quantity 4.
        record.Set("name", Dynamic("Mud tyres mark " + std::to_string(i % 37)));
        record.Set("category", Dynamic(i % 2 == 0 ? "wheels" : "paint"));
        record.Set("quantity", Dynamic(i % 9));
        record.Set("acquired_on", Dynamic(std::int64_t{1700000000000} + i * 1000));
        record.Set("equipped", Dynamic(i % 5 == 0));
        DynamicTable stats;
        stats.Set("level", Dynamic(i % 12));
        stats.Set("multiplier", Dynamic(1.0f + static_cast<float>(i % 7) / 10.0f));
        stats.Set("rarity", Dynamic("rare"));
        record.Set("stats", Dynamic(std::move(stats)));
        record.Set("tags", Dynamic(DynamicList{Dynamic("offroad"), Dynamic("season-2")}));
        DynamicTable prices;
        prices.Set("coins", Dynamic(100 + i));
        prices.Set("gems", Dynamic(i % 3));
        record.Set("prices", Dynamic(std::move(prices)));
        // The record is moved because it is not needed again, but `id` is passed as it is, since
        // the order list uses it on the next line.
        hits.Set(id, Dynamic(std::move(record)));
        order.push_back(Dynamic(id));
    }
    DynamicTable resources;
    resources.Set("hits", Dynamic(std::move(hits)));
    resources.Set("order", Dynamic(std::move(order)));
    QueueItem item;
    // `QueueItem` points to its request, so one has to exist before the disk flag can be set on
    // it.
    item.request = std::make_shared<Request>();
    item.request->cacheToDisk = true;
    item.cacheKey = "inventory";
    cache.CreateObjectHandler(resources, item);
}

void BM_CacheWrite(benchmark::State& state)
{
    // Registered under the same string the records carry as `object_type`, and before `Fill` turns
    // them into objects.
    ServerObjectFactory::RegisterType<BenchItem>("bench_item");
    const std::filesystem::path root = BenchDirectory();
    {
        // The inner block ends the cache first and the application after it, both before the
        // directory is removed.
        const auto app = MakeApp(root);
        ServerCache cache;
        Fill(cache);
        for (auto _ : state) {
            benchmark::DoNotOptimize(cache.WriteOutSerializeCache(false));
        }
        // This overload of `file_size` throws if the file is missing, so a run that wrote nothing
        // cannot report a size.
        state.counters["file_bytes"] =
            static_cast<double>(std::filesystem::file_size(root / "data" / "tarnic_cache.dat.gz1"));
    }
    std::filesystem::remove_all(root);
}

void BM_CacheRead(benchmark::State& state)
{
    ServerObjectFactory::RegisterType<BenchItem>("bench_item");
    const std::filesystem::path root = BenchDirectory();
    {
        const auto app = MakeApp(root);
        {
            // The writing cache lives in its own block and is gone before timing starts, so what
            // is counted below has to come from the file.
            ServerCache cache;
            Fill(cache);
            cache.WriteOutSerializeCache(false);
        }
        for (auto _ : state) {
            // A new cache for each iteration makes every load start from empty. Its construction
            // and destruction fall inside the timed part too.
            ServerCache cache;
            cache.LoadCache();
            if (cache.GetObjectCount() != RECORDS) {
                state.SkipWithError("the cache did not read back");
            }
            benchmark::DoNotOptimize(cache.GetObjectCount());
        }
    }
    std::filesystem::remove_all(root);
}

}

BENCHMARK(BM_CacheWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
