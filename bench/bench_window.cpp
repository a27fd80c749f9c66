#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "StageScene.h"
#include "game/Flow/GameManager.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputService.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiDriver.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/GlWindow.h"

using namespace Platform;

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int32_t WIDTH = 1280;
constexpr int32_t HEIGHT = 720;
constexpr int32_t LOAD_FRAMES = 1200;
// A fixed count, so the stage (slow to reach under the software renderer) is loaded once per run
// rather than once per trial the library would make to size the run.
constexpr int32_t FRAMES_MEASURED = 300;
constexpr const char* CONSENT_BUTTONS[] = {"GDPRTickButton", "GDPRAcceptButton", "GDPRCloseButton"};

// One whole frame of the first stage, driven at full throttle, drawn by the window backend into a
// hidden 1280x720 window and finished (the software renderer has drawn every pixel) before the
// clock stops. Argument 1 draws at the quality level the game starts at, shadows as it has them;
// 0 at the same level with its shadows switched off, so the two differ only by the shadows.
// Skipped where no window can be opened.
void BM_WindowFrameOnAStage(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<GlWindow> window =
        GlWindow::Open(WindowConfig{.title = "bench", .width = WIDTH, .height = HEIGHT, .hidden = true}, error);
    if (window == nullptr) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    ApplicationConfig config = BenchStage::BenchConfig("qv-bench-window");
    auto app = std::make_unique<Application>(config);
    std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Create(*app, error);
    if (backend == nullptr) {
        state.SkipWithError(("no backend: " + error).c_str());
        return;
    }
    const glm::ivec2 size = window->DrawableSize();
    app->Service<Screen>().SetNativeResolution({size.x, size.y, 60});
    backend->SetScreenSize(size);
    app->Service<RenderService>().SetBackend(backend.get());

    // A first boot plays the first stage straight away, once the consent pop-up is through.
    BootScene::Register();
    SceneManager::LoadScene(BootScene::SCENE_NAME);
    UiDriver driver(*app, FRAME_SECONDS);
    for (const char* button : CONSENT_BUTTONS) {
        for (int32_t frame = 0; frame < LOAD_FRAMES && !driver.ScreenCentre(button); ++frame) {
            app->StepFrame(FRAME_SECONDS);
        }
        app->StepFrames(30, FRAME_SECONDS);
        driver.PressByName(button);
    }
    for (int32_t frame = 0; frame < LOAD_FRAMES && !(GameManager::Exist() && GameManager::Instance()->Vehicle());
         ++frame) {
        app->StepFrame(FRAME_SECONDS);
    }
    InputService& input = app->Service<InputService>();
    const glm::vec2 throttle(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f);
    input.QueueDown(throttle, 0);
    QualitySettings& quality = app->Service<QualitySettings>();
    const bool shadows = state.range(0) != 0;
    if (!shadows) {
        quality.SetShadows(quality.GetQualityLevel(), ShadowQuality::Off);
    }
    constexpr const char* SHADOW_KINDS[] = {", shadows off", ", hard shadows", ", all shadows"};
    state.SetLabel(quality.CurrentName() + SHADOW_KINDS[static_cast<int32_t>(quality.CurrentShadows())]);
    app->StepFrames(60, FRAME_SECONDS);

    int64_t drawCalls = 0;
    int64_t shadowDrawCalls = 0;
    for (auto _ : state) {
        window->PumpEvents(*app, input);
        app->StepFrame(FRAME_SECONDS);
        window->SwapBuffers();
        glFinish();
        drawCalls += backend->LastDrawCalls();
        shadowDrawCalls += backend->LastShadowDrawCalls();
    }
    const auto perFrame = [&](int64_t total) {
        return benchmark::Counter(static_cast<double>(total) /
                                  static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    };
    state.counters["draw_calls"] = perFrame(drawCalls);
    state.counters["shadow_draw_calls"] = perFrame(shadowDrawCalls);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    app->Service<RenderService>().SetBackend(nullptr);
    backend.reset();
    app.reset();
}
BENCHMARK(BM_WindowFrameOnAStage)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(FRAMES_MEASURED);
}

BENCHMARK_MAIN();
