#pragma once

#include "core/SaveData/SaveDataManager.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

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
    SaveDataFixture()
    {
        static std::atomic<int> s_counter{0};
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("qv-savedata-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(m_dataDir);
        StartApplication();
    }

    ~SaveDataFixture() override
    {
        m_manager.reset();
        m_app.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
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

    Platform::PreferenceStore& Store() { return m_app->Service<Platform::PreferenceStore>(); }
    QVCore::SaveData::SaveDataManager& Manager() { return *m_manager; }

    std::filesystem::path m_dataDir;
    std::unique_ptr<Platform::Application> m_app;
    std::unique_ptr<QVCore::SaveData::SaveDataManager> m_manager;

private:
    void StartApplication()
    {
        m_app.reset();
        m_app = std::make_unique<Platform::Application>(Platform::ApplicationConfig{.dataDir = m_dataDir});
    }
};

}
