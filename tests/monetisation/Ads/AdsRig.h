#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "backend/Player/ClientABTestSystem.h"
#include "backend/Player/PlayerHandler.h"
#include "backend/Queue/Server.h"
#include "backend/Queue/ServerSettings.h"
#include "core/Audio/AudioManager.h"
#include "core/Input/QVInputController.h"
#include "core/Interface/CoreInputInterface.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/Localisation/TextManager.h"
#include "core/Network/NetworkSettingsManager.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/TestBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Zazoruze.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "tests/core/Audio/AudioRig.h"

namespace AdsTest
{

// Placeholder keys of the SDK configuration file; real ones never enter the tree.
inline constexpr const char* INTERSTITIAL_UNIT = "11111111111111111111111111111111";
inline constexpr const char* REWARDED_UNIT = "22222222222222222222222222222222";
inline constexpr const char* BANNER_UNIT = "33333333333333333333333333333333";
inline constexpr const char* NETWORK_SECRET = "placeholder-network-secret-0123456789";

inline std::string SdkConfigText()
{
    return std::string("admediation.interstitial_ad_unit = ") + INTERSTITIAL_UNIT +
           "\nadmediation.rewarded_ad_unit = " + REWARDED_UNIT + "\nadmediation.banner_ad_unit = " + BANNER_UNIT +
           "\nadmediation.network.applovin.sdk_key = " + NETWORK_SECRET + "\n";
}

// Records what `AdEvents` raised, in order, while it lives.
class AdEventLog
{
public:
    AdEventLog()
    {
        using QVAds::Ads::AdEvents;
        m_connections.push_back(AdEvents::AdStartedShow.Connect([this] { events.push_back("AdStartedShow"); }));
        m_connections.push_back(
            AdEvents::AdShown.Connect([this](const std::string& l) { events.push_back("AdShown:" + l); }));
        m_connections.push_back(AdEvents::AdFailedShow.Connect([this] { events.push_back("AdFailedShow"); }));
        m_connections.push_back(
            AdEvents::RewardAdShown.Connect([this](const std::string& l) { events.push_back("RewardAdShown:" + l); }));
        m_connections.push_back(AdEvents::RewardAdSkipped.Connect(
            [this](const std::string& l) { events.push_back("RewardAdSkipped:" + l); }));
        m_connections.push_back(AdEvents::InterstitialAdShown.Connect(
            [this](const std::string& l) { events.push_back("InterstitialAdShown:" + l); }));
    }
    AdEventLog(const AdEventLog&) = delete;
    AdEventLog& operator=(const AdEventLog&) = delete;

    // Every AdStartedShow is closed by exactly one AdShown or AdFailedShow before the next starts.
    bool StartsAndEndsPair() const
    {
        int open = 0;
        for (const std::string& event : events)
        {
            if (event == "AdStartedShow")
            {
                if (open != 0)
                {
                    return false;
                }
                open = 1;
            }
            else if (event == "AdFailedShow" || event.rfind("AdShown:", 0) == 0)
            {
                if (open != 1)
                {
                    return false;
                }
                open = 0;
            }
        }
        return open == 0;
    }

    std::vector<std::string> events;

private:
    std::vector<Platform::EventConnection> m_connections;
};

// The app as start-up leaves it for the advert layer: a 1080 x 1920 screen, the framework canvas
// and pop-up templates, save data (with the game's ignore-count, bank and time-away keys) and use
// statistics, the input gate, the audio manager over the game's mixer, the network rule, texts,
// analytics that only record, a settings document the test owns, the SDK configuration with
// placeholder keys, and an epoch clock the test moves. The advert manager itself is made by
// `CreateManager`, after the test has shaped the settings and the stand-in. The data directory
// outlives each application, so `Restart` is the same device started again.
class AdsRig
{
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr std::int64_t START_EPOCH_MS = 1'800'000'000'000;
    static constexpr const char* GAME_BUCKET = "BUCKET_GAMEPLAYSUBMODULE";

