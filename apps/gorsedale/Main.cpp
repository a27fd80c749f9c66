#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apps/gorsedale/HostBackend.h"
#include "apps/gorsedale/HostOptions.h"
#include "apps/gorsedale/HostScript.h"
#include "apps/gorsedale/HostScriptRunner.h"
#include "apps/gorsedale/HostSdk.h"
#include "apps/gorsedale/HostStartup.h"
#include "core/Bootstrap.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace
{

// The hub's slots in the order the hub declares them, with whether each has been registered.
std::vector<std::pair<const char*, bool>> HubSlots()
{
    using QVCore::Zazoruze;
    return {
        {"Ads", Zazoruze::Ads() != nullptr},
        {"Analytics", Zazoruze::Analytics() != nullptr},
        {"Audio", Zazoruze::Audio() != nullptr},
        {"Core", Zazoruze::Core() != nullptr},
        {"CrossPromotion", Zazoruze::CrossPromotion() != nullptr},
        {"GDPR", Zazoruze::GDPR() != nullptr},
        {"GameCore", Zazoruze::GameCore() != nullptr},
        {"GameSettings", Zazoruze::GameSettings() != nullptr},
        {"Haptics", Zazoruze::Haptics() != nullptr},
        {"Localisation", Zazoruze::Localisation() != nullptr},
        {"Market", Zazoruze::Market() != nullptr},
        {"Rating", Zazoruze::Rating() != nullptr},
        {"Server", Zazoruze::Server() != nullptr},
    };
}

// Where the remote settings document in force came from; "none" without a settings manager.
std::string GameSettingsSource()
{
    const QVCore::GameSettingsAccess* access = QVCore::Zazoruze::GameSettings();
    const auto manager = access != nullptr ? access->GetGameSettingsManager() : nullptr;
    return manager ? std::string(QVGameSettings::GameSettings::GameSettingsManager::SettingsSourceName(
                         manager->GetSettingsSource()))
                   : std::string("none");
}

std::string JoinSlots(bool filled)
{
    std::string names;
    for (const auto& [name, isFilled] : HubSlots())
    {
        if (isFilled == filled)
        {
            names += names.empty() ? "" : " ";
            names += name;
        }
    }
    return names.empty() ? "(none)" : names;
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options = ParseHostOptions(args, error);
    if (!options)
    {
        std::fprintf(stderr, "gorsedale: %s\n%s", error.c_str(), HostUsage().c_str());
        return 2;
    }
    if (options->help)
    {
        std::fputs(HostUsage().c_str(), stdout);
        return 0;
    }

    std::optional<HostScript> script;
    if (!options->inputScript.empty())
    {
        script = LoadHostScript(options->inputScript, HostStepKinds::Standard(), error);
        if (!script)
        {
            std::fprintf(stderr, "gorsedale: bad input script: %s\n", error.c_str());
            return 2;
        }
    }

    // Wall-clock time, moved on by the time the script spends in the background, so that a pause
    // of an hour is an hour to everything that reads the epoch clock.
    int64_t backgroundMilliseconds = 0;
    Platform::ApplicationConfig config;
    config.dataDir = options->dataDir;
    config.randomSeed = options->seed;
    config.epochMillisecondsClock = [&backgroundMilliseconds] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + backgroundMilliseconds;
    };
    Platform::Application app(config);

    HostSdk sdk;
    if (!sdk.Start(options->sdkConfig, app, error))
    {
        std::fprintf(stderr, "gorsedale: %s\n", error.c_str());
        return 1;
    }

    HostBackend backend;
    if (!backend.Start(options->backend, app, error))
    {
        std::fprintf(stderr, "gorsedale: %s\n", error.c_str());
        return 1;
    }

    int32_t gameSettingsUpdates = 0;
    const Platform::EventConnection gameSettingsUpdated =
        QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect(
            [&gameSettingsUpdates] { ++gameSettingsUpdates; });
    BootScene::Register();
    Platform::SceneManager::LoadScene(BootScene::SCENE_NAME);
    if (std::optional<std::string> failure = HostStartupFailure())
    {
        std::fprintf(stderr, "gorsedale: %s\n", failure->c_str());
        return 1;
    }

    std::optional<HostScriptRunner> runner;
    if (script)
    {
        runner.emplace(app, std::move(*script), options->dtSeconds, [&](double seconds) {
            app.SetPaused(true);
            backgroundMilliseconds += static_cast<int64_t>(seconds * 1000.0);
            app.SetPaused(false);
        });
    }

    // The frame the loading screen closed on, or -1 while it is still up.
    int32_t loadScreenClosedFrame = -1;
    int32_t frame = 0;
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Add(&loadScreenClosedFrame, [&] {
        loadScreenClosedFrame = frame;
    });
    for (frame = 1; frame <= options->frames; ++frame)
    {
        if (runner)
        {
            runner->BeforeFrame(frame);
            if (runner->HasFailed())
            {
                break;
            }
        }
        app.StepFrame(options->dtSeconds);
        // Frames are stepped much faster than real time, while requests take real time: give a
        // waiting request a moment, so that answers arrive within a run of a few hundred frames.
        // The simulation itself still moves by the fixed delta only.
        if (backend.ClientIsWaiting(app))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const int32_t framesRun = frame - 1;
    std::string scriptFailure;
    if (runner)
    {
        scriptFailure = runner->HasFailed() ? runner->Failure() : runner->Unfinished(framesRun);
    }
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Remove(&loadScreenClosedFrame);
    int32_t boots = 0;
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        if (auto stats = core->GetUseStats())
        {
            boots = stats->GetNumberOfBoots();
        }
    }
    const std::string gameSettings = GameSettingsSource();
    // The start-up component's quit fan-out writes the save buckets and flushes the store.
    app.Quit();
    const Platform::FileResult& flush = app.Service<Platform::PreferenceStore>().LastSaveResult();

    std::printf("gorsedale: %d frames of %.4f s, %.2f s simulated\n", framesRun, options->dtSeconds,
                framesRun * options->dtSeconds);
    std::printf("data directory: %s\n", app.Config().dataDir.string().c_str());
    std::printf("active scene: %s\n", Platform::SceneManager::GetActiveScene().Name().c_str());
    std::printf("services registered: %s\n", JoinSlots(true).c_str());
    std::printf("services absent: %s\n", JoinSlots(false).c_str());
    if (loadScreenClosedFrame >= 0)
    {
        std::printf("loading screen: closed at frame %d\n", loadScreenClosedFrame);
    }
    else
    {
        std::printf("loading screen: still open\n");
    }
    std::printf("boots counted: %d\n", boots);
    for (const std::string& line : backend.SummaryLines())
    {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : sdk.SummaryLines())
    {
        std::printf("%s\n", line.c_str());
    }
    std::printf("game settings: %s\n", gameSettings.c_str());
    std::printf("game settings updates: %d\n", gameSettingsUpdates);
    if (runner)
    {
        std::printf("input script: %zu steps done\n", runner->StepsDone());
    }
    else
    {
        std::printf("input script: none\n");
    }
    int exitCode = 0;
    if (!flush.Ok())
    {
        std::printf("preference store: flush FAILED (%s)\n", flush.Message().c_str());
        exitCode = 1;
    }
    else
    {
        std::printf("preference store: flushed\n");
    }
    if (!scriptFailure.empty())
    {
        std::fprintf(stderr, "gorsedale: %s\n", scriptFailure.c_str());
        exitCode = 1;
    }
    return exitCode;
}
