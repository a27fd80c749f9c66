#include <cstdio>
#include <string>
#include <vector>

#include "apps/gorsedale/HostOptions.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"

namespace {

constexpr const char* BOOT_SCENE = "Boot";

// Until the framework's start-up scene exists the host boots an empty first scene, so that the
// loop, the store and the quit path are exercised end to end.
void RegisterScenes()
{
    Platform::SceneManager::RegisterScene(BOOT_SCENE, [](Platform::Scene) {});
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options = ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "gorsedale: %s\n%s", error.c_str(), HostUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(HostUsage().c_str(), stdout);
        return 0;
    }

    Platform::ApplicationConfig config;
    config.dataDir = options->dataDir;
    config.randomSeed = options->seed;
    Platform::Application app(config);

    RegisterScenes();
    if (!Platform::SceneManager::LoadScene(BOOT_SCENE)) {
        std::fprintf(stderr, "gorsedale: the first scene could not be loaded\n");
        return 1;
    }

    app.StepFrames(options->frames, options->dtSeconds);
    app.Quit();
    // The store keeps values in memory until flushed; quitting is the last chance to write them.
    bool flushed = app.Service<Platform::PreferenceStore>().Save();

    std::printf("gorsedale: %d frames of %.4f s, %.2f s simulated\n", options->frames, options->dtSeconds,
                options->frames * options->dtSeconds);
    std::printf("data directory: %s\n", app.Config().dataDir.string().c_str());
    std::printf("active scene: %s\n", Platform::SceneManager::GetActiveScene().Name().c_str());
    std::printf("preference store: %s\n", flushed ? "flushed" : "flush FAILED");
    return flushed ? 0 : 1;
}
