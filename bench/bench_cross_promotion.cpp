// Cross-promotion costs: handling a campaign answer of 200 promos in 20 locations, counters and
// list hashes saved included (target under 2 ms), and `IsVideoCached` of the last of 500 index
// records, its file looked up on disk (target under 50 us).

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "monetisation/CrossPromotion/CrossPromotionCache.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "platform/engine/Application.h"
#include "platform/storage/FileSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using QVCrossPromotion::CrossPromotion::CrossPromotionCache;
using QVCrossPromotion::CrossPromotion::CrossPromotionManager;

// An application on a fresh data directory with save data in the hub.
class PromoBench {
public:
    // The directory member is declared ahead of the application, and members are initialised in
    // that order, so the path is ready when the configuration takes it.
    PromoBench()
        : m_dataDir(std::filesystem::temp_directory_path() / ("qv-bench-xpromo-" + std::to_string(::getpid()))),
          m_app(Platform::ApplicationConfig{.dataDir = m_dataDir})
    {
        QVServer::Server::RegisterFrameworkServerObjects();
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        // The save data is initialised before the hub receives it. The other services are left
        // null or empty.
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
    }
    ~PromoBench()
    {
        // The destructor body runs before the members are destroyed, so this reference to the save
        // data is dropped while the application still exists. The `error_code` overload below
        // keeps a failed removal from throwing out of the destructor.
        m_saveData.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    const std::filesystem::path& DataDir() const { return m_dataDir; }

private:
    std::filesystem::path m_dataDir;
    Platform::Application m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
};

// 200 promos without videos, ten to each of 20 locations, interleaved.
Dynamic::Table Answer()
{
    std::string hits;
    std::string order;
    std::string helpers;
    // The remainder spreads the promos in turn: promo 25 goes to "loc5", which ends up with promos
    // 5, 25, 45 and so on up to 185, ten in all. Promos of one location are therefore never
    // neighbours in the answer.
    for (int i = 0; i < 200; ++i) {
        const std::string id = "promo" + std::to_string(i);
        const std::string location = "loc" + std::to_string(i % 20);
        // The first element gets no leading comma, because JSON allows none; the order list and
        // the helper objects follow the same pattern.
        hits.append(i == 0 ? "" : ",").append("\"").append(id).append(R"(": {"object_id": ")").append(id);
        hits.append(R"(", "object_type": "cross_promotion_ad", "location_id": ")").append(location);
        hits.append(R"(", "name": ")").append(id).append(R"(", "status": "active", "timer_ms": 4000})");
        order.append(i == 0 ? "\"" : ",\"").append(id).append("\"");
    }
    // The locations travel as helper objects, keyed by the same "loc" ids that the promos name in
    // `location_id`. The two loops must agree on the 20, or promos would point to locations absent
    // from the answer.
    for (int i = 0; i < 20; ++i) {
        const std::string location = "loc" + std::to_string(i);
        helpers.append(i == 0 ? "" : ",").append("\"").append(location).append(R"(": {"object_id": ")");
        helpers.append(location).append(R"(", "object_type": "cross_promotion_location", "name": "Location )");
        helpers.append(std::to_string(i)).append(R"(", "show_ads": true, "custom_settings": {"loopList": true}})");
    }
    std::string json = "{\"hits\": {";
    json.append(hits).append("}, \"order\": [").append(order).append("], \"helper_objects\": {").append(helpers);
    json.append("}}");
    return *QVServer::JSON::JsonDecode(json).AsTable();
}

void BM_HandleAnswerOf200PromosIn20Locations(benchmark::State& state)
{
    PromoBench bench;
    QVServer::Server::ServerCache cache;
    // Building the text, decoding it and making the handler happen once, outside the timing. Each
    // iteration handles this same answer with the same manager, so from the second one on the
    // manager has already seen every promo and location.
    const auto handler = std::make_shared<QVServer::Server::ResponseObjectHandler>(Answer(), &cache);
    CrossPromotionManager manager(bench.DataDir());
    for (auto _ : state) {
        manager.HandleCrossPromotionResponse(handler);
        benchmark::DoNotOptimize(manager.LocationNames().size());
    }
}
BENCHMARK(BM_HandleAnswerOf200PromosIn20Locations)->Unit(benchmark::kMicrosecond);

void BM_IsVideoCachedWith500Records(benchmark::State& state)
{
    PromoBench bench;
    std::vector<CrossPromotionCache::CPCacheData> records;
    for (int i = 0; i < 500; ++i) {
        // The number in each address makes the 500 records distinct, so the last one cannot be
        // mistaken for an earlier match.
        records.push_back({"https://cdn.example.com/promo/video" + std::to_string(i) + ".mp4", 1767000000, "mp4"});
    }
    (void)Platform::FileSystem::WriteAllText(bench.DataDir() / "crossPromoCachedList",
                                             CrossPromotionCache::EncodeIndex(records));
    // The order matters here: the index file is on disk before `Init` runs, and the cache object
    // has to exist before it can compose a video path. A file is then created for the last record
    // alone, the one the loop asks about. Its content is just a short text, as the benchmark needs
    // a file to find and not a playable video.
    CrossPromotionCache cache(bench.DataDir());
    cache.Init();
    (void)Platform::FileSystem::WriteAllText(cache.ComposeVideoPath(records.back().URL, "mp4"), "video");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.IsVideoCached(records.back().URL, false));
    }
}
BENCHMARK(BM_IsVideoCachedWith500Records)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
