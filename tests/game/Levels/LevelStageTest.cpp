#include "StageSceneRig.h"
#include "platform/terrain/TerrainBuilder.h"

using namespace StageSceneTest;

TEST(LevelStageTest, DefaultsAreAPlainStage)
{
    TestSupport::TestApp app;
    auto* stage = Platform::SceneObject::Create("Stage")->AddComponent<LevelStage>();
    EXPECT_FLOAT_EQ(stage->MudDepth(), 0.6f);
    EXPECT_TRUE(stage->OcclusionCullingEnabled());
    EXPECT_EQ(stage->Spline(), nullptr);
}

// The first enabling of a stage switches shadows and probes off on every terrain of the loaded
// scenes, the other stages' and inactive ones included; later enablings leave terrains alone.
TEST_F(StageSceneFixture, FirstEnabledStageSwitchesOffTerrainShadowsAndProbes)
{
    Platform::Terrain* earlier = Platform::TerrainBuilder::CreateTile({.name = "Earlier"});
    Platform::Terrain* hidden = Platform::TerrainBuilder::CreateTile({.name = "Hidden"});
    hidden->Owner().SetActive(false);
    ASSERT_TRUE(earlier->CastShadows());
    ASSERT_TRUE(hidden->UseReflectionProbes());

    const BuiltStage built = Load(StageName(1, 2));
    ASSERT_NE(built.stage, nullptr);
    std::vector<Platform::Terrain*> terrains = Platform::SceneManager::FindAll<Platform::Terrain>(true);
    ASSERT_GT(terrains.size(), 2u);
    for (const Platform::Terrain* terrain : terrains)
    {
        EXPECT_FALSE(terrain->CastShadows()) << terrain->Name();
        EXPECT_FALSE(terrain->UseReflectionProbes()) << terrain->Name();
    }

    earlier->SetCastShadows(true);
    built.stage->SetEnabled(false);
    built.stage->SetEnabled(true);
    EXPECT_TRUE(earlier->CastShadows());
}