    AdsRig() { Start(); }
    ~AdsRig()
    {
        Stop();
        if (m_backend)
        {
            m_backend->Stop();
            QVServer::Server::ServerSettings::SetBaseAddressOverride(std::nullopt);
        }
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    // A document with the provider waterfall ("Mopub" for every format) and `adSettings` whose
    // location list allows "GameWon" with no cool-down and no start delays.
    static std::shared_ptr<QVGameSettings::GameSettings::GameSettings> DefaultSettings()
    {
        using namespace QVGameSettings::GameSettings;
        auto settings = std::make_shared<GameSettings>();
        settings->adPlacementProviderWaterfall = std::make_shared<AdPlacementProviderWaterfall>();
        settings->adPlacementProviderWaterfall->interstitial = {"Mopub"};
        settings->adPlacementProviderWaterfall->reward = {"Mopub"};
        settings->adPlacementProviderWaterfall->banner = {"Mopub"};
        settings->adSettings = std::make_shared<AdSettings>();
        auto entry = std::make_shared<InterstitialLocation>();
        entry->location = "GameWon";
        entry->canShow = true;
        settings->adSettings->interstitialLocationSettings.push_back(entry);
        return settings;
    }

    void Restart()
    {
        m_saveData->Save();
        Stop();
        Start();
    }

    Platform::Application& App() { return m_app->App(); }
    TestSupport::TestApp& Test() { return *m_app; }
    Platform::UiDriver& Driver() { return *m_driver; }
    Platform::AdMediationSdk& Sdk() { return App().Service<Platform::AdMediationSdk>(); }
    GameplayTest::AnalyticsRecorder& Analytics() { return *m_analytics; }
    QVAds::Ads::AdsManager* Manager() { return m_manager.Get(); }
    QVAds::Interface::AdsInterface* Interface() { return m_adsInterface.Get(); }
    QVCore::Input::QVInputController* InputGate() { return m_inputGate.Get(); }
    // The mixer snapshot the audio manager applied last ("All" with both switches on).
    std::string AudioSnapshot() const { return m_mixer->Current(); }
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings>& Settings() { return m_settingsSource.document; }

    void Step(int frames = 1, double deltaSeconds = FRAME_SECONDS) { App().StepFrames(frames, deltaSeconds); }
    // Steps whole seconds of frames; the epoch clock follows.
    void StepSeconds(double seconds)
    {
        const int frames = static_cast<int>(seconds / FRAME_SECONDS + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            // Kept in fractions, so that a minute of frames is a minute of epoch time.
            m_clockRemainderMs += FRAME_SECONDS * 1000.0;
            const auto whole = static_cast<std::int64_t>(m_clockRemainderMs);
            m_clockRemainderMs -= static_cast<double>(whole);
            *m_epochMs += whole;
            Step();
        }
    }
    void AdvanceClockMs(std::int64_t ms) { *m_epochMs += ms; }
    std::int64_t NowMs() const { return *m_epochMs; }
    void SetOnline(bool online)
    {
        App().Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi : Platform::NetworkType::None);
    }

