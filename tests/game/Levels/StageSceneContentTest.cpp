#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include <glm/geometric.hpp>

#include "StageSceneRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/TerrainBuilder.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/TerrainSegment.h"

using namespace StageSceneTest;

namespace
{

constexpr float MAX_CORRIDOR_GRADE = 0.2f;
// Along the path the grade is measured over this run, metres: the truck's wheelbase, about.
constexpr float GRADE_RUN = 3.0f;

glm::vec3 Flat(glm::vec3 v)
{
    return glm::normalize(glm::vec3(v.x, 0.0f, v.z));
}

// Every tile of the stage: its land and, on a grid stage, the scenery beside it.
std::vector<Platform::Terrain*> AllTiles(const BuiltStage& built)
{
    std::vector<Platform::Terrain*> tiles;
    for (const Platform::TerrainGroup* group :
         built.stage->Owner().GetComponentsInChildren<Platform::TerrainGroup>(true))
    {
        const std::vector<Platform::Terrain*> more = group->Tiles();
        tiles.insert(tiles.end(), more.begin(), more.end());
    }
    return tiles;
}
}

class StageSceneContentTest : public StageSceneFixture
{
};

TEST_F(StageSceneContentTest, EveryAuthoredSceneIsRegisteredAndBuildsItsStage)
{
    std::vector<std::string> expected = AllStageNames();
    for (int level = 1; level <= LEVEL_COUNT; ++level)
    {
        expected.push_back("Level" + std::to_string(level) + "Lighting");
    }
    EXPECT_EQ(m_registered, expected);

    const int32_t terrainLayer = Platform::TerrainBuilder::TerrainLayer();
    for (const std::string& name : AllStageNames())
    {
        SCOPED_TRACE(name);
        const BuiltStage built = Load(name);
        ASSERT_NE(built.stage, nullptr);
        EXPECT_EQ(built.stage->Owner().Name(), name);
        ASSERT_NE(built.stage->Spline(), nullptr);
        const float length = built.stage->Spline()->Length();
        if (name == StageName(1, 1))
        {
            EXPECT_GE(length, 300.0f);
            EXPECT_LE(length, 400.0f);
        }
        EXPECT_GE(length, 300.0f);
        EXPECT_LE(length, 800.0f);
        EXPECT_GT(built.stage->MudDepth(), 0.0f);
        EXPECT_TRUE(built.terrain->IsExactGrid());

        // The tiles hold the land as designed: a height bound too tight would flatten hilltops or
        // valley floors, which shows here as a sample off the design.
        const StageSceneDef def = LoadDef(name);
        const StageSceneTerrain land(def);
        const std::vector<Platform::Terrain*> tiles = AllTiles(built);
        ASSERT_FALSE(tiles.empty());
        for (const Platform::Terrain* tile : tiles)
        {
            EXPECT_EQ(tile->Owner().Layer(), terrainLayer);
            const Platform::TerrainData& data = *tile->Data();
            const glm::vec3 spacing = data.HeightmapScale();
            for (int32_t z = 0; z < data.HeightmapResolution(); z += 5)
            {
                for (int32_t x = 0; x < data.HeightmapResolution(); x += 5)
                {
                    const glm::vec3 world = tile->Position() + glm::vec3(spacing.x * x, 0.0f, spacing.z * z);
                    ASSERT_NEAR(tile->Position().y + data.GetHeight(x, z), land.Height(world.x, world.z), 2e-3f)
                        << world.x << "," << world.z;
                }
            }
        }
        // Wherever the truck can get to, the ground is solid; scenery beyond has no collider.
        const Platform::SplineComponent& path = *built.stage->Spline();
        const float reach = land.DrivableReach() - 0.5f;
        std::size_t solid = 0;
        for (float distance = 1.0f; distance < path.Length(); distance += 10.0f)
        {
            const glm::vec3 point = path.WorldPointAtDistance(distance);
            for (float offset : {-reach, 0.0f, reach})
            {
                const Platform::Terrain* under = built.terrain->TileAt(point + glm::vec3(offset, 0.0f, 0.0f));
                ASSERT_NE(under, nullptr) << distance << " offset " << offset;
                EXPECT_TRUE(under->IsColliderEnabled()) << distance << " offset " << offset;
            }
        }
        for (const Platform::Terrain* tile : tiles)
        {
            solid += tile->Collider() != nullptr ? 1 : 0;
        }
        EXPECT_LT(solid, tiles.size());
    }
    for (int level = 1; level <= LEVEL_COUNT; ++level)
    {
        const std::string name = "Level" + std::to_string(level) + "Lighting";
        ASSERT_TRUE(Platform::SceneManager::LoadScene(name, Platform::LoadSceneMode::Additive));
        EXPECT_EQ(Platform::SceneManager::GetSceneByName(name).RootCount(), 1u);
    }
}

