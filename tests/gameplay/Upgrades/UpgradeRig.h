#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Interface/CoreUIInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/TestBuckets.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Zazoruze.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"
#include "gameplay/UI/GameplayTemplates.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace GameplayTest
{

// The app as start-up leaves it for the upgrades, cosmetics and reward pop-ups: a 1080 x 1920
// screen, the framework canvas, the gameplay templates and a game bucket declaring every key these
// modules save, with an epoch clock the test sets by hand. The data directory outlives each
// application, so `Restart` is the same device started again (the clock keeps its time).
class UpgradeRig
{
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr std::int64_t START_EPOCH_SECONDS = 1'800'000'000;

    UpgradeRig() { Start(); }
    ~UpgradeRig() { Stop(); }
    UpgradeRig(const UpgradeRig&) = delete;
    UpgradeRig& operator=(const UpgradeRig&) = delete;

    void Restart()
    {
        m_saveData->Save();
        Stop();
        Start();
    }

    Platform::Application& App() { return m_app->App(); }
    Platform::UiDriver& Driver() { return *m_driver; }
    void Step(int frames = 1, double deltaSeconds = FRAME_SECONDS) { App().StepFrames(frames, deltaSeconds); }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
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

private:
    struct SettingsSource final : QVGameSettings::GameSettings::GameSettingsManager::IDelegate
    {
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GetGameSettings() override { return document; }
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> document;
    };

    void Start()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.maximumDeltaSeconds = 10.0;
        config.epochMillisecondsClock = [clock = m_epochMs] { return *clock; };
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        QVCore::UI::FrameworkTemplates::Register();
        QVGameplay::GameplayTemplates::Register();

        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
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
        m_app.reset();
        m_settings.reset();
        m_coreUI.reset();
        m_saveData.reset();
    }

    static void AddGameplayBucket(QVCore::SaveData::SaveDataManager::BucketList& buckets)
    {
        using Keys = QVGameplay::GameplaySaveKeys;
        buckets.push_back(std::make_unique<SaveDataTest::TestBucket>(
            std::string(Keys::BUCKET_KEY),
            std::vector<std::string>{std::string(Keys::SIMPLE_BANK_MONEY), std::string(Keys::PROGRESS_MANAGER_LEVEL),
                                     std::string(Keys::PROGRESS_MANAGER_STAGE), "upgrade_manager_upgrade",
                                     "upgrade_decay", "while_away_time_stamp", "upgrade_afford_cost",
                                     "upgrade_unafford_cost", "upgrade_purchased", "unlocked_items", "skipped_items",
                                     "seen_cosmetics", "current_cosmetic", "cosmetic_unlock_index",
                                     "progress_reward_current_progress"}));
    }

    TestSupport::TempDirectory m_root{"qv-upgrades-test"};
    std::shared_ptr<std::int64_t> m_epochMs = std::make_shared<std::int64_t>(START_EPOCH_SECONDS * 1000);
    SaveDataTest::TestDelegate m_bucketDelegate{&UpgradeRig::AddGameplayBucket};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<Platform::UiDriver> m_driver;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    SettingsSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
};

}
