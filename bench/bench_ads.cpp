// The advert layer's two per-call costs on the main thread: the interstitial rules' answer for a
// location (asked before every interstitial and by the screens that offer one) over a remote list
// of 50 locations, matched at the last entry, the worst case; and the advert manager's frame, which
// ticks its provider's two load-retry timers. Targets: each under 2 microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/Zazoruze.h"
#include "monetisation/Ads/AdsCheckCanShow.h"
#include "monetisation/Ads/AdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace {

using namespace QVGameSettings::GameSettings;

struct Source final : GameSettingsManager::IDelegate {
    std::shared_ptr<GameSettings> GetGameSettings() override { return document; }
    std::shared_ptr<GameSettings> document;
};

// An application with a settings document of 50 listed locations, no start delays or cool-downs.
struct AdsScene {
    AdsScene()
    {
        root = std::filesystem::temp_directory_path() / ("qv-bench-ads-" + std::to_string(::getpid()));
        Platform::ApplicationConfig config;
        config.dataDir = root / "data";
        config.cacheDir = root / "cache";
        app = std::make_unique<Platform::Application>(std::move(config));
        auto settings = std::make_shared<GameSettings>();
        settings->adSettings = std::make_shared<AdSettings>();
        for (int i = 0; i < 50; ++i) {
            auto entry = std::make_shared<InterstitialLocation>();
            entry->location = "Location" + std::to_string(i);
            entry->canShow = true;
            entry->cooldown = 1000;
            settings->adSettings->interstitialLocationSettings.push_back(entry);
        }
        settings->adPlacementProviderWaterfall = std::make_shared<AdPlacementProviderWaterfall>();
        settings->adPlacementProviderWaterfall->interstitial = {"Mopub"};
        settings->adPlacementProviderWaterfall->reward = {"Mopub"};
        settings->adPlacementProviderWaterfall->banner = {"Mopub"};
        source.document = settings;
        manager = std::make_shared<GameSettingsManager>();
        manager->Initialise(&source);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(manager);
        app->Service<Platform::SdkConfiguration>().LoadText(
            "admediation.interstitial_ad_unit = 1\nadmediation.rewarded_ad_unit = 2\nadmediation.banner_ad_unit = 3\n");
        // Loads fail, so both retry timers run in every frame.
        app->Service<Platform::AdMediationSdk>().SetLoadAnswerForAll(Platform::AdLoadAnswer::Error);
    }
    ~AdsScene()
    {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::unique_ptr<Platform::Application> app;
    Source source;
    std::shared_ptr<GameSettingsManager> manager;
};

void BM_CanShowInterstitialAtLocation(benchmark::State& state)
{
    AdsScene scene;
    scene.app->StepFrames(2, 1.0 / 60.0);
    QVAds::Ads::AdsCheckCanShow rules;
    const std::string location = "Location49";
    bool allowed = false;
    for (auto _ : state) {
        allowed = rules.CanShowInterstitialAtLocation(location);
        benchmark::DoNotOptimize(allowed);
    }
    if (!allowed) {
        state.SkipWithError("the last listed location was refused");
    }
}
BENCHMARK(BM_CanShowInterstitialAtLocation);

void BM_AdsManagerFrame(benchmark::State& state)
{
    AdsScene scene;
    auto* manager =
        Platform::SceneObject::Create(QVAds::Ads::AdsManager::OBJECT_NAME)->AddComponent<QVAds::Ads::AdsManager>();
    manager->Initialise({});
    scene.app->StepFrames(3, 1.0 / 60.0);
    for (auto _ : state) {
        manager->OnFrame();
    }
    state.counters["providers"] = static_cast<double>(manager->ProviderCount());
}
BENCHMARK(BM_AdsManagerFrame);

}

BENCHMARK_MAIN();
