/*
 * Times four gameplay helpers: the flock in whole frames and as bare velocity calculations, the
 * closest-point search on a spline, and the re-sort of a ranking. Each benchmark sets up its scene
 * in an application of its own before the timed loop. The two flock benchmarks share the same
 * grid, so the gap between their figures is roughly what physics and the rest of the frame cost.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/Flocking/FlockAgent.h"
#include "gameplay/Flocking/FlockManager.h"
#include "gameplay/Ranking/RankedPlayer.h"
#include "gameplay/Ranking/Ranking.h"
#include "gameplay/Spline/Spline.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The fixed seed gives the application's random numbers the same start in each run, so results can
// be compared.
Platform::ApplicationConfig BenchConfig(const char* name)
{
    Platform::ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.randomSeed = 1;
    return config;
}

// Gravity is off because there is no ground to hold the bodies. With a radius of 0.4, spheres two
// units apart start with a gap of 1.2, so the grid begins without contacts.
Platform::RigidBody* MakeBody(glm::vec3 position)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Agent");
    object->GetTransform().SetPosition(position);
    auto* body = object->AddComponent<Platform::RigidBody>();
    body->SetUseGravity(false);
    object->AddComponent<Platform::SphereCollider>()->SetRadius(0.4f);
    return body;
}

// The flock of 200 agents on a 20 x 10 grid two units apart (each within the push range of its
// neighbours) around a moving leader, stepped through whole frames: the agents' pulls, the physics
// step of the 201 bodies and the rest of the frame.
void BM_FlockFrame200Agents(benchmark::State& state)
{
    Platform::Application app(BenchConfig("qv-bench-flock"));
    QVGameplay::FlockManager& manager = *QVGameplay::FlockManager::Instance();
    Platform::RigidBody* leader = MakeBody({0.0f, 0.0f, -10.0f});
    leader->SetKinematic(true);
    manager.RegisterLeader(leader);
    for (int i = 0; i < 200; ++i) {
        // The remainder gives the column and the integer division the row: agent 45 is in column
        // 5, row 2, at (-10, 0, 4). The grid spans x from -20 to 18 and z from 0 to 18, with the
        // leader in front of it at z = -10.
        const glm::vec3 position(2.0f * static_cast<float>(i % 20) - 20.0f, 0.0f, 2.0f * static_cast<float>(i / 20));
        manager.RegisterFlockAgent(MakeBody(position)->Owner().AddComponent<QVGameplay::FlockAgent>());
    }
    app.StepFrame(FRAME_SECONDS);
    for (auto _ : state) {
        app.StepFrame(FRAME_SECONDS);
    }
}
BENCHMARK(BM_FlockFrame200Agents)->Unit(benchmark::kMicrosecond);

// The pulls alone: each of the 200 agents' velocity computed once, as its frame hook does.
void BM_FlockPulls200Agents(benchmark::State& state)
{
    Platform::Application app(BenchConfig("qv-bench-flock-pulls"));
    QVGameplay::FlockManager& manager = *QVGameplay::FlockManager::Instance();
    manager.RegisterLeader(MakeBody({0.0f, 0.0f, -10.0f}));
    std::vector<QVGameplay::FlockAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 position(2.0f * static_cast<float>(i % 20) - 20.0f, 0.0f, 2.0f * static_cast<float>(i / 20));
        agents.push_back(MakeBody(position)->Owner().AddComponent<QVGameplay::FlockAgent>());
        manager.RegisterFlockAgent(agents.back());
    }
    app.StepFrame(FRAME_SECONDS);
    for (auto _ : state) {
        // One iteration covers the whole flock, so the reported time is for 200 calls. No frame is
        // stepped in between, so the agents stay where they are and each iteration repeats the
        // same work.
        for (QVGameplay::FlockAgent* agent : agents) {
            benchmark::DoNotOptimize(agent->CalculateFlockVelocity());
        }
    }
}
BENCHMARK(BM_FlockPulls200Agents)->Unit(benchmark::kMicrosecond);

// `FindClosestPoint` at accuracy 1000 (1000 samples) on a re-timed, world-space spline of 10
// curves.
void BM_SplineFindClosestPoint10Curves(benchmark::State& state)
{
    Platform::Application app(BenchConfig("qv-bench-bezier"));
    auto* spline = Platform::SceneObject::Create("Path")->AddComponent<QVGameplay::Spline>();
    std::vector<glm::vec3> points;
    // Ten cubic curves that share their end points need 3 * 10 + 1 = 31 points. Every third point
    // is an end point with y = 0, and the two control points between swing to opposite sides, such
    // as +1 at point 1 and -1 at point 2. The squared term spreads the points further apart along
    // z, so the curves differ in length.
    for (int i = 0; i <= 30; ++i) {
        const float x = static_cast<float>(i);
        points.emplace_back(x, (i % 3 == 0) ? 0.0f : 2.0f * static_cast<float>(i % 2) - 1.0f, 0.1f * x * x);
    }
    spline->SetPoints(points);
    spline->SetDistributedEvaluation(true);
    spline->SetIsInWorldSpace(true);
    spline->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    float t = 0.0f;
    for (auto _ : state) {
        // The path was moved by (5, 1, 0), so in its own coordinates this query is (12, 2, 20),
        // near the middle of the curves and off the path.
        benchmark::DoNotOptimize(spline->FindClosestPoint({17.0f, 3.0f, 20.0f}, t, 1000.0f));
    }
}
BENCHMARK(BM_SplineFindClosestPoint10Curves)->Unit(benchmark::kMicrosecond);

// Re-sorting a live ranking of 100 participants after a change of points, as its late step does.
void BM_RankingResort100(benchmark::State& state)
{
    Platform::Application app(BenchConfig("qv-bench-ranking"));
    std::vector<QVGameplay::RankedPlayer*> players;
    for (int i = 0; i < 100; ++i) {
        auto* player = Platform::SceneObject::Create("Player")->AddComponent<QVGameplay::RankedPlayer>();
        // 37 and 100 share no factor, so the names are a shuffled 0 to 99 without repeats. The
        // points below take each value from 0 to 49 exactly twice, which gives the sort ties to
        // settle.
        player->Init("Player " + std::to_string((i * 37) % 100), i == 42);
        player->SetPoints((i * 7919) % 50);
        players.push_back(player);
    }
    QVGameplay::Ranking& ranking = *QVGameplay::Ranking::Instance();
    // The first sort of the shuffled players is done untimed, so the loop measures re-sorts of a
    // nearly sorted list.
    ranking.SortIfChanged();
    int round = 0;
    for (auto _ : state) {
        // The change cycles through -1, 0 and +1 while the player index cycles through 100. Over
        // 300 rounds each player gets all three once, so the points return to their starting
        // values and do not drift in long runs.
        players[static_cast<std::size_t>(round % 100)]->AddPoints((round % 3) - 1);
        ranking.SortIfChanged();
        ++round;
    }
}
BENCHMARK(BM_RankingResort100)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