// Walks each stage's path and measures the built ground's grade in the direction of travel at the
// centre line and at both edges of the corridor.
TEST_F(StageSceneContentTest, CorridorGradeStaysWithinTwentyPercentAndTheGroundFollowsThePath)
{
    for (const std::string& name : AllStageNames())
    {
        SCOPED_TRACE(name);
        const BuiltStage built = Load(name);
        ASSERT_NE(built.stage, nullptr);
        const Platform::SplineComponent& path = *built.stage->Spline();
        const float halfWidth = LoadDef(name).corridorHalfWidth - 0.5f;
        float steepest = 0.0f;
        // From a metre in: the corridor's edge beside the very start lies on the neighbour's land.
        for (float distance = 1.0f; distance + GRADE_RUN < path.Length(); distance += 1.0f)
        {
            const glm::vec3 here = path.WorldPointAtDistance(distance);
            const glm::vec3 ahead = path.WorldPointAtDistance(distance + GRADE_RUN);
            const glm::vec3 forward = Flat(ahead - here);
            const glm::vec3 side{forward.z, 0.0f, -forward.x};
            const std::optional<float> centre = built.GroundHeight(here.x, here.z);
            ASSERT_TRUE(centre.has_value()) << distance;
            ASSERT_NEAR(*centre, here.y, 0.05f) << "ground leaves the path at " << distance;
            for (float offset : {-halfWidth, 0.0f, halfWidth})
            {
                const glm::vec3 from = here + side * offset;
                const glm::vec3 to = from + forward * GRADE_RUN;
                const std::optional<float> a = built.GroundHeight(from.x, from.z);
                const std::optional<float> b = built.GroundHeight(to.x, to.z);
                ASSERT_TRUE(a.has_value() && b.has_value()) << distance << " offset " << offset;
                steepest = std::max(steepest, std::abs(*b - *a) / GRADE_RUN);
            }
        }
        EXPECT_LE(steepest, MAX_CORRIDOR_GRADE);
    }
}

// Each stage begins where the one before it ends, heading the same way, and the two lands meet along
// their common edge without a step; the last stage of one level leads into the next level too.
TEST_F(StageSceneContentTest, ConsecutiveStagesJoinWithTheSamePointHeadingAndGround)
{
    const std::vector<std::string> names = AllStageNames();
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
    {
        SCOPED_TRACE(names[i] + " -> " + names[i + 1]);
        const BuiltStage before = Load(names[i]);
        const BuiltStage after = Load(names[i + 1]);
        ASSERT_NE(before.stage, nullptr);
        ASSERT_NE(after.stage, nullptr);
        const Platform::SplineComponent& from = *before.stage->Spline();
        const Platform::SplineComponent& to = *after.stage->Spline();
        const glm::vec3 end = from.WorldPointAt(1.0f);
        const glm::vec3 start = to.WorldPointAt(0.0f);
        EXPECT_LT(glm::distance(end, start), 1e-3f);
        EXPECT_GT(glm::dot(from.WorldTangentAt(1.0f), to.WorldTangentAt(0.0f)), 0.9999f);

        // Inside a level the lands share the edge at the join: compare them just either side of it
        // wherever both have land.
        const bool sameLevel = names[i].substr(0, 6) == names[i + 1].substr(0, 6);
        if (!sameLevel)
        {
            Platform::SceneManager::UnloadSceneAsync(before.scene);
            m_app.Step();
            continue;
        }
        // Each side's edge tile is found a little inside its own land and read on the join line
        // itself (a tile answers beyond its edge with the edge's height).
        auto edgeHeight = [&end](const BuiltStage& built, float x, float inside) -> std::optional<float> {
            const Platform::Terrain* tile = built.terrain->TileAt({x, 0.0f, end.z + inside});
            if (tile == nullptr)
            {
                return std::nullopt;
            }
            return tile->Position().y + tile->SampleHeight({x, 0.0f, end.z});
        };
        int compared = 0;
        for (float x = end.x - 120.0f; x <= end.x + 120.0f; x += 0.75f)
        {
            const std::optional<float> below = edgeHeight(before, x, -0.5f);
            const std::optional<float> above = edgeHeight(after, x, 0.5f);
            if (below && above)
            {
                ASSERT_NEAR(*below, *above, 2e-3f) << "x " << x;
                ++compared;
            }
        }
        EXPECT_GT(compared, 100);
        Platform::SceneManager::UnloadSceneAsync(before.scene);
        m_app.Step();
    }
}

