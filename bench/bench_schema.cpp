#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/Queue/Request.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Utils/VendorID.h"
#include "platform/engine/Application.h"
#include "records/GameSettings/FrameworkSettings.h"

// Building and queueing schema events: each event is constructed with its common keys, handed to
// the manager as a closed event and cached by the stream sink, which sends a batch every 30 events.
// The sink is in the live environment and posts to a recorder, so that reading the tables, the
// player id fill and the JSON bodies are part of the figure. Target on this machine: under 2 us per
// event.
namespace {

constexpr std::int64_t EVENTS = 10000;

std::unique_ptr<Platform::Application> MakeApp()
{
    Platform::ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-bench-schema";
    std::filesystem::remove_all(root);
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.epochMillisecondsClock = [] { return int64_t{1700000000000}; };
    config.randomSeed = 7;
    auto app = std::make_unique<Platform::Application>(std::move(config));
    // As in the game, where the start-up connects the vendor id to its saved value.
    QVCore::Utils::VendorID::SetStore([] { return std::optional<std::string>("0123456789ABCDEF0123456789ABCDEF"); },
                                      [](const std::string&) {});
    return app;
}

void BM_BuildAndQueueSchemaEvents(benchmark::State& state)
{
    auto app = MakeApp();
    auto settings = std::make_shared<QVGameSettings::GameSettings::FirehoseSettings>();
    settings->enabled = true;
    settings->countToSend = 30;
    settings->apiEndPoint = "https://stream.example.test/events";
    std::size_t postedBytes = 0;
    QVAnalytics::Analytics::SchemaStreamEnvironment environment;
    environment.firehoseSettings = [settings] { return settings; };
    environment.isLiveEnvironment = [] { return true; };
    environment.playerId = [] { return std::string("bench-player"); };
    environment.post = [&postedBytes](std::shared_ptr<QVServer::Server::Request> request,
                                      std::function<void(const Dynamic::Table&)>) {
        postedBytes += request->requestData.argsString.value_or(std::string()).size();
    };
    QVAnalytics::Analytics::AnalyticsManager manager(environment);
    manager.TryGenerateNewSessionID(false);
    manager.RegisterProvider(std::make_shared<QVAnalytics::Analytics::FirehoseProvider>(environment));
    for (auto _ : state) {
        for (std::int64_t i = 0; i < EVENTS; ++i) {
            manager.AddInstantEvent(std::make_shared<QVAnalytics::Analytics::GameLevelProgressSchema>(
                static_cast<std::int32_t>(i), 1,
                QVAnalytics::Analytics::GameLevelProgressSchema::ProgressState::START));
        }
        manager.FlushSession();
    }
    benchmark::DoNotOptimize(postedBytes);
    state.SetItemsProcessed(state.iterations() * EVENTS);
    state.counters["us_per_event"] = benchmark::Counter(static_cast<double>(state.iterations() * EVENTS),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildAndQueueSchemaEvents)->Unit(benchmark::kMillisecond);

// The same events without a sink, as in a process where the stream is disabled.
void BM_BuildSchemaEventsWithoutSinks(benchmark::State& state)
{
    auto app = MakeApp();
    QVAnalytics::Analytics::AnalyticsManager manager(QVAnalytics::Analytics::SchemaStreamEnvironment{});
    for (auto _ : state) {
        for (std::int64_t i = 0; i < EVENTS; ++i) {
            manager.AddInstantEvent(std::make_shared<QVAnalytics::Analytics::GameLevelProgressSchema>(
                static_cast<std::int32_t>(i), 1,
                QVAnalytics::Analytics::GameLevelProgressSchema::ProgressState::START));
        }
    }
    state.SetItemsProcessed(state.iterations() * EVENTS);
}
BENCHMARK(BM_BuildSchemaEventsWithoutSinks)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
