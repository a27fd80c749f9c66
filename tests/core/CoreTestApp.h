#pragma once

#include "platform/engine/Application.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace CoreTest
{

// A fresh application whose data and cache directories live in a private temporary folder that is
// removed again, so tests leave nothing behind in the working directory.
class TestApp
{
public:
    explicit TestApp(Platform::ApplicationConfig config = {})
    {
        static std::atomic<int> s_counter{0};
        m_root = std::filesystem::temp_directory_path() /
                 ("qv-core-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_root);
        config.dataDir = m_root / "data";
        config.cacheDir = m_root / "cache";
        if (config.assetsDir.empty())
        {
            config.assetsDir = std::filesystem::path(QV_SOURCE_DIR) / "assets";
        }
        m_app = std::make_unique<Platform::Application>(std::move(config));
    }

    ~TestApp()
    {
        m_app.reset();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    Platform::Application& App() { return *m_app; }
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::unique_ptr<Platform::Application> m_app;
};

}
