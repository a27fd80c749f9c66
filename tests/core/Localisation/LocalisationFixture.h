#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/Localisation/LocalisationManager.h"
#include "tests/core/CoreTestApp.h"

namespace LocalisationTest
{

// A fresh application whose resource root is a private folder, so each test writes exactly the
// language resources it needs.
class LocalisationFixture : public ::testing::Test
{
protected:
    static Platform::ApplicationConfig Config(const std::filesystem::path& assets)
    {
        Platform::ApplicationConfig config;
        config.assetsDir = assets;
        config.randomSeed = 99;
        return config;
    }

    LocalisationFixture() : m_app(Config(AssetsRoot())) {}
    ~LocalisationFixture() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_assets, error);
    }

    // Writes "Configs/Localisation/Localisation_<id>.json" with the given whole text.
    void WriteResource(const std::string& id, const std::string& text)
    {
        const std::filesystem::path file = AssetsRoot() / "Configs/Localisation" / ("Localisation_" + id + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // A table whose locale is `locale`, at `version`, with the given "text" object.
    void WriteLanguage(const std::string& id, const std::string& locale, int version, const std::string& textObject)
    {
        WriteResource(id, "{\"locale\":\"" + locale + "\",\"version\":" + std::to_string(version) +
                              ",\"text\":" + textObject + "}");
    }

    // A language whose one text "Probe.Id" names the file it came from.
    void WriteProbe(const std::string& id) { WriteLanguage(id, id, 1, "{\"Probe\":{\"Id\":\"" + id + "\"}}"); }

    std::filesystem::path AssetsRoot() const { return m_assets; }

    static std::filesystem::path MakeAssetsRoot()
    {
        static int s_counter = 0;
        std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("qv-localisation-assets-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(s_counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        return root;
    }

    std::filesystem::path m_assets = MakeAssetsRoot();
    CoreTest::TestApp m_app;
    QVLocalisation::Localisation::LocalisationManager m_manager;
};

}
