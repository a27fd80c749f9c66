#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "StageScene.h"

using namespace BenchStage;

namespace {

constexpr int32_t FRAMES_IN_60_SECONDS = 3000;
const char* const DIRECTORY = "qv-bench-vehicle";

// One fixed step (one frame of 0.02 s) of a truck driving over the 10-tile stage.
void BM_VehicleFixedStep(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    BuildTiles();
    VehicleController* controller = BuildTruck();
    app.StepFrames(100, FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
        if (controller->Position().z > STAGE_END) {
            state.PauseTiming();
            Rewind(*controller);
            state.ResumeTiming();
        }
    }
    state.counters["speed_m_per_s"] = controller->Speed();
}
BENCHMARK(BM_VehicleFixedStep)->Unit(benchmark::kMicrosecond);

// The same stage without the truck: the share of the step that is the frame loop's and the
// world's own.
void BM_StageFixedStepWithoutVehicle(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    BuildTiles();
    app.StepFrames(100, FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
    }
}
BENCHMARK(BM_StageFixedStepWithoutVehicle)->Unit(benchmark::kMicrosecond);

// 60 s of simulated driving (3000 fixed steps) over the stage, from a standing start.
void BM_Vehicle60SecondsOfDriving(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<Application>(BenchConfig(DIRECTORY));
        BuildTiles();
        VehicleController* controller = BuildTruck();
        app->StepFrame(FRAME_SECONDS);
        state.ResumeTiming();
        for (int32_t frame = 0; frame < FRAMES_IN_60_SECONDS; ++frame) {
            app->StepFrame(FRAME_SECONDS);
            if (controller->Position().z > STAGE_END) {
                Rewind(*controller);
            }
        }
        benchmark::DoNotOptimize(controller->Position());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Vehicle60SecondsOfDriving)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
