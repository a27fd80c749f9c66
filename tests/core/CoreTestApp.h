/*
 * Builds the test application on the repository's assets folder unless the config already names
 * another one, filling in the config before the base constructor receives it.
 */
#pragma once

#include <filesystem>
#include <utility>

#include "support/TestApp.h"

namespace CoreTest
{

// The shared fresh-application fixture, reading the repository's own assets.
class TestApp : public TestSupport::TestApp
{
public:
    explicit TestApp(Platform::ApplicationConfig config = {}) : TestSupport::TestApp(WithAssets(std::move(config))) {}

private:
    static Platform::ApplicationConfig WithAssets(Platform::ApplicationConfig config)
    {
        if (config.assetsDir.empty())
        {
            config.assetsDir = std::filesystem::path(QV_SOURCE_DIR) / "assets";
        }
        return config;
    }
};

}
