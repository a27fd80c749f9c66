// Building and queueing named analytics events: every event goes to the three sinks (the
// back-end sink builds its record and uploads a batch every 30 records, the game-analytics sink
// ignores plain events, the social sink makes an app event of the social SDK stand-in). Events are
// sent from game code on the main thread in the middle of a frame. Target: under 2 us per event.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Analytics/AnalyticsHandler.h"
#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"

namespace {

using QVAnalytics::Analytics::AnalyticsHandler;
using QVAnalytics::Analytics::Param;

constexpr int EVENTS = 10000;

struct Rig {
    // Without the social SDK's application id the social stand-in never starts, so the figure is
    // the framework's own work without the stand-in's recording of every app event.
    explicit Rig(bool socialStarts = true)
    {
        config.dataDir = std::filesystem::temp_directory_path() / ("bench_analytics_" + std::to_string(::getpid()));
        config.cacheDir = config.dataDir / "cache";
        app = std::make_unique<Platform::Application>(config);
        if (socialStarts) {
            app->Service<Platform::SdkConfiguration>().LoadText("social.app_id = BENCH-PLACEHOLDER\n");
        }
        handler =
            std::make_unique<AnalyticsHandler>([this](const Dynamic::List& events) { uploaded += events.size(); });
        handler->Initialize(std::string("bench-player"));
        app->StepFrame(0.02);
    }
    ~Rig()
    {
        handler.reset();
        app.reset();
        std::filesystem::remove_all(config.dataDir);
    }

    Platform::ApplicationConfig config;
    std::unique_ptr<Platform::Application> app;
    std::unique_ptr<AnalyticsHandler> handler;
    std::size_t uploaded = 0;
};

void BM_NamedEventsWithParameters(benchmark::State& state)
{
    Rig rig(state.range(0) != 0);
    const std::vector<std::string> names = {"level_start", "level_end", "upgrade_pressed", "session_length"};
    for (auto _ : state) {
        for (int i = 0; i < EVENTS; ++i) {
            rig.handler->SendEvent(names[i % names.size()],
                                   std::vector<Param>{{"level", Dynamic(i)},
                                                      {"stage", Dynamic(i % 5)},
                                                      {"screen", Dynamic("Game Screen/main-view")}});
        }
        rig.handler->FlushSession();
    }
    state.SetItemsProcessed(state.iterations() * EVENTS);
    state.counters["ns_per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * EVENTS,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(rig.uploaded);
}
BENCHMARK(BM_NamedEventsWithParameters)->ArgName("social_stand_in")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NamedEventsWithoutParameters(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < EVENTS; ++i) {
            rig.handler->SendEvent("game_loaded");
        }
        rig.handler->FlushSession();
    }
    state.SetItemsProcessed(state.iterations() * EVENTS);
    benchmark::DoNotOptimize(rig.uploaded);
}
BENCHMARK(BM_NamedEventsWithoutParameters)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
