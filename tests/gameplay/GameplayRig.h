#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Audio/AudioManager.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Haptics/HapticsManager.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/TestBuckets.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Zazoruze.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"
#include "gameplay/UI/GameplayTemplates.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "tests/core/Audio/AudioRig.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace GameplayTest
{

// One run of the app as start-up leaves it for the gameplay library: a 1080 x 1920 screen, the
// framework canvas behind `Zazoruze.Core`, the gameplay templates, and save data whose game bucket
// "BUCKET_GAMEPLAYSUBMODULE" declares the library's keys and any the test adds. Frames are stepped
// by hand with a fixed delta; a frame may be as long as a test wants (no cap below 10 s). The data
// directory outlives each application, so `Restart` is the same device started again. With a hand
// clock the epoch time only moves when the test moves it (and keeps its time across restarts).
class GameplayRig
{
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr std::int64_t START_EPOCH_SECONDS = 1'800'000'000;

    struct Options
    {
        std::vector<std::string> extraKeys;
        bool handClock = false;
    };

    GameplayRig() : GameplayRig(Options{}) {}
    explicit GameplayRig(Options options) : m_options(std::move(options)) { Start(); }
    ~GameplayRig() { Stop(); }
    GameplayRig(const GameplayRig&) = delete;
    GameplayRig& operator=(const GameplayRig&) = delete;

    // Writes the buckets and flushes the store, as the app does when it pauses, then starts again.
    void Restart()
    {
        m_saveData->Save();
        Stop();
        Start();
    }

    Platform::Application& App() { return m_app->App(); }
    TestSupport::TestApp& Fixture() { return *m_app; }
    Platform::UiDriver& Driver() { return *m_driver; }
    void Step(int frames = 1, double deltaSeconds = FRAME_SECONDS) { App().StepFrames(frames, deltaSeconds); }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME_SECONDS + 0.5)); }
    Platform::SceneObject& Canvas() { return *m_canvas.Get(); }

    void AdvanceClockSeconds(std::int64_t seconds) { *m_epochMs += seconds * 1000; }
    std::int64_t NowSeconds() const { return *m_epochMs / 1000; }
    // The app going to the background for `seconds` and coming back.
    void PauseFor(std::int64_t seconds)
    {
        App().SetPaused(true);
        AdvanceClockSeconds(seconds);
        App().SetPaused(false);
    }

    // Puts the document in force as the settings manager's offline default; the document stays
    // shared, so a test may change it afterwards. Once per application.
    void InstallSettings(std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings)
    {
        m_settingsSource.document = std::move(settings);
        m_settings = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
        m_settings->Initialise(&m_settingsSource);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
    }

    // Registers an audio manager over the game's mixer with `sounds` as the scene's shared clips;
    // `SoundsStarted` then counts what began to play.
    Platform::AudioSource& StartAudio(std::shared_ptr<QVAudio::AudioSoundList> sounds)
    {
        m_mixer = std::make_unique<AudioTest::GameMixer>();
        auto* audioInterface = AudioTest::AddAudioInterface(*Platform::SceneObject::Create("AudioInterface"), *m_mixer);
        audioInterface->SetAudioSoundList(std::move(sounds));
        m_audio = std::make_shared<QVAudio::AudioManager>();
        m_audio->Initialise(audioInterface);
        QVCore::Zazoruze::InitialiseAudioZazoruze(m_audio);
        return *m_audio->GetAudioSourceForChannel(QVCore::AudioAccess::CHANNEL_SFX).Get();
    }

    // Registers a haptics manager on a device that supports pulses; `Pulses` counts what reached
    // the device.
    void StartHaptics()
    {
        using QVHaptics::Haptics::HapticsManager;
        auto* haptics =
            Platform::SceneObject::Create(std::string(HapticsManager::OBJECT_NAME))->AddComponent<HapticsManager>();
        haptics->Initialise();
        QVCore::Zazoruze::InitialiseHapticsZazoruze(haptics);
    }

    // The label's texts after each frame of `frameSeconds`, without repeats, starting with the
    // text it shows now.
    std::vector<std::string> WatchLabel(const Platform::TextLabel& label, int frames, double frameSeconds)
    {
        std::vector<std::string> seen{label.GetText()};
        for (int i = 0; i < frames; ++i)
        {
            Step(1, frameSeconds);
            if (label.GetText() != seen.back())
            {
                seen.push_back(label.GetText());
            }
        }
        return seen;
    }

    std::size_t SoundsStarted(const std::string& clipName)
    {
        const Platform::NullAudioDevice* device = App().Service<Platform::AudioService>().NullDevice();
        if (device == nullptr)
        {
            return 0;
        }
        std::size_t started = 0;
        for (const Platform::AudioVoiceReport& report : device->Reports())
        {
            started += report.event == Platform::AudioVoiceEvent::Started && report.clipName == clipName ? 1 : 0;
        }
        return started;
    }
    std::size_t Pulses() { return App().Service<Platform::HapticFeedback>().Pulses().size(); }

private:
    void Start()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.maximumDeltaSeconds = 10.0;
        if (m_options.handClock)
        {
            config.epochMillisecondsClock = [clock = m_epochMs] { return *clock; };
        }
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        QVCore::UI::FrameworkTemplates::Register();
        QVGameplay::GameplayTemplates::Register();

        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        m_canvas = canvas;
        auto* ui = Platform::SceneObject::Create("Interfaces")->AddComponent<QVCore::Interface::CoreUIInterface>();
        ui->SetCanvas(canvas);

        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(&m_bucketDelegate);
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, m_coreUI, nullptr, nullptr, {}, nullptr});
        m_driver = std::make_unique<Platform::UiDriver>(App(), FRAME_SECONDS);
    }

    void Stop()
    {
        m_driver.reset();
        m_audio.reset();
        m_mixer.reset();
        m_settings.reset();
        m_app.reset();
        m_coreUI.reset();
        m_saveData.reset();
    }

    void AddGameplayBucket(QVCore::SaveData::SaveDataManager::BucketList& buckets) const
    {
        using Keys = QVGameplay::GameplaySaveKeys;
        std::vector<std::string> keys{std::string(Keys::SIMPLE_BANK_MONEY), std::string(Keys::PROGRESS_MANAGER_LEVEL),
                                      std::string(Keys::PROGRESS_MANAGER_STAGE)};
        keys.insert(keys.end(), m_options.extraKeys.begin(), m_options.extraKeys.end());
        buckets.push_back(std::make_unique<SaveDataTest::TestBucket>(std::string(Keys::BUCKET_KEY), std::move(keys)));
    }

    Options m_options;
    TestSupport::TempDirectory m_root{"qv-gameplay-test"};
    std::shared_ptr<std::int64_t> m_epochMs = std::make_shared<std::int64_t>(START_EPOCH_SECONDS * 1000);
    SaveDataTest::TestDelegate m_bucketDelegate{
        [this](QVCore::SaveData::SaveDataManager::BucketList& buckets) { AddGameplayBucket(buckets); }};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<Platform::UiDriver> m_driver;
    Platform::Ref<Platform::SceneObject> m_canvas;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::unique_ptr<AudioTest::GameMixer> m_mixer;
    SettingsTest::DocumentSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
    std::shared_ptr<QVAudio::AudioManager> m_audio;
};

}
