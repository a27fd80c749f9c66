#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <LinearMath/btAlignedAllocator.h>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"
#include "platform/vehiclephysics/WheelController.h"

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

using namespace Platform;

namespace {

constexpr double FRAME_SECONDS = 0.02;
constexpr int32_t TILE_COUNT = 10;
constexpr float TILE_SIZE = 100.0f;
constexpr int32_t TILE_SAMPLES = 65;
constexpr float STAGE_END = TILE_SIZE * TILE_COUNT - 60.0f;
constexpr int32_t PROP_COUNT = 50;
constexpr int32_t FENCE_COUNT = 50;
// Every tenth fence is a gate that swings each step; the others stand still.
constexpr int32_t GATE_EVERY = 10;
// Long enough for the props to settle and fall asleep.
constexpr int32_t WARM_UP_FRAMES = 400;

ApplicationConfig BenchConfig()
{
    ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-bench-stage";
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.randomSeed = 1;
    return config;
}

float GroundHeight(float x, float z)
{
    return 0.5f + 0.5f * std::sin(x / 40.0f) * std::cos(z / 55.0f);
}

// Full throttle, steering back onto the stage's centre line (x = 0) a little way ahead.
class StraightDriver final : public VehicleInputProvider {
public:
    Ref<VehicleController> vehicle;

    float Throttle() override { return 1.0f; }
    float Steering() override
    {
        const VehicleController* controller = vehicle.Get();
        if (controller == nullptr) {
            return 0.0f;
        }
        const glm::vec3 position = controller->Position();
        const glm::vec3 forward = controller->Forward();
        const glm::vec3 toTarget = glm::normalize(glm::vec3(-position.x, 0.0f, 15.0f));
        const glm::vec3 flat = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
        return std::clamp(3.0f * std::asin(std::clamp(glm::cross(flat, toTarget).y, -1.0f, 1.0f)), -1.0f, 1.0f);
    }
};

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

// Ten gently rolling heightfield tiles in a row along +z.
void BuildTiles()
{
    for (int32_t tile = 0; tile < TILE_COUNT; ++tile) {
        SceneObject* ground = SceneObject::Create("Tile" + std::to_string(tile));
        ground->SetLayer(PhysicsLayers::TERRAIN_LAYER);
        const glm::vec3 corner(-TILE_SIZE * 0.5f, 0.0f, TILE_SIZE * static_cast<float>(tile) - 20.0f);
        ground->GetTransform().SetPosition(corner);
        std::vector<float> heights;
        const float spacing = TILE_SIZE / static_cast<float>(TILE_SAMPLES - 1);
        for (int32_t z = 0; z < TILE_SAMPLES; ++z) {
            for (int32_t x = 0; x < TILE_SAMPLES; ++x) {
                heights.push_back(GroundHeight(corner.x + spacing * static_cast<float>(x),
                                               corner.z + spacing * static_cast<float>(z)));
            }
        }
        ground->AddComponent<HeightfieldCollider>()->SetHeights(TILE_SAMPLES, TILE_SAMPLES, std::move(heights),
                                                                 glm::vec3(TILE_SIZE, 1.0f, TILE_SIZE));
    }
}

// Crates on both sides of the track, dropped a hand's breadth above the ground.
void BuildProps()
{
    for (int32_t i = 0; i < PROP_COUNT; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (9.0f + static_cast<float>(i % 5) * 2.5f);
        const float z = 10.0f + static_cast<float>(i / 2) * 36.0f;
        SceneObject* prop = SceneObject::Create("Crate" + std::to_string(i));
        prop->GetTransform().SetPosition(glm::vec3(x, GroundHeight(x, z) + 0.45f, z));
        prop->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.8f));
        prop->AddComponent<RigidBody>()->SetMass(30.0f);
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

VehicleController* BuildTruck()
{
    static const glm::vec3 MOUNTS[4] = {
        {-0.85f, -0.3f, 1.45f}, {0.85f, -0.3f, 1.45f}, {-0.85f, -0.3f, -1.45f}, {0.85f, -0.3f, -1.45f}};
    SceneObject* truck = SceneObject::Create("Truck");
    truck->GetTransform().SetPosition(glm::vec3(0.0f, 1.5f, 0.0f));
    truck->AddComponent<RigidBody>()->SetMass(1500.0f);
    BoxCollider* chassis = truck->AddComponent<BoxCollider>();
    chassis->SetSize(glm::vec3(1.9f, 1.2f, 4.4f));
    chassis->SetCenter(glm::vec3(0.0f, 0.2f, 0.0f));
    for (int32_t i = 0; i < 4; ++i) {
        SceneObject* wheelObject = SceneObject::Create("Wheel" + std::to_string(i), truck);
        wheelObject->GetTransform().SetLocalPosition(MOUNTS[i]);
        WheelDefinition wheel;
        wheel.steerFactor = i < 2 ? 1.0f : 0.0f;
        wheel.handbrakeFactor = i < 2 ? 0.0f : 1.0f;
        wheelObject->AddComponent<WheelController>(wheel)->SetVisual(SceneObject::Create("Visual", wheelObject));
    }
    StraightDriver* driver = truck->AddComponent<StraightDriver>();
    VehicleDefinition definition;
    definition.centerOfMass = glm::vec3(0.0f, -0.35f, 0.0f);
    definition.powertrain.engineRunningAtStart = true;
    VehicleController* controller = truck->AddComponent<VehicleController>(definition);
    driver->vehicle = Ref<VehicleController>(controller);
    return controller;
}

// Puts a truck that has reached the stage's end back at its start, keeping its motion.
void Rewind(VehicleController& controller)
{
    RigidBody* body = controller.Body();
    glm::vec3 position = body->Position();
    position.z -= STAGE_END - 40.0f;
    body->SetPosition(position);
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

// One application frame with one fixed step (0.02 s) of the dressed stage: the frame is what the
// game pays per fixed step, its hooks and the physics world's binding included.
void BM_StageFrame(benchmark::State& state)
{
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    Application app(BenchConfig());
    BuildTiles();
    BuildProps();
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
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletCalls) / steps;
    state.counters["contact_pairs"] = static_cast<double>(contacts) / steps;
    state.counters["props_asleep"] = SleepingProps();
    state.counters["speed_m_per_s"] = controller->Speed();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