    // Starts the loopback back-end and the client against it, as start-up would, and steps until
    // the player exists there. For this application only: `Restart` leaves the client out.
    void ConnectBackend()
    {
        GorsedaleBackend::LoopbackBackendOptions options;
        options.databaseFile = m_root.Path() / "backend.db";
        m_backend = std::make_unique<GorsedaleBackend::LoopbackBackend>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_backend->Start(error)) << error;
        QVServer::Server::ServerSettings::SetBaseAddressOverride(m_backend->BaseAddress());
        m_ab = std::make_shared<QVServer::Server::ClientABTestSystem>();
        m_ab->Initialise({});
        m_server = std::make_shared<QVServer::Server::Server>();
        m_server->Initialise(nullptr);
        m_playerHandler = std::make_shared<QVServer::Server::PlayerHandler>();
        m_playerHandler->Initialise(m_server, {}, m_ab);
        QVCore::Zazoruze::InitialiseServerZazoruze(m_server, m_ab, m_playerHandler);
        ASSERT_TRUE(StepUntil([this] { return !m_server->GetAuthDetails().authPlayerId.empty(); }));
    }
    GorsedaleBackend::LoopbackBackend& Backend() { return *m_backend; }
    // Steps frames until `done` holds, letting the network answer; false when `wallSeconds` pass.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Installs the settings document, then makes and initialises the manager (with the blocker
    // template named by the scene interface).
    QVAds::Ads::AdsManager* CreateManager()
    {
        if (!m_settings)
        {
            m_settings = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
            m_settings->Initialise(&m_settingsSource);
            QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
        }
        Platform::SceneObject* object = Platform::SceneObject::Create(QVAds::Ads::AdsManager::OBJECT_NAME);
        auto* manager = object->AddComponent<QVAds::Ads::AdsManager>();
        manager->Initialise(Platform::Ref<Platform::Component>(m_adsInterface));
        m_manager = manager;
        QVCore::Zazoruze::InitialiseAdsZazoruze(m_manager);
        // As start-up links it: the input gate refuses fingers while an advert shows.
        const Platform::Ref<QVCore::Input::QVInputController> gate = m_inputGate;
        manager->AddAdEventListener(
            [gate] {
                if (auto* controller = gate.Get())
                {
                    controller->HandleAdStartedShow();
                }
            },
            [gate](const std::string& location) {
                if (auto* controller = gate.Get())
                {
                    controller->HandleAdShown(location);
                }
            },
            [gate] {
                if (auto* controller = gate.Get())
                {
                    controller->HandleAdFailedShow();
                }
            });
        // And the audio manager silences the mix while one shows.
        const std::weak_ptr<QVAudio::AudioManager> audio = m_audio;
        manager->AddAdEventListener(
            [audio] {
                if (const auto live = audio.lock())
                {
                    live->HandleAdStartedShow();
                }
            },
            [audio](const std::string& location) {
                if (const auto live = audio.lock())
                {
                    live->HandleAdShown(location);
                }
            },
            [audio] {
                if (const auto live = audio.lock())
                {
                    live->HandleAdFailedShow();
                }
            });
        return manager;
    }

    // Turns the blocker on in both the manager's and the blocker's settings (milliseconds).
    void EnableBlocker(std::int64_t durationMs, std::int64_t retryIntervalMs, std::int64_t overtimeMs)
    {
        auto blocker = std::make_shared<QVGameSettings::GameSettings::RewardAdBlockerSettings>();
        blocker->enabled = true;
        blocker->duration = durationMs;
        blocker->retryInterval = retryIntervalMs;
        blocker->overtimeToKill = overtimeMs;
        Settings()->adSettings->rewardAdBlockerSettings = blocker;
        m_remote->timing = QVCore::UI::RewardAdBlockerTiming{true, durationMs, retryIntervalMs, overtimeMs};
    }

private:
    struct SettingsSource final : QVGameSettings::GameSettings::GameSettingsManager::IDelegate
    {
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GetGameSettings() override { return document; }
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> document;
    };
    struct RemoteStub final : QVCore::UI::RemoteUISettings
    {
        std::optional<QVCore::UI::ForceConnectionRule> GetForceConnectionSettings() const override { return {}; }
        std::optional<QVCore::UI::IDFAPromptSettings> GetIDFASettings() const override { return {}; }
        std::optional<QVCore::UI::RewardAdBlockerTiming> GetRewardAdBlockerSettings() const override { return timing; }
        std::optional<QVCore::UI::PublishingLinks> GetLinks() const override { return {}; }
        std::optional<std::string> GetPrivacyPolicyLink() const override { return {}; }
        std::optional<QVCore::UI::RewardAdBlockerTiming> timing;
    };

    static void AddGameBucket(QVCore::SaveData::SaveDataManager::BucketList& buckets)
    {
        buckets.push_back(std::make_unique<SaveDataTest::TestBucket>(
            GAME_BUCKET, std::vector<std::string>{QVAds::Ads::VideoEarningsButtons::DOUBLE_BUTTON_IGNORE_COUNT,
                                                  "simple_bank_money", "while_away_time_stamp"}));
    }

