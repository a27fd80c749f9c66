#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "StageScene.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"
#include "vehicle/Truck/UserVehicleController.h"

using namespace BenchStage;

namespace {

const char* const DIRECTORY = "qv-bench-truck";
constexpr double GAME_FRAME_SECONDS = 1.0 / 60.0;
constexpr int32_t LOAD_FRAMES = 600;
constexpr int32_t FRAMES_IN_60_SECONDS = 3600;

// The shipped truck with the game's hooks, released on the 10-tile stage; a straight-line driver
// stands in for the finger, since no run loop is under way here.
QuaggerVehicle* BuildGameTruck()
{
    TruckTemplate::Register();
    SceneObject* object = Resources::Instantiate(TruckTemplate::TEMPLATE_PATH, glm::vec3(0.0f, 1.5f, 0.0f),
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* truck = object->GetComponent<QuaggerVehicle>();
    auto* driver = object->AddComponent<StraightDriver>();
    driver->vehicle = truck->m_vehicleController;
    truck->m_vehicleController->InputHandler().SetProvider(driver);
    return truck;
}

// One fixed step (a frame of 0.02 s) of the truck with its hooks, over the 10-tile stage.
void BM_TruckFixedStepWithHooks(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    BuildTiles();
    QuaggerVehicle* truck = BuildGameTruck();
    app.StepFrames(50, FRAME_SECONDS);
    GameplayEvents::SendCountdownFinishedEvent();
    app.StepFrames(200, FRAME_SECONDS);
    VehicleController& controller = *truck->m_vehicleController;
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
        if (controller.Position().z > STAGE_END) {
            state.PauseTiming();
            Rewind(controller);
            state.ResumeTiming();
        }
    }
    state.counters["speed_m_per_s"] = controller.Speed();
}
BENCHMARK(BM_TruckFixedStepWithHooks)->Unit(benchmark::kMicrosecond);

// The main scene booted on the first-time stage, which starts itself, with the truck driving.
struct DrivingGame {
    std::unique_ptr<Application> app;
    QuaggerVehicle* truck = nullptr;

    DrivingGame()
    {
        ApplicationConfig config = BenchConfig(DIRECTORY);
        app = std::make_unique<Application>(std::move(config));
        app->Service<Screen>().SetNativeResolution({1080, 1920, 60});
        BootScene::Register();
        SceneManager::LoadScene(BootScene::SCENE_NAME);
        truck = TruckTemplate::SpawnForRunLoop()->GetComponent<QuaggerVehicle>();
        for (int frame = 0; frame < LOAD_FRAMES && !GameManager::Instance()->gameplayStarted(); ++frame) {
            app->StepFrame(GAME_FRAME_SECONDS);
        }
        app->Service<InputService>().QueueDown(glm::vec2(540.0f, 700.0f));
        app->StepFrames(120, GAME_FRAME_SECONDS);
    }
};

// The truck's game components of one frame: the steering poll (chase point and angle), the corridor
// query, the fuel step and the stuck detector, on a truck two seconds into the first stage.
void BM_TruckGameComponentsPerFrame(benchmark::State& state)
{
    DrivingGame game;
    InputManagerQuaggerVehicleInputProvider& provider = *game.truck->inputProvider();
    UserVehicleController& controller = *game.truck->Owner().GetComponent<UserVehicleController>();
    FuelSystem& fuel = *FuelSystem::Instance();
    const float start = provider.m_distanceAlongSpline;
    // The detector sees a truck under way (8 m/s), so it samples without ever respawning.
    glm::vec3 sampled = game.truck->Owner().GetTransform().Position();
    for (auto _ : state) {
        // The chase point advances with each poll, so every poll starts from the same distance.
        provider.m_distanceAlongSpline = start;
        benchmark::DoNotOptimize(provider.Steering());
        provider.OnFrame();
        fuel.Tick({static_cast<float>(GAME_FRAME_SECONDS), true, true, false, true, 8.0f});
        sampled.z += 8.0f * static_cast<float>(GAME_FRAME_SECONDS);
        controller.StuckDetectorStep(static_cast<float>(GAME_FRAME_SECONDS), sampled, true);
    }
}
BENCHMARK(BM_TruckGameComponentsPerFrame)->Unit(benchmark::kMicrosecond);

// 60 s of driving the first stage in the full frame loop (3600 frames of 1/60 s), finger held.
void BM_Truck60SecondsInTheFrameLoop(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<DrivingGame>();
        state.ResumeTiming();
        game->app->StepFrames(FRAMES_IN_60_SECONDS, GAME_FRAME_SECONDS);
        benchmark::DoNotOptimize(game->truck);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Truck60SecondsInTheFrameLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}

BENCHMARK_MAIN();
