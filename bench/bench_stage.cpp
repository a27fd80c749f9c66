#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <LinearMath/btAlignedAllocator.h>

#include "StageScene.h"
#include "platform/physics/PhysicsWorld.h"

// Every heap allocation of the process is counted, through operator new and through Bullet's own
// allocator, so that a step can be shown to allocate nothing.
namespace {

std::atomic<uint64_t> s_newCalls{0};
std::atomic<uint64_t> s_bulletCalls{0};

void* CountedAllocate(std::size_t size)
{
    s_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* CountedAlignedAllocate(std::size_t size, std::align_val_t alignment)
{
    s_newCalls.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded)) {
        return block;
    }
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size)
{
    s_bulletCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void BulletFree(void* block)
{
    std::free(block);
}

}

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    s_newCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    s_newCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return CountedAlignedAllocate(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return CountedAlignedAllocate(size, alignment);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

using namespace BenchStage;

namespace {

constexpr int32_t PROP_COUNT = 50;
constexpr int32_t FENCE_COUNT = 50;
// Every tenth fence is a gate that swings each step; the others stand still.
constexpr int32_t GATE_EVERY = 10;
// Long enough for the props to settle and fall asleep.
constexpr int32_t WARM_UP_FRAMES = 400;

// A kinematic gate turning to and fro about its post, moved by its body each fixed step.
class SwingingGate final : public Component {
public:
    void OnFixedStep() override
    {
        m_phase += static_cast<float>(FRAME_SECONDS);
        if (RigidBody* body = GetComponent<RigidBody>()) {
            const float yaw = 0.6f * std::sin(m_phase * 1.5f);
            body->MoveRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }

private:
    float m_phase = 0.0f;
};

// Keeps its body from falling asleep, as a crate knocked about would be.
class Restless final : public Component {
public:
    void OnFixedStep() override
    {
        if (RigidBody* body = GetComponent<RigidBody>()) {
            body->WakeUp();
        }
    }
};

// Crates on both sides of the track, dropped a hand's breadth above the ground; restless ones
// never fall asleep.
void BuildProps(bool restless)
{
    for (int32_t i = 0; i < PROP_COUNT; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (9.0f + static_cast<float>(i % 5) * 2.5f);
        const float z = 10.0f + static_cast<float>(i / 2) * 36.0f;
        SceneObject* prop = SceneObject::Create("Crate" + std::to_string(i));
        prop->GetTransform().SetPosition(glm::vec3(x, GroundHeight(x, z) + 0.45f, z));
        prop->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.8f));
        prop->AddComponent<RigidBody>()->SetMass(30.0f);
        if (restless) {
            prop->AddComponent<Restless>();
        }
    }
}

// Fence boards standing on posts further out, each a kinematic body.
void BuildFences()
{
    for (int32_t i = 0; i < FENCE_COUNT; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * 30.0f;
        const float z = static_cast<float>(i / 2) * 38.0f;
        SceneObject* fence = SceneObject::Create("Fence" + std::to_string(i));
        fence->GetTransform().SetPosition(glm::vec3(x, GroundHeight(x, z) + 1.0f, z));
        RigidBody* body = fence->AddComponent<RigidBody>();
        body->SetKinematic(true);
        BoxCollider* board = fence->AddComponent<BoxCollider>();
        board->SetSize(glm::vec3(0.1f, 1.0f, 3.0f));
        board->SetCenter(glm::vec3(0.0f, 0.0f, 1.5f));
        if (i % GATE_EVERY == 0) {
            fence->AddComponent<SwingingGate>();
        }
    }
}

int32_t SleepingProps()
{
    int32_t sleeping = 0;
    for (int32_t i = 0; i < PROP_COUNT; ++i) {
        const SceneObject* prop = SceneObject::Find("Crate" + std::to_string(i));
        const RigidBody* body = prop != nullptr ? prop->GetComponent<RigidBody>() : nullptr;
        sleeping += body != nullptr && body->IsSleeping() ? 1 : 0;
    }
    return sleeping;
}

// One application frame with one fixed step (0.02 s) of the dressed stage, its crates asleep or
// kept awake on the ground: the frame is what the game pays per fixed step, its hooks and the
// physics world's binding included.
void RunStageFrames(benchmark::State& state, bool restlessProps)
{
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    Application app(BenchConfig("qv-bench-stage"));
    BuildTiles();
    BuildProps(restlessProps);
    BuildFences();
    VehicleController* controller = BuildTruck();
    app.StepFrames(WARM_UP_FRAMES, FRAME_SECONDS);

    uint64_t newCalls = 0;
    uint64_t bulletCalls = 0;
    uint64_t contacts = 0;
    for (auto _ : state) {
        const uint64_t newBefore = s_newCalls.load(std::memory_order_relaxed);
        const uint64_t bulletBefore = s_bulletCalls.load(std::memory_order_relaxed);
        app.StepFrame(FRAME_SECONDS);
        newCalls += s_newCalls.load(std::memory_order_relaxed) - newBefore;
        bulletCalls += s_bulletCalls.load(std::memory_order_relaxed) - bulletBefore;
        contacts += PhysicsWorld::Current()->Simulation().ContactEvents().size();
        if (controller->Position().z > STAGE_END) {
            state.PauseTiming();
            Rewind(*controller);
            state.ResumeTiming();
        }
    }
    const auto steps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_per_step"] = static_cast<double>(newCalls) / steps;
    // Not 0 with the crates asleep: Bullet gives each new pair of a compound body (the truck's)
    // and a collider two arrays of its own, made when the truck first reaches a tile. That is 2
    // per 100 m of tile, about 0.013 per step at 33 m/s; steps between two tile edges allocate
    // nothing. An awake crate on a heightfield costs Bullet's face clipping some hundred more a
    // step (see BM_StageFrameCratesAwake).
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletCalls) / steps;
    state.counters["contact_pairs"] = static_cast<double>(contacts) / steps;
    state.counters["props_asleep"] = SleepingProps();
    state.counters["speed_m_per_s"] = controller->Speed();
}

void BM_StageFrame(benchmark::State& state)
{
    RunStageFrames(state, false);
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// The same with every crate kept awake where it rests, so that each of its pairs with the ground
// is searched every step.
void BM_StageFrameCratesAwake(benchmark::State& state)
{
    RunStageFrames(state, true);
}
BENCHMARK(BM_StageFrameCratesAwake)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
