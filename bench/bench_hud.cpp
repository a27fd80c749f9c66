/*
 * Builds an application, a tagged main camera and a panel holding the indicator component, then
 * adds the targets and steps one whole frame before timing starts. The timed loop calls the
 * component's late-frame method directly, so the rest of the frame stays out of the figure.
 * Everything that method relies on must therefore be in place before the loop.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "StageScene.h"
#include "game/HUD/OnScreenIndicators.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectangleTransform.h"

using namespace Platform;

namespace {

constexpr int TARGETS = 20;

// One frame's placement by `OnScreenIndicators` of 20 off-screen targets whose forward rays never
// reach the view, so each frame searches the full 1000 steps for every target. Target: under 1 ms.
void BM_OnScreenIndicatorsTwentyUnprojectableTargets(benchmark::State& state)
{
    Application app(BenchStage::BenchConfig("qv-bench-hud"));
    app.Service<Screen>().SetNativeResolution({1080, 1920, 60});
    // The empty builder gives the indicator model a name that resolves without any art; the
    // settings below refer to it by the same string.
    Resources::RegisterTemplate("Bench/Indicator", [](SceneObject&) {});
    SceneObject* camera = SceneObject::Create("Camera");
    camera->SetTag(Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<Camera>();
    SceneObject* panel = SceneObject::Create("Panel");
    RectangleTransform::Ensure(*panel).SetSizeDelta({1080.0f, 1920.0f});
    auto* indicators = SceneObject::Create("Indicators", panel)->AddComponent<OnScreenIndicators>();
    indicators->SetSettings(
        {.indicatorModel = "Bench/Indicator", .rotate = true, .projectDirection = true, .scaleWithDistance = true});
    for (int i = 0; i < TARGETS; ++i) {
        SceneObject* target = SceneObject::Create("Target");
        target->GetTransform().SetPosition({100.0f + static_cast<float>(i), 0.0f, 10.0f});
        // A quarter turn about +Y carries local +Z onto +X, so the targets, standing at x = 100 to
        // 119, are turned further out to the side.
        target->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        OnScreenIndicators::AddTarget(target);
    }
    app.StepFrame(1.0 / 60.0);
    for (auto _ : state) {
        indicators->OnLateFrame();
    }
    benchmark::DoNotOptimize(indicators->Targets().size());
}
BENCHMARK(BM_OnScreenIndicatorsTwentyUnprojectableTargets)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
