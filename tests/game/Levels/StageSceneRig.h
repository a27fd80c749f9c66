#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Levels/LevelStage.h"
#include "game/Levels/StageSceneBuilder.h"
#include "game/Levels/StageSceneColliders.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainGroup.h"
#include "support/TestApp.h"

namespace StageSceneTest
{

inline constexpr int LEVEL_COUNT = 3;
inline constexpr int STAGES_PER_LEVEL = 5;

inline std::string StageName(int level, int stage)
{
    return "Level" + std::to_string(level) + "Stage" + std::to_string(stage);
}

// Every authored stage, level by level.
inline std::vector<std::string> AllStageNames()
{
    std::vector<std::string> names;
    for (int level = 1; level <= LEVEL_COUNT; ++level)
    {
        for (int stage = 1; stage <= STAGES_PER_LEVEL; ++stage)
        {
            names.push_back(StageName(level, stage));
        }
    }
    return names;
}

// The definition as the shipped file gives it.
inline StageSceneDef LoadDef(const std::string& name)
{
    const std::optional<std::string> text =
        Platform::Resources::LoadText(std::string(StageSceneFiles::STAGES_FOLDER) + "/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    std::optional<StageSceneDef> def = StageSceneFiles::ParseStage(name, text.value_or(""));
    EXPECT_TRUE(def.has_value()) << name;
    return def.value_or(StageSceneDef{});
}

// A built stage scene, reached through its objects as the level manager reaches them.
struct BuiltStage
{
    Platform::Scene scene;
    LevelStage* stage = nullptr;
    Platform::TerrainGroup* terrain = nullptr;

    // World height of the built ground under a point; none off the stage's land.
    std::optional<float> GroundHeight(float x, float z) const
    {
        const glm::vec3 point{x, 0.0f, z};
        const Platform::Terrain* tile = terrain != nullptr ? terrain->TileAt(point) : nullptr;
        if (tile == nullptr)
        {
            return std::nullopt;
        }
        return tile->Position().y + tile->SampleHeight(point);
    }
};

// An application with the shipped stage and lighting scenes registered.
class StageSceneFixture : public ::testing::Test
{
protected:
    StageSceneFixture() { m_registered = StageSceneBuilder::RegisterStageScenes(); }

    // Loads a stage scene beside the loaded ones (built at once, between frames), and unless told
    // otherwise steps frames until all its drivable ground is solid.
    BuiltStage Load(const std::string& name, bool settle = true)
    {
        EXPECT_TRUE(Platform::SceneManager::LoadScene(name, Platform::LoadSceneMode::Additive)) << name;
        BuiltStage built;
        built.scene = Platform::SceneManager::GetSceneByName(name);
        for (Platform::SceneObject* root : built.scene.RootObjects())
        {
            if (auto* stage = root->GetComponent<LevelStage>())
            {
                built.stage = stage;
                built.terrain = root->GetComponentInChildren<Platform::TerrainGroup>();
                break;
            }
        }
        EXPECT_NE(built.stage, nullptr) << name;
        EXPECT_NE(built.terrain, nullptr) << name;
        const auto* colliders = built.stage != nullptr ? built.stage->GetComponent<StageSceneColliders>() : nullptr;
        for (int frame = 0;
             settle && colliders != nullptr && colliders->PendingCount() > 0 && frame < MAX_SETTLE_FRAMES; ++frame)
        {
            m_app.Step();
        }
        return built;
    }

    static constexpr int MAX_SETTLE_FRAMES = 500;

    TestSupport::TestApp m_app;
    std::vector<std::string> m_registered;
};

}