// A crate let go a little above the path settles on the stage's ground, not through it.
TEST_F(StageSceneContentTest, BoxDroppedOnThePathRestsOnTheTerrain)
{
    struct Drop
    {
        int level;
        int stage;
        float relative;
    };
    for (const Drop drop : {Drop{1, 1, 0.1f}, Drop{2, 3, 0.5f}, Drop{3, 5, 0.85f}})
    {
        const std::string name = StageName(drop.level, drop.stage);
        SCOPED_TRACE(name);
        const BuiltStage built = Load(name);
        ASSERT_NE(built.stage, nullptr);
        const glm::vec3 point = built.stage->Spline()->WorldPointAt(drop.relative);
        Platform::SceneObject* box = Platform::SceneObject::Create("Crate");
        box->GetTransform().SetPosition(point + glm::vec3(0.0f, 2.0f, 0.0f));
        auto* body = box->AddComponent<Platform::RigidBody>();
        body->SetMass(40.0f);
        box->AddComponent<Platform::BoxCollider>()->SetSize(glm::vec3(1.0f));
        m_app.Step(200);
        const glm::vec3 rest = body->Position();
        const std::optional<float> ground = built.GroundHeight(rest.x, rest.z);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(rest.y, *ground + 0.5f, 0.06f);
        // It stays where it was let go: the corridor is not so steep that it slides away.
        EXPECT_LT(glm::length(glm::vec3(rest.x - point.x, 0.0f, rest.z - point.z)), 1.0f);
        EXPECT_LT(glm::length(body->Velocity()), 0.05f);
        Platform::Destroy(box);
        Platform::SceneManager::UnloadSceneAsync(built.scene);
        m_app.Step();
    }
}

// The near end of a stage is solid as soon as it is built; the rest follows over the next frames,
// far quicker than a truck could drive there, and a tile destroyed meanwhile is passed over.
TEST_F(StageSceneContentTest, FarGroundBecomesSolidWithinAFewFramesOfTheLoad)
{
    const BuiltStage built = Load(StageName(3, 5), false);
    ASSERT_NE(built.stage, nullptr);
    auto* colliders = built.stage->GetComponent<StageSceneColliders>();
    ASSERT_NE(colliders, nullptr);
    ASSERT_GT(colliders->PendingCount(), StageSceneColliders::TILES_PER_FRAME);
    const Platform::SplineComponent& path = *built.stage->Spline();
    auto solidAt = [&](float distance) {
        const Platform::Terrain* tile = built.terrain->TileAt(path.WorldPointAtDistance(distance));
        return tile != nullptr && tile->IsColliderEnabled();
    };
    for (float distance = 0.0f; distance < StageSceneBuilder::SOLID_AT_ONCE_DISTANCE; distance += 5.0f)
    {
        EXPECT_TRUE(solidAt(distance)) << distance;
    }
    EXPECT_FALSE(solidAt(path.Length() - 1.0f));

    // Destroy the waiting tile farthest from the path: the queue passes over it.
    Platform::Terrain* farthest = nullptr;
    float farthestGap = 0.0f;
    for (Platform::Terrain* tile : built.terrain->Tiles())
    {
        const glm::vec3 centre = tile->Position() + tile->Data()->Size() * glm::vec3(0.5f, 0.0f, 0.5f);
        const glm::vec3 nearest = path.WorldPointAtDistance(path.NearestDistanceToWorldPoint(centre));
        const float gap = glm::length(glm::vec2(centre.x - nearest.x, centre.z - nearest.z));
        if (tile->Collider() == nullptr && gap > farthestGap)
        {
            farthest = tile;
            farthestGap = gap;
        }
    }
    ASSERT_NE(farthest, nullptr);
    Platform::DestroyNow(&farthest->Owner());
    const std::size_t pending = colliders->PendingCount();
    m_app.Step();
    EXPECT_EQ(colliders->PendingCount(), pending - StageSceneColliders::TILES_PER_FRAME);
    int frames = 1;
    for (; colliders->PendingCount() > 0 && frames < 100; ++frames)
    {
        m_app.Step();
    }
    EXPECT_EQ(colliders->PendingCount(), 0u);
    EXPECT_FALSE(colliders->IsEnabled());
    // At 30 m/s a truck covers the solid start in over three seconds; the rest is done in under one.
    EXPECT_LT(frames, 50);
    for (float distance = 0.0f; distance < path.Length(); distance += 5.0f)
    {
        EXPECT_TRUE(solidAt(distance)) << distance;
    }
}

