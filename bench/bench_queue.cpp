/*
 * Times the back-end client inside an application kept offline, with a fixed clock and random seed
 * so that runs repeat. One benchmark hands prepared requests to a fresh server and checks that
 * equal ones were merged; the other decodes one prebuilt answer again and again, optionally
 * building its records as well. Both create the application before any server and keep it until
 * they end, and both prepare their input outside the timed sections.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/Request.h"
#include "backend/Queue/Server.h"
#include "backend/Queue/ServerResponse.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"

// The back-end client's two hot paths: queueing and keying a burst of requests (half of them
// duplicates that must join the queued item), and decoding a 1 MB answer (both JSON layers, then
// the parsed response with its records). Targets on this machine: 1,000 requests keyed and
// deduplicated in under 5 ms.
namespace {

std::unique_ptr<Platform::Application> MakeApp()
{
    Platform::ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-bench-queue";
    // The path is the same on every run, so files left by an earlier run are deleted before the
    // application is created on these directories.
    std::filesystem::remove_all(root);
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.epochMillisecondsClock = [] { return int64_t{1700000000000}; };
    config.randomSeed = 7;
    auto app = std::make_unique<Platform::Application>(std::move(config));
    // Nothing is sent: the benchmark measures the queue, not the network.
    app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
    return app;
}

// Builds equal requests for indices 500 apart: 3 and 503 both name player_3, in the object and in
// the argument list. Any field that varied within such a pair could give it two keys and fail the
// size check in the benchmark.
std::shared_ptr<QVServer::Server::Request> MakeRequest(int index)
{
    auto request = std::make_shared<QVServer::Server::Request>();
    request->endpoint = "users";
    request->uriObject = "player_" + std::to_string(index % 500);
    request->forceDoRequest = true;
    Dynamic::Table args;
    args.Set("limit", Dynamic(1000));
    args.Set("sort_by", Dynamic("new"));
    args.Set("player_ids", Dynamic(Dynamic::List{Dynamic("player_" + std::to_string(index % 500))}));
    request->requestData.args = std::move(args);
    return request;
}

void BM_QueueAndKey1000Requests(benchmark::State& state)
{
    std::unique_ptr<Platform::Application> app = MakeApp();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs an empty queue; with a kept server the second pass would meet requests
        // already queued and measure merging alone.
        auto server = std::make_shared<QVServer::Server::Server>();
        server->Initialise(nullptr);
        std::vector<std::shared_ptr<QVServer::Server::Request>> requests;
        for (int i = 0; i < 1000; ++i) {
            requests.push_back(MakeRequest(i));
        }
        state.ResumeTiming();
        // Only this loop is timed. Milliseconds per pass read directly as microseconds per
        // request: 5 ms over 1,000 requests is 5 us each.
        for (auto& request : requests) {
            benchmark::DoNotOptimize(server->QueueRequest(std::move(request), std::nullopt, {}, {}));
        }
        state.PauseTiming();
        // 1,000 requests over 500 distinct players must leave 500 items; with any other count the
        // time would belong to a different workload.
        if (server->GetRequestQueue().size() != 500) {
            state.SkipWithError("duplicates were not merged");
        }
        // Released while the clock is stopped, so tearing down the queue is not counted.
        server.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QueueAndKey1000Requests)->Unit(benchmark::kMillisecond);

// An answer of about 1 MB: player records as hits, the inner document carried as text.
std::string MakeAnswer()
{
    Dynamic::Table hits;
    Dynamic::List order;
    for (int i = 0; static_cast<std::size_t>(i) < 2400; ++i) {
        const std::string id = "player_" + std::to_string(i);
        Dynamic::Table record;
        record.Set("object_id", Dynamic(id));
        record.Set("object_type", Dynamic("player"));
        record.Set("updated_on", Dynamic(int64_t{1700000000000} + i));
        record.Set("country", Dynamic("GB"));
        record.Set("push_notification_token", Dynamic(std::string(64, 't')));
        record.Set("advertising_id", Dynamic("0123456789ABCDEF0123456789ABCDEF"));
        record.Set("last_active", Dynamic(int64_t{1700000000000}));
        record.Set("record_analytics", Dynamic(true));
        Dynamic::Table acquisition;
        acquisition.Set("source", Dynamic("store"));
        acquisition.Set("campaign", Dynamic("launch"));
        record.Set("acquisition", Dynamic(Dynamic::List{Dynamic(acquisition)}));
        hits.Set(id, Dynamic(record));
        // Each id goes into the list as well as the keyed table, so every entry of order has a
        // matching hit.
        order.push_back(Dynamic(id));
    }
    Dynamic::Table resources;
    resources.Set("hits", Dynamic(hits));
    resources.Set("order", Dynamic(order));
    Dynamic::Table status;
    status.Set("code", Dynamic(200));
    Dynamic::Table inner;
    inner.Set("status", Dynamic(status));
    inner.Set("resources", Dynamic(resources));
    inner.Set("time", Dynamic(int64_t{1700000000000}));
    Dynamic::Table outer;
    outer.Set("status", Dynamic(200));
    // The inner document is encoded to a string and that string is encoded again inside the outer
    // one, which escapes its quotes. A reader therefore has to decode twice.
    outer.Set("response", Dynamic(*QVServer::JSON::JsonEncode(Dynamic(inner))));
    return *QVServer::JSON::JsonEncode(Dynamic(outer));
}

void BM_Decode1MBAnswer(benchmark::State& state)
{
    std::unique_ptr<Platform::Application> app = MakeApp();
    auto server = std::make_shared<QVServer::Server::Server>();
    server->Initialise(nullptr);  // registers the record types
    const std::string body = MakeAnswer();
    // With 0 a pass stops after the two JSON layers and the status check; with 1 it also builds
    // the records, so the difference between the two results is the cost of the record stage.
    const bool parse = state.range(0) != 0;
    for (auto _ : state) {
        const QVServer::Server::OuterDocument outer =
            QVServer::Server::ReadOuterDocument(QVServer::JSON::JsonDecode(body));
        const Dynamic inner = QVServer::JSON::JsonDecode(outer.responseText);
        // Success is established before resources is dereferenced as a table below.
        if (QVServer::Server::ReadInnerDocument(inner).kind != QVServer::Server::InnerDocument::Kind::Success) {
            state.SkipWithError("answer did not decode");
            break;
        }
        if (parse) {
            // A new cache each pass keeps the previous pass's records out of this one. It is
            // declared before the handler that receives its address, so it is destroyed after it.
            QVServer::Server::ServerCache cache(nullptr);
            QVServer::Server::ResponseObjectHandler handler(*inner["resources"].AsTable(), &cache);
            benchmark::DoNotOptimize(handler.GetNumHitIDs());
        }
    }
    // Counts the encoded body once per pass, escapes included, although the inner text is scanned
    // a second time.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_Decode1MBAnswer)->Arg(0)->Arg(1)->ArgNames({"parse"})->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
