#pragma once

#include "core/SaveData/SaveDataManager.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace SaveDataTest
{

// A fresh application on a temporary data directory per test, and a save-data manager on it.
// Restart() ends the run (without saving) and starts a new application on the same directory,
// as a new process would.
class SaveDataFixture : public ::testing::Test
{
protected:
    SaveDataFixture() { StartApplication(); }

    ~SaveDataFixture() override
    {
        m_manager.reset();
        m_app.reset();
    }

    // The delegate that Initialise and Restart hand to the manager; null adds no game buckets.
    virtual QVCore::SaveData::SaveDataManager::IDelegate* Delegate() { return nullptr; }

    void Initialise()
    {
        m_manager = std::make_unique<QVCore::SaveData::SaveDataManager>();
        m_manager->Initialise(Delegate());
    }

    void Restart()
    {
        m_manager.reset();
        StartApplication();
        Initialise();
    }

    // Flushes and restarts, so that only what reached the file survives.
    void SaveAndRestart()
    {
        m_manager->Save();
        Restart();
    }

    Platform::PreferenceStore& Store() { return m_app->App().Service<Platform::PreferenceStore>(); }
    QVCore::SaveData::SaveDataManager& Manager() { return *m_manager; }

    TestSupport::TempDirectory m_root{"qv-savedata"};
    std::filesystem::path m_dataDir = m_root / "data";
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<QVCore::SaveData::SaveDataManager> m_manager;

private:
    void StartApplication()
    {
        m_app.reset();
        m_app = std::make_unique<TestSupport::TestApp>(
            Platform::ApplicationConfig{.dataDir = m_dataDir, .cacheDir = m_root / "cache"});
    }
};

}