// The deformation theme's stages: one column of equal tiles on an exact grid whose distances along
// the path number them 0, 1, 2, ... in order, as the streamed surfaces need; and the end tile two
// stages lay on the same cell holds the same land in both, so their surfaces coincide.
TEST_F(StageSceneContentTest, GridStagesLayOneColumnOfEqualTilesNumberedAlongThePath)
{
    constexpr int GRID_LEVEL = 2;
    const Platform::Terrain* previousLast = nullptr;
    for (int stage = 1; stage <= STAGES_PER_LEVEL; ++stage)
    {
        const std::string name = StageName(GRID_LEVEL, stage);
        SCOPED_TRACE(name);
        const StageSceneDef def = LoadDef(name);
        ASSERT_TRUE(def.IsGrid());
        const BuiltStage built = Load(name);
        ASSERT_NE(built.stage, nullptr);
        EXPECT_TRUE(built.terrain->IsExactGrid());
        const std::vector<Platform::Terrain*> tiles = built.terrain->Tiles();
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(def.tileRows));
        EXPECT_GE(tiles.size(), 8u);
        EXPECT_LE(tiles.size(), 12u);

        std::vector<int32_t> ids;
        for (Platform::Terrain* tile : tiles)
        {
            const Platform::TerrainData& data = *tile->Data();
            EXPECT_FLOAT_EQ(data.Size().x, def.gridWidth);
            EXPECT_FLOAT_EQ(data.Size().z, def.GridTileLength());
            EXPECT_FLOAT_EQ(tile->Position().x, def.gridMinX);
            // Every node of a surface's render mesh lies on a heightmap sample.
            EXPECT_EQ((data.HeightmapResolution() - 1) % SurfaceManager::MESHDIM_X, 0);
            auto* segment = tile->Owner().AddComponent<TerrainSegment>();
            ids.push_back(segment->SequenceID());
            // Sorted by z, the ids run along the column.
            EXPECT_EQ(segment->SequenceID(),
                      static_cast<int32_t>(
                          std::lround((tile->Position().z - tiles.front()->Position().z) / def.GridTileLength())));
        }
        std::vector<int32_t> expected(tiles.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, expected);

        const auto lowest = std::min_element(tiles.begin(), tiles.end(), [](const auto* a, const auto* b) {
            return a->Position().z < b->Position().z;
        });
        if (previousLast != nullptr)
        {
            const Platform::Terrain& mine = **lowest;
            EXPECT_NEAR(mine.Position().x, previousLast->Position().x, 1e-3f);
            EXPECT_NEAR(mine.Position().z, previousLast->Position().z, 1e-3f);
            const Platform::TerrainData& a = *mine.Data();
            const Platform::TerrainData& b = *previousLast->Data();
            ASSERT_EQ(a.HeightmapResolution(), b.HeightmapResolution());
            for (int32_t z = 0; z < a.HeightmapResolution(); ++z)
            {
                for (int32_t x = 0; x < a.HeightmapResolution(); ++x)
                {
                    ASSERT_NEAR(mine.Position().y + a.GetHeight(x, z), previousLast->Position().y + b.GetHeight(x, z),
                                2e-3f)
                        << x << "," << z;
                }
            }
        }
        const auto highest = std::max_element(tiles.begin(), tiles.end(), [](const auto* a, const auto* b) {
            return a->Position().z < b->Position().z;
        });
        previousLast = *highest;
        // The earlier stage stays loaded until its end tile has been compared.
        if (stage > 2)
        {
            Platform::SceneManager::UnloadSceneAsync(
                Platform::SceneManager::GetSceneByName(StageName(GRID_LEVEL, stage - 2)));
            m_app.Step();
        }
    }
}
