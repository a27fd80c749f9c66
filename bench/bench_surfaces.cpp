#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "StageScene.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/TerrainBuilder.h"
#include "platform/terrain/TerrainGroup.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceTemplate.h"

using namespace BenchStage;

namespace {

const char* const DIRECTORY = "qv-bench-surfaces";
constexpr float TILE = 32.0f;

// A stage root over `columns` x `rows` rolling tiles, its path up the middle column, with a surface
// manager set up as in a deformation theme.
SurfaceManager* BuildStage(int32_t columns, int32_t rows)
{
    Application::Current()->Service<PhysicsWorld>();
    SurfaceTemplate::Register();
    SceneObject* root = SceneObject::Create("Stage");
    const float middle = TILE * (static_cast<float>(columns / 2) + 0.5f);
    std::vector<glm::vec3> points;
    for (int32_t row = 0; row < rows; ++row) {
        points.push_back({middle, 0.0f, TILE * (static_cast<float>(row) + 0.5f)});
    }
    auto* spline = root->AddComponent<SplineComponent>(points);
    TerrainGroup* group = TerrainBuilder::CreateGroup("Terrain", root);
    TerrainTileDef def{
        .size = {TILE, 10.0f, TILE},
        .heightmapResolution = 17,
        .height = [](float x, float z) { return 3.0f + std::sin(x * 0.1f) + std::cos(z * 0.13f); },
    };
    TerrainBuilder::CreateGrid(*group, def, columns, rows);
    root->AddComponent<LevelStage>()->SetSpline(spline);
    auto* manager = SceneObject::Create("Surfaces", root)->AddComponent<SurfaceManager>();
    manager->SetSurfaceTemplate(SurfaceTemplate::TEMPLATE_PATH);
    manager->SetTerrainGroup(group);
    manager->SetUp(true);
    return manager;
}

// Stage 7 of the middle surface of a 3 x 3 grid whose neighbours are all built: 289 node normals
// plus the four neighbours' shared edges.
void BM_SurfaceNormalsStage(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    SurfaceManager* manager = BuildStage(3, 3);
    for (std::size_t i = 0; i < manager->SurfaceCount(); ++i) {
        for (int32_t step = 0; step < Surface::NUM_TERRAIN_LOADING_STAGES; ++step) {
            manager->SurfaceAt(i)->IncrementalCreation(step);
        }
    }
    Surface* centre = manager->SurfaceThatPointIsOver({TILE * 1.5f, 0.0f, TILE * 1.5f});
    for (auto _ : state) {
        centre->IncrementalCreation(7);
        benchmark::DoNotOptimize(centre->Normals().data());
    }
}
BENCHMARK(BM_SurfaceNormalsStage)->Unit(benchmark::kMicrosecond);

// All nine stages of one surface, from unbuilt.
void BM_SurfaceFullBuild(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    SurfaceManager* manager = BuildStage(3, 3);
    Surface* centre = manager->SurfaceThatPointIsOver({TILE * 1.5f, 0.0f, TILE * 1.5f});
    for (auto _ : state) {
        centre->UnloadTerrain();
        for (int32_t step = 0; step < Surface::NUM_TERRAIN_LOADING_STAGES; ++step) {
            centre->IncrementalCreation(step);
        }
    }
}
BENCHMARK(BM_SurfaceFullBuild)->Unit(benchmark::kMicrosecond);

// The manager's per-frame work on a 40-tile stage once its window is built: the focus call and
// the window update that finds nothing left to build.
void BM_SurfaceStreamingStep(benchmark::State& state)
{
    Application app(BenchConfig(DIRECTORY));
    SurfaceManager* manager = BuildStage(1, 40);
    const glm::vec3 truck{TILE * 0.5f, 0.0f, TILE * 20.5f};
    manager->SetFocusPosition(truck);
    for (int32_t i = 0; i < 200; ++i) {
        manager->UpdateTerrainWindow(1);
    }
    for (auto _ : state) {
        manager->SetFocusPosition(truck);
        manager->UpdateTerrainWindow(1);
    }
}
BENCHMARK(BM_SurfaceStreamingStep)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
