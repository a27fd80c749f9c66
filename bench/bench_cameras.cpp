#include <benchmark/benchmark.h>

#include <vector>

#include "StageScene.h"
#include "game/Flow/Layers.h"
#include "platform/engine/Application.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/VirtualCamera.h"
#include "vehicle/Cameras/DrivingCamera.h"
#include "vehicle/Utils/CollisionHelper.h"

using namespace Platform;

namespace {

// One frame of the driving camera in DRIFT mode over a terrain block: the yaw limit, the offset and
// the downward sphere cast of its terrain clearance. The truck turns a little every frame so the
// limit keeps working. Target: under 10 microseconds.
void BM_DrivingCameraFrame(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-cameras"));
    PhysicsWorld* world = PhysicsWorld::Current();
    Layers::AddTo(world->Layers());
    SceneObject* ground = SceneObject::Create("Ground");
    ground->SetLayer(world->Layers().NameToLayer(Layers::TERRAIN));
    ground->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({1000.0f, 100.0f, 1000.0f});
    SceneObject* truck = SceneObject::Create("Truck");
    SceneObject* cameraObject = SceneObject::Create("DrivingCamera");
    cameraObject->AddComponent<VirtualCamera>();
    auto* camera = cameraObject->AddComponent<DrivingCamera>();
    for (DrivingCamera::Settings& settings : camera->m_settings) {
        settings.cameraMode = DrivingCamera::CameraMode::DRIFT;
        settings.distance = 9.0f;
        settings.pitch = 18.0f;
        settings.angleRange = 15.0f;
        settings.limitDamp = 0.3f;
    }
    camera->SetTarget(truck);
    app.StepFrame(BenchStage::FRAME_SECONDS);
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.5f;
        truck->GetTransform().SetRotation(Rotation::FromEuler({0.0f, heading, 0.0f}));
        camera->OnFrame();
        benchmark::DoNotOptimize(cameraObject->GetTransform().Position());
    }
}
BENCHMARK(BM_DrivingCameraFrame);

// A spawned box checked against 200 others on a grid, standing just above them so that nothing
// overlaps and every one within 20 m gets the penetration test (the worst case: no early answer).
// Target: under 0.5 ms.
void BM_CollisionHelper200(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-cameras"));
    std::vector<Ref<SceneObject>> others;
    for (int i = 0; i < 200; ++i) {
        SceneObject* other = SceneObject::Create("Rock");
        other->GetTransform().SetPosition({static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f});
        other->AddComponent<BoxCollider>();
        others.emplace_back(other);
    }
    SceneObject* target = SceneObject::Create("Spawned");
    target->GetTransform().SetPosition({28.5f, 5.0f, 13.5f});
    target->AddComponent<BoxCollider>();
    app.StepFrame(BenchStage::FRAME_SECONDS);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, others, 20.0f));
    }
}
BENCHMARK(BM_CollisionHelper200);

}

BENCHMARK_MAIN();
