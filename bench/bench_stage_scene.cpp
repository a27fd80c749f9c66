#include <benchmark/benchmark.h>

#include <string>

#include "StageScene.h"
#include "game/Levels/StageSceneBuilder.h"
#include "game/Levels/StageSceneColliders.h"
#include "platform/engine/SceneManager.h"

using namespace Platform;

namespace {

constexpr const char* EMPTY_SCENE = "Empty";

// Loading one stage scene as the level manager does (an additive load, here built at once between
// frames): the tiles' heights and weights, their colliders, the path and the stage component.
// Unloading it again is left out of the timing.
void BuildStageScene(benchmark::State& state, const std::string& name)
{
    Application app(BenchStage::BenchConfig("qv-bench-stage-scene"));
    SceneManager::RegisterScene(EMPTY_SCENE, nullptr);
    SceneManager::LoadScene(EMPTY_SCENE);
    StageSceneBuilder::RegisterStageScenes();
    for (auto _ : state) {
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        state.PauseTiming();
        SceneManager::UnloadSceneAsync(name);
        app.StepFrame(BenchStage::FRAME_SECONDS);
        state.ResumeTiming();
    }
}

void BM_BuildStageScene_Level1Stage1(benchmark::State& state)
{
    BuildStageScene(state, "Level1Stage1");
}

// The longest and widest authored stage.
void BM_BuildStageScene_Level3Stage5(benchmark::State& state)
{
    BuildStageScene(state, "Level3Stage5");
}

// The frames after a load in which the far tiles get their colliders (StageSceneColliders): the
// time per frame is this figure divided by the "frames" counter, engine frame overhead included.
void BM_SolidifyStageScene_Level3Stage5(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-stage-solidify"));
    SceneManager::RegisterScene(EMPTY_SCENE, nullptr);
    SceneManager::LoadScene(EMPTY_SCENE);
    StageSceneBuilder::RegisterStageScenes();
    const std::string name = "Level3Stage5";
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        const StageSceneColliders* colliders = SceneManager::FindFirst<StageSceneColliders>();
        state.ResumeTiming();
        while (colliders != nullptr && colliders->PendingCount() > 0) {
            app.StepFrame(BenchStage::FRAME_SECONDS);
            frames += 1.0;
        }
        state.PauseTiming();
        SceneManager::UnloadSceneAsync(name);
        app.StepFrame(BenchStage::FRAME_SECONDS);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// Reading every stage and lighting file and working out each stage's land, as start-up does once.
void BM_RegisterStageScenes(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-stage-register"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StageSceneBuilder::RegisterStageScenes());
    }
}

}

BENCHMARK(BM_BuildStageScene_Level1Stage1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildStageScene_Level3Stage5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidifyStageScene_Level3Stage5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterStageScenes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