    void Start()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.maximumDeltaSeconds = 100.0;
        config.epochMillisecondsClock = [clock = m_epochMs] { return *clock; };
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        App().Service<Platform::SdkConfiguration>().LoadText(SdkConfigText());
        QVCore::UI::FrameworkTemplates::Register();

        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* interfaces = Platform::SceneObject::Create("Interfaces");
        auto* ui = interfaces->AddComponent<QVCore::Interface::CoreUIInterface>();
        ui->SetCanvas(canvas);
        ui->SetInfoPopUp(QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
        auto* ads = interfaces->AddComponent<QVAds::Interface::AdsInterface>();
        ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
        m_adsInterface = ads;
        auto* input = interfaces->AddComponent<QVCore::Interface::CoreInputInterface>();
        m_mixer = std::make_unique<AudioTest::GameMixer>();
        auto* audioInterface = AudioTest::AddAudioInterface(*interfaces, *m_mixer);
        Platform::SceneObject* gate = Platform::SceneObject::Create(QVCore::Input::QVInputController::OBJECT_NAME);
        auto* controller = gate->AddComponent<QVCore::Input::QVInputController>();
        controller->Initialise(input);
        m_inputGate = controller;

        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(&m_bucketDelegate);
        m_useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
        m_useStats->Initialise(m_saveData.get());
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        m_network = std::make_shared<QVCore::Utils::NetworkSettingsManager>();
        m_network->Initialise(ui);
        m_network->SetSettings(std::make_shared<QVCore::Utils::NetworkSettings>());
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, m_useStats, {}, nullptr, m_coreUI, m_network, nullptr, m_inputGate, nullptr});
        m_text = std::make_shared<QVLocalisation::Localisation::TextManager>();
        m_text->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(m_text);
        m_audio = std::make_shared<QVAudio::AudioManager>();
        m_audio->Initialise(audioInterface);
        QVCore::Zazoruze::InitialiseAudioZazoruze(m_audio);
        m_analytics = std::make_unique<GameplayTest::AnalyticsRecorder>();
        m_remote = std::make_shared<RemoteStub>();
        QVCore::UI::RemoteUISettings::Install(m_remote);
        m_settingsSource.document = DefaultSettings();
        m_driver = std::make_unique<Platform::UiDriver>(App(), FRAME_SECONDS);
        SetOnline(true);
    }

    void Stop()
    {
        m_driver.reset();
        m_analytics.reset();
        m_playerHandler.reset();
        m_server.reset();
        m_ab.reset();
        m_app.reset();
        m_audio.reset();
        m_mixer.reset();
        m_settings.reset();
        m_text.reset();
        m_network.reset();
        m_coreUI.reset();
        m_useStats.reset();
        m_saveData.reset();
    }

    TestSupport::TempDirectory m_root{"qv-ads-test"};
    std::shared_ptr<std::int64_t> m_epochMs = std::make_shared<std::int64_t>(START_EPOCH_MS);
    double m_clockRemainderMs = 0.0;
    SaveDataTest::TestDelegate m_bucketDelegate{&AdsRig::AddGameBucket};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<GorsedaleBackend::LoopbackBackend> m_backend;
    std::shared_ptr<QVServer::Server::ClientABTestSystem> m_ab;
    std::shared_ptr<QVServer::Server::Server> m_server;
    std::shared_ptr<QVServer::Server::PlayerHandler> m_playerHandler;
    std::unique_ptr<Platform::UiDriver> m_driver;
    std::unique_ptr<GameplayTest::AnalyticsRecorder> m_analytics;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::Stats::UseStatsManager> m_useStats;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::shared_ptr<QVCore::Utils::NetworkSettingsManager> m_network;
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_text;
    std::unique_ptr<AudioTest::GameMixer> m_mixer;
    std::shared_ptr<QVAudio::AudioManager> m_audio;
    std::shared_ptr<RemoteStub> m_remote;
    SettingsSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
    Platform::Ref<QVAds::Interface::AdsInterface> m_adsInterface;
    Platform::Ref<QVCore::Input::QVInputController> m_inputGate;
    Platform::Ref<QVAds::Ads::AdsManager> m_manager;
};

}
