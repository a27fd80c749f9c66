#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

using namespace Platform;

namespace {

class ResourceFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written out of order, so that the listing's order cannot come from creation order.
        for (const char* path : {"Levels/Level1/Stage0.json", "Levels/Level0/Stage1.json", "Levels/Level0/Stage0.json",
                                 "Levels/Level0/Icon.png", "Levels/Level0/Notes.txt", "Levels/Level10/Stage0.json",
                                 "Levels/Level0/.Stage2.json.swp", "Levels/.hidden/Stage9.json", "Levels/Root.json",
                                 "LevelsExtra/Stage.json", "Config/Tuning.json"}) {
            const std::filesystem::path file = m_assets.Path() / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "{}";
        }
        ApplicationConfig config;
        config.assetsDir = m_assets.Path();
        m_app = std::make_unique<TestSupport::TestApp>(config);
    }

    TestSupport::TempDirectory m_assets;
    std::unique_ptr<TestSupport::TestApp> m_app;
};

TEST_F(ResourceFolderFixture, ListGivesResourcePathsUnderAFolderInPathOrder)
{
    struct Case {
        const char* folder;
        const char* extension;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Levels",
         "",
         {"Levels/Level0/Icon.png", "Levels/Level0/Notes", "Levels/Level0/Stage0", "Levels/Level0/Stage1",
          "Levels/Level1/Stage0", "Levels/Level10/Stage0", "Levels/Root"}},
        {"Levels/",
         ".json",
         {"Levels/Level0/Stage0", "Levels/Level0/Stage1", "Levels/Level1/Stage0", "Levels/Level10/Stage0",
          "Levels/Root"}},
        {"Levels/Level0", ".json", {"Levels/Level0/Stage0", "Levels/Level0/Stage1"}},
        {"Levels/Level0", ".png", {"Levels/Level0/Icon.png"}},
        {"Config", "", {"Config/Tuning"}},
        {"Levels/Missing", "", {}},
        {"Levels/Root.json", "", {}},  // a file is not a folder
        {"../", "", {}},
        {"Levels/../Config", "", {}},
        {"/etc", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::List(c.folder, c.extension), c.expected) << c.folder << " " << c.extension;
    }
    // Every listed path loads as the text it names.
    for (const std::string& path : Resources::List("Levels", ".json")) {
        EXPECT_EQ(Resources::LoadText(path), std::string("{}")) << path;
    }
    EXPECT_EQ(Resources::List("", ".json").size(), 7u);
}

struct Tuning {
    std::string name;
};
struct Other {};

TEST_F(ResourceFolderFixture, LoadAllAssetsGivesTheTypesAssetsUnderAFolderInPathOrder)
{
    int made = 0;
    const auto registerTuning = [&made](const std::string& path) {
        Resources::RegisterAsset<Tuning>(path, [&made, path] {
            ++made;
            return std::make_shared<Tuning>(Tuning{path});
        });
    };
    registerTuning("Config/Zeta");
    registerTuning("Config/Alpha");
    registerTuning("Config/Sub/Beta");
    registerTuning("ConfigOther/Gamma");
    registerTuning("Other/Delta");
    Resources::RegisterAsset<Tuning>("Config/Broken", [] { return std::shared_ptr<Tuning>(); });
    Resources::RegisterAsset<Other>("Config/Aardvark", [] { return std::make_shared<Other>(); });

    const auto names = [](const std::vector<std::shared_ptr<Tuning>>& assets) {
        std::vector<std::string> out;
        for (const auto& asset : assets) {
            out.push_back(asset->name);
        }
        return out;
    };
    const std::vector<std::shared_ptr<Tuning>> first = Resources::LoadAllAssets<Tuning>("Config");
    EXPECT_EQ(names(first), (std::vector<std::string>{"Config/Alpha", "Config/Sub/Beta", "Config/Zeta"}));
    EXPECT_EQ(names(Resources::LoadAllAssets<Tuning>("Config/Sub/")), (std::vector<std::string>{"Config/Sub/Beta"}));
    EXPECT_EQ(Resources::LoadAllAssets<Tuning>("").size(), 5u);
    EXPECT_TRUE(Resources::LoadAllAssets<Tuning>("Missing").empty());
    EXPECT_EQ(Resources::LoadAllAssets<Other>("Config").size(), 1u);
    // Loading all goes through the cache like a single load.
    EXPECT_EQ(Resources::LoadAsset<Tuning>("Config/Alpha"), first.front());
    EXPECT_EQ(made, 5);
}

TEST_F(ResourceFolderFixture, AFactoryMayRegisterFurtherAssetsWhileAllAreLoaded)
{
    Resources::RegisterAsset<Tuning>("Config/A", [] {
        for (int i = 0; i < 64; ++i) {
            Resources::RegisterAsset<Tuning>("Config/Late" + std::to_string(i),
                                             [] { return std::make_shared<Tuning>(Tuning{"late"}); });
        }
        return std::make_shared<Tuning>(Tuning{"a"});
    });
    Resources::RegisterAsset<Tuning>("Config/B", [] { return std::make_shared<Tuning>(Tuning{"b"}); });
    const auto assets = Resources::LoadAllAssets<Tuning>("Config");
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[1]->name, "b");
    EXPECT_EQ(Resources::LoadAllAssets<Tuning>("Config").size(), 66u);
}

}
