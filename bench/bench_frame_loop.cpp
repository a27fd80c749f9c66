/*
 * Times whole application frames under three loads of 10,000: components with a frame hook,
 * routines asleep on a long wait, and routines that wake every frame. Each benchmark builds its
 * own application, adds its load and steps one frame untimed, so that first-frame work stays out
 * of the figure. The item count of iterations times `COUNT` adds a rate per component or routine
 * to the time per frame.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

using namespace Platform;

namespace {

constexpr int COUNT = 10000;
constexpr double FRAME_SECONDS = 0.02;

ApplicationConfig BenchConfig()
{
    ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-bench-frame-loop";
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.randomSeed = 1;
    return config;
}

class Ticker : public Component {
public:
    void OnFrame() override { ++m_frames; }
    int64_t m_frames = 0;
};

// Routines are started on a component, so this empty one exists to carry them.
class Host : public Component {};

Routine WaitLong()
{
    // At 0.02 s a frame this wait would take 50 billion frames, so it stays pending for the whole
    // run.
    co_await WaitSeconds{1.0e9};
}

// Has no end of its own and writes through the caller's pointer, so the counter must outlive the
// stepping. The wait comes before the increment, so the start itself is not counted as a resume.
Routine EveryFrame(int64_t* resumes)
{
    for (;;) {
        co_await WaitNextFrame{};
        ++*resumes;
    }
}

// One frame (all phases, one fixed step) with 10,000 components that each have a frame hook.
void BM_FrameWithComponentFrameHooks(benchmark::State& state)
{
    Application app(BenchConfig());
    for (int i = 0; i < COUNT; ++i) {
        SceneObject::Create("Ticker")->AddComponent<Ticker>();
    }
    app.StepFrame(FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_FrameWithComponentFrameHooks)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 routines waiting on scaled time that is not yet due.
void BM_FrameWithWaitingRoutines(benchmark::State& state)
{
    Application app(BenchConfig());
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    for (int i = 0; i < COUNT; ++i) {
        host->StartRoutine(WaitLong());
    }
    app.StepFrame(FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 routines that each resume every frame.
void BM_FrameWithResumingRoutines(benchmark::State& state)
{
    Application app(BenchConfig());
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    int64_t resumes = 0;
    for (int i = 0; i < COUNT; ++i) {
        host->StartRoutine(EveryFrame(&resumes));
    }
    app.StepFrame(FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_FrameWithResumingRoutines)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
