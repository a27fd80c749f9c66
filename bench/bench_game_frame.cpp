#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "StageScene.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Flow/PathDistanceSource.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/Scenes/BootScene.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/spline/SplineComponent.h"

using namespace Platform;

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int LOAD_FRAMES = 600;
// Stays below the tenth of the stage past which the previous stage unloads.
constexpr float MAX_RELATIVE = 0.09f;

// The truck as far as the run loop reads it: a position and a distance along the path.
class BenchTruck : public PathDistanceSource {
public:
    float DistanceAlongSpline() const override { return m_distance; }
    void MoveTo(const SplineComponent& spline, float distance)
    {
        m_distance = distance;
        GetTransform().SetPosition(spline.WorldPointAtDistance(distance));
    }

private:
    float m_distance = 0.0f;
};

// The run loop's step of one driving frame (audio rule, stage progress along the current path,
// the progress event), with the main scene booted on the second stage of the first level and the
// first, second and third stage scenes loaded beside the lighting scene. The truck moves a little
// every frame, so every step measures the progress and raises the event.
void BM_GameSideOfADrivingFrame(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-game-frame"));
    BootScene::Register([] {
        QVGameplay::GameProgressManager::Instance()->OverrideLevel(0);
        QVGameplay::GameProgressManager::Instance()->OverrideStage(1);
    });
    SceneManager::LoadScene(BootScene::SCENE_NAME);
    LevelManager* levels = LevelManager::Instance();
    GameManager* run = GameManager::Instance();
    for (int frame = 0; frame < LOAD_FRAMES && levels->LoadedStageSceneCount() < 2; ++frame) {
        app.StepFrame(FRAME_SECONDS);
    }
    levels->LoadStage(levels->CurrentLevelStages()->stageScenes[0].GetName());
    for (int frame = 0; frame < LOAD_FRAMES && levels->LoadedStageSceneCount() < 3; ++frame) {
        app.StepFrame(FRAME_SECONDS);
    }
    const LevelStage* stage = LevelManager::LevelStage();
    if (levels->LoadedStageSceneCount() != 3 || stage == nullptr || stage->Spline() == nullptr) {
        state.SkipWithError("the three stage scenes did not load");
        return;
    }
    const SplineComponent& spline = *stage->Spline();
    auto* truck = SceneObject::Create("BenchTruck")->AddComponent<BenchTruck>();
    run->SetVehicle(&truck->Owner());
    GameplayEvents::SendGameStartedEvent();

    int64_t progressEvents = 0;
    const EventConnection counted =
        GameplayEvents::UpdateProgressBarEvent.Connect([&progressEvents](float, bool) { ++progressEvents; });
    const float step = spline.Length() * MAX_RELATIVE / 1000.0f;
    float distance = 0.0f;
    for (auto _ : state) {
        distance = distance + step > spline.Length() * MAX_RELATIVE ? 0.0f : distance + step;
        truck->MoveTo(spline, distance);
        run->OnFrame();
    }
    state.counters["stage_scenes"] = static_cast<double>(levels->LoadedStageSceneCount());
    state.counters["progress_events_per_frame"] =
        benchmark::Counter(static_cast<double>(progressEvents), benchmark::Counter::kAvgIterations);
    if (!run->gameplayStarted()) {
        state.SkipWithError("the run was not under way");
    }
}
BENCHMARK(BM_GameSideOfADrivingFrame)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
