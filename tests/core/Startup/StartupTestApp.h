#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/CoreTestApp.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDirectory.h"

namespace StartupTest
{

// A private data directory that outlives the applications made on it, so that a second
// application can read what the first one saved. Removed with the object.
class DataDir
{
public:
    std::filesystem::path Data() const { return m_root / "data"; }

    Platform::ApplicationConfig Config() const
    {
        Platform::ApplicationConfig config;
        config.dataDir = Data();
        config.cacheDir = m_root / "cache";
        config.assetsDir = std::filesystem::path(QV_SOURCE_DIR) / "assets";
        return config;
    }

    // The shared fixture on this directory; a test that restarts makes one after another.
    CoreTest::TestApp MakeApp() const { return CoreTest::TestApp(Config()); }

    // The store's file as a fresh application would read it.
    std::string StoredOnDisk(std::string_view key) const
    {
        return Platform::PreferenceStore(Data() / std::string(Platform::PreferenceStore::FILE_NAME)).GetString(key);
    }

private:
    TestSupport::TempDirectory m_root{"qv-startup-test"};
};

}
