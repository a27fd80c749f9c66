#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioManager.h"
#include "core/Input/QVInputController.h"
#include "core/Localisation/TextManager.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/TestBuckets.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/ui/UiDriver.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "support/WallClockWait.h"
#include "tests/backend/Integration/LoopbackClient.h"
#include "tests/core/Audio/AudioRig.h"
#include "tests/core/UI/PopUpTestRig.h"
#include "tests/records/GameSettings/DocumentSource.h"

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

// The app as start-up leaves it for the advert layer: the framework UI of `PopUpTest::PopUpRig`
// (a 1080 x 1920 screen, the framework canvas and pop-up templates, save data and use statistics,
// the input gate, the network rule) with the game's ignore-count, bank and time-away keys in the
// save data, and on top the advert scene interface, the audio manager over the game's mixer, texts,
// analytics that only record, a settings document the test owns, the SDK configuration with
// placeholder keys, and an epoch clock the test moves. The advert manager itself is made by
// `CreateManager`, after the test has shaped the settings and the stand-in. The data directory
// outlives each application, so `Restart` is the same device started again.
class AdsRig
{
public:
    static constexpr double FRAME_SECONDS = PopUpTest::PopUpRig::FRAME_SECONDS;
    static constexpr std::int64_t START_EPOCH_MS = 1'800'000'000'000;
    static constexpr const char* GAME_BUCKET = "BUCKET_GAMEPLAYSUBMODULE";

    AdsRig() : m_popUps(RigOptions()) {}
    ~AdsRig() { StopRun(); }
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
        m_popUps.SaveData()->Save();
        StopRun();
        m_popUps.Restart();
    }

    Platform::Application& App() { return m_popUps.App(); }
    TestSupport::TestApp& Test() { return m_popUps.Fixture(); }
    Platform::UiDriver& Driver() { return m_popUps.Driver(); }
    Platform::AdMediationSdk& Sdk() { return App().Service<Platform::AdMediationSdk>(); }
    GameplayTest::AnalyticsRecorder& Analytics() { return *m_analytics; }
    QVAds::Ads::AdsManager* Manager() { return m_manager.Get(); }
    QVAds::Interface::AdsInterface* Interface() { return m_adsInterface.Get(); }
    QVCore::Input::QVInputController* InputGate() { return m_popUps.InputController(); }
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
    void SetOnline(bool online) { m_popUps.SetOnline(online); }

    // Starts the loopback back-end and the client against it, as start-up would, and steps until
    // the player exists there. For this application only: `Restart` leaves the client out.
    void ConnectBackend()
    {
        m_backend = std::make_unique<BackendTest::LoopbackServer>(
            GorsedaleBackend::LoopbackBackendOptions{.databaseFile = m_root.Path() / "backend.db"});
        ASSERT_TRUE(m_backend->Started());
        m_client.Start({});
        ASSERT_TRUE(StepUntil([this] { return m_client.HasPlayer(); }));
    }
    GorsedaleBackend::LoopbackBackend& Backend() { return m_backend->Backend(); }
    // Steps frames until `done` holds, letting the network answer; false when `wallSeconds` pass.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10.0)
    {
        return TestSupport::StepUntilWithin([this] { Step(); }, done, wallSeconds);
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
        const Platform::Ref<QVCore::Input::QVInputController> gate(InputGate());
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
        m_popUps.Remote().rewardAdBlocker =
            QVCore::UI::RewardAdBlockerTiming{true, durationMs, retryIntervalMs, overtimeMs};
    }

private:
    static void AddGameBucket(QVCore::SaveData::SaveDataManager::BucketList& buckets)
    {
        buckets.push_back(std::make_unique<SaveDataTest::TestBucket>(
            GAME_BUCKET, std::vector<std::string>{QVAds::Ads::VideoEarningsButtons::DOUBLE_BUTTON_IGNORE_COUNT,
                                                  "simple_bank_money", "while_away_time_stamp"}));
    }

    PopUpTest::PopUpRig::Options RigOptions()
    {
        PopUpTest::PopUpRig::Options options;
        options.configure = [clock = m_epochMs](Platform::ApplicationConfig& config) {
            config.maximumDeltaSeconds = 100.0;
            config.epochMillisecondsClock = [clock] { return *clock; };
        };
        options.saveDataBuckets = &m_bucketDelegate;
        options.addServices = [this](PopUpTest::PopUpRig& rig) { AddAdvertServices(rig); };
        return options;
    }

    // Runs at every start of the application, after the framework UI's services.
    void AddAdvertServices(PopUpTest::PopUpRig& rig)
    {
        rig.App().Service<Platform::SdkConfiguration>().LoadText(SdkConfigText());
        auto* ads = rig.Interfaces().AddComponent<QVAds::Interface::AdsInterface>();
        ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
        m_adsInterface = ads;
        m_mixer = std::make_unique<AudioTest::GameMixer>();
        auto* audioInterface = AudioTest::AddAudioInterface(rig.Interfaces(), *m_mixer);
        m_text = std::make_shared<QVLocalisation::Localisation::TextManager>();
        m_text->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(m_text);
        m_audio = std::make_shared<QVAudio::AudioManager>();
        m_audio->Initialise(audioInterface);
        QVCore::Zazoruze::InitialiseAudioZazoruze(m_audio);
        m_analytics = std::make_unique<GameplayTest::AnalyticsRecorder>();
        m_settingsSource.document = DefaultSettings();
        rig.SetOnline(true);
    }

    // Ends what this rig added to the run, the parts that talk to the hub and the network before
    // the application goes.
    void StopRun()
    {
        m_analytics.reset();
        m_client.Stop();
        m_audio.reset();
        m_settings.reset();
        m_text.reset();
    }

    TestSupport::TempDirectory m_root{"qv-ads-test"};
    std::shared_ptr<std::int64_t> m_epochMs = std::make_shared<std::int64_t>(START_EPOCH_MS);
    double m_clockRemainderMs = 0.0;
    SaveDataTest::TestDelegate m_bucketDelegate{&AdsRig::AddGameBucket};
    // Declared before the framework rig, so that the back-end stops after the application.
    std::unique_ptr<BackendTest::LoopbackServer> m_backend;
    BackendTest::LoopbackClient m_client;
    std::unique_ptr<GameplayTest::AnalyticsRecorder> m_analytics;
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_text;
    std::unique_ptr<AudioTest::GameMixer> m_mixer;
    std::shared_ptr<QVAudio::AudioManager> m_audio;
    SettingsTest::DocumentSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
    Platform::Ref<QVAds::Interface::AdsInterface> m_adsInterface;
    Platform::Ref<QVAds::Ads::AdsManager> m_manager;
    PopUpTest::PopUpRig m_popUps;
};

}
