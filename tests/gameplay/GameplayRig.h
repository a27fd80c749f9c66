#pragma once

#include <functional>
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
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace GameplayTest
{

// One run of the app as start-up leaves it for the gameplay library: a 1080 x 1920 screen, the
// framework canvas behind `Zazoruze.Core`, the gameplay templates, and save data whose game bucket
// "BUCKET_GAMEPLAYSUBMODULE" declares the library's keys. Frames are stepped by hand with a fixed
// delta; a frame may be as long as a test wants (no cap below 10 s). The data directory outlives
// each application, so `Restart` is the same device started again.
class GameplayRig
{
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    GameplayRig() { Start(); }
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
    Platform::SceneObject& Canvas() { return *m_canvas.Get(); }

private:
    void Start()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.maximumDeltaSeconds = 10.0;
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
        m_app.reset();
        m_coreUI.reset();
        m_saveData.reset();
    }

    static void AddGameplayBucket(QVCore::SaveData::SaveDataManager::BucketList& buckets)
    {
        using Keys = QVGameplay::GameplaySaveKeys;
        buckets.push_back(std::make_unique<SaveDataTest::TestBucket>(
            std::string(Keys::BUCKET_KEY),
            std::vector<std::string>{std::string(Keys::SIMPLE_BANK_MONEY), std::string(Keys::PROGRESS_MANAGER_LEVEL),
                                     std::string(Keys::PROGRESS_MANAGER_STAGE)}));
    }

    TestSupport::TempDirectory m_root{"qv-gameplay-test"};
    SaveDataTest::TestDelegate m_bucketDelegate{&GameplayRig::AddGameplayBucket};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<Platform::UiDriver> m_driver;
    Platform::Ref<Platform::SceneObject> m_canvas;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
};

}
