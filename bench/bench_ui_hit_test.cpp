#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRaycaster.h"

using namespace Platform;

namespace {

constexpr int PANELS = 50;
constexpr int ITEMS_PER_PANEL = 9;  // 50 panel images + 450 item images = 500 raycast targets
constexpr double FRAME_SECONDS = 1.0 / 60.0;

ApplicationConfig BenchConfig()
{
    ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-bench-ui-hit-test";
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.randomSeed = 1;
    return config;
}

// A screen of overlapping panels (a grid of 5 x 10, each covering its neighbours a little) with a
// row of buttons and labels in each; every tenth panel sits under a canvas group, and the last
// canvas is a pop-up layer over everything. The probe points fall on and between elements.
struct UiScene {
    UiScene() : app(std::make_unique<Application>(BenchConfig()))
    {
        app->Service<Screen>().SetNativeResolution({1080, 1920, 60});
        Canvas* screen = SceneObject::Create("Screen")->AddComponent<Canvas>();
        Canvas* popups = SceneObject::Create("Popups")->AddComponent<Canvas>();
        popups->SetSortingOrder(10);
        for (int p = 0; p < PANELS; ++p) {
            Canvas* canvas = p < PANELS - 2 ? screen : popups;
            SceneObject* panel = SceneObject::Create("Panel" + std::to_string(p), &canvas->Owner());
            Image* background = panel->AddComponent<Image>();
            RectangleTransform& rect = RectangleTransform::Ensure(*panel);
            rect.SetSizeDelta({240.0f, 200.0f});
            rect.SetAnchoredPosition({-440.0f + static_cast<float>(p % 5) * 220.0f,
                                      -860.0f + static_cast<float>(p / 5) * 190.0f});
            background->SetRaycastTarget(true);
            if (p % 10 == 0) {
                panel->AddComponent<CanvasGroup>();
            }
            for (int i = 0; i < ITEMS_PER_PANEL; ++i) {
                SceneObject* item = SceneObject::Create("Item" + std::to_string(i), panel);
                item->AddComponent<Image>();
                item->AddComponent<Button>();
                RectangleTransform& itemRect = RectangleTransform::Ensure(*item);
                itemRect.SetSizeDelta({60.0f, 50.0f});
                itemRect.SetAnchoredPosition({-80.0f + static_cast<float>(i % 3) * 80.0f,
                                              -60.0f + static_cast<float>(i / 3) * 60.0f});
                SceneObject* label = SceneObject::Create("Label", item);
                TextLabel* text = label->AddComponent<TextLabel>();
                text->SetRaycastTarget(false);
                text->SetText("Item");
            }
        }
        app->StepFrame(FRAME_SECONDS);
        for (int i = 0; i < 64; ++i) {
            probes.emplace_back(static_cast<float>((i * 137) % 1080), static_cast<float>((i * 331) % 1920));
        }
    }

    std::unique_ptr<Application> app;
    std::vector<glm::vec2> probes;
};

// One pointer event as the first of its frame: a fresh snapshot of the 500 targets, then the query.
void BM_HitTestFreshSnapshot(benchmark::State& state)
{
    UiScene scene;
    EventSystem& events = scene.app->Service<EventSystem>();
    std::size_t probe = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const std::optional<UiRaycastHit> hit = events.Raycast(scene.probes[probe++ % scene.probes.size()]);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestFreshSnapshot)->Unit(benchmark::kMicrosecond);

// Later pointer events of the same frame: the query against an existing snapshot.
void BM_HitTestOnSnapshot(benchmark::State& state)
{
    UiScene scene;
    std::vector<Canvas*> roots;
    scene.app->Service<CanvasService>().RootCanvases(roots);
    UiRaycaster raycaster;
    raycaster.Build(roots);
    state.counters["targets"] = static_cast<double>(raycaster.TargetCount());
    std::size_t probe = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raycaster.Raycast(scene.probes[probe++ % scene.probes.size()]));
    }
}
BENCHMARK(BM_HitTestOnSnapshot)->Unit(benchmark::kMicrosecond);

// A whole frame in which a finger presses or releases a button: input sampling, hit test, handler,
// and the frame's UI update (root poses, 500 meshes checked).
void BM_FrameWithPointerEvent(benchmark::State& state)
{
    UiScene scene;
    InputService& input = scene.app->Service<InputService>();
    int64_t clicks = 0;
    std::vector<Button*> buttons;
    scene.app->Service<CanvasService>().Canvases()[0]->Owner().GetComponentsInChildren(buttons);
    for (Button* button : buttons) {
        button->OnClick().Add([&clicks] { ++clicks; });
    }
    const glm::vec2 onButton(100.0f + 60.0f, 100.0f + 10.0f);
    bool down = false;
    for (auto _ : state) {
        down = !down;
        if (down) {
            input.QueueDown(onButton);
        } else {
            input.QueueUp(onButton);
        }
        scene.app->StepFrame(FRAME_SECONDS);
    }
    state.counters["clicks"] = static_cast<double>(clicks);
}
BENCHMARK(BM_FrameWithPointerEvent)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
