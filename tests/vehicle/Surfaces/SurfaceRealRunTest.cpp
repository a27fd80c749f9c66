#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "game/Flow/GameManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainGroup.h"
#include "tests/vehicle/Truck/TruckRunRig.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

// The saved pair of the deformation theme's first stage: its ten tiles are numbered 0 to 9.
constexpr int QUARRY_LEVEL = 1;
constexpr int QUARRY_STAGE = 0;
constexpr std::size_t QUARRY_FIRST_STAGE_TILES = 10;

}

// The deformation theme's first stage in the real frame loop: the surfaces stand in for the tiles,
// stream along with the truck, and carry it from the start to the end of the stage.
TEST(SurfaceRealRunTest, TheTruckDrivesATenTileStageOnItsStreamedSurfaces)
{
    TruckTest::TruckRunRig rig(TruckTest::TruckRunRig::StartAt{QUARRY_LEVEL, QUARRY_STAGE});
    // The first frame whose stage manager is set up shows what the set-up built: surfaces 0 to 2
    // whole, and at most the one frame step since.
    SurfaceManager* surfaces = nullptr;
    ASSERT_TRUE(rig.StepUntil(
        [&] {
            surfaces = LevelManager::SurfaceManager();
            return surfaces != nullptr && surfaces->IsSetUp();
        },
        600));
    ASSERT_TRUE(surfaces->HasSurfaces());
    ASSERT_EQ(surfaces->SurfaceCount(), QUARRY_FIRST_STAGE_TILES);
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < surfaces->SurfaceCount(); ++i)
    {
        ids.push_back(surfaces->SurfaceAt(i)->SequenceID());
    }
    std::vector<int32_t> expected(QUARRY_FIRST_STAGE_TILES);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ids, expected);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(surfaces->SurfaceAt(i)->HasFinishedLoading()) << i;
        ASSERT_NE(surfaces->SurfaceAt(i)->ColliderMesh(), nullptr) << i;
    }
    EXPECT_LE(surfaces->SurfaceAt(3)->NumStepsCompleted(), 1);
    EXPECT_EQ(surfaces->SurfaceAt(4)->NumStepsCompleted(), 0);
    for (const Platform::Terrain* tile : surfaces->TerrainGroup()->Tiles())
    {
        EXPECT_FALSE(tile->DrawHeightmap());
        EXPECT_FALSE(tile->IsColliderEnabled());
    }
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto* collider =
            surfaces->SurfaceAt(i)->m_colliderMeshFilter
                ? surfaces->SurfaceAt(i)->m_colliderMeshFilter->Owner().GetComponent<Platform::MeshCollider>()
                : nullptr;
        ASSERT_NE(collider, nullptr) << i;
        EXPECT_TRUE(collider->IsEnabled()) << i;
    }

    ASSERT_NO_FATAL_FAILURE(rig.PressPlay());
    ASSERT_TRUE(rig.StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
    ASSERT_EQ(LevelManager::SurfaceManager(), surfaces);
    const Platform::SplineComponent& path = *LevelManager::LevelStage()->Spline();
    const float length = path.Length();

    rig.Hold();
    float lowestAbovePath = 1.0e9f;
    float farthest = 0.0f;
    int32_t furthestWindow = 0;
    int frames = 0;
    std::vector<std::string> leftBuilt;
    int64_t built = 0;
    int64_t unloaded = 0;
    const bool completed = rig.StepUntil(
        [&] {
            ++frames;
            if (LevelManager::SurfaceManager() != surfaces)
            {
                return rig.stageComplete > 0;
            }
            const glm::vec3 at = rig.Truck().Owner().GetTransform().Position();
            const float along = path.NearestDistanceToWorldPoint(at);
            farthest = std::max(farthest, along);
            lowestAbovePath = std::min(lowestAbovePath, at.y - path.WorldPointAtDistance(along).y);
            furthestWindow = std::max(furthestWindow, surfaces->WindowPosition());
            built = surfaces->SurfacesBuilt();
            unloaded = surfaces->SurfacesUnloaded();
            // Behind the window a surface is unloaded, to no steps at all.
            for (std::size_t i = 0; i < surfaces->SurfaceCount(); ++i)
            {
                const Surface* surface = surfaces->SurfaceAt(i);
                if (surface->SequenceID() < surfaces->WindowRear() && surface->NumStepsCompleted() != 0)
                {
                    leftBuilt.push_back(std::to_string(surface->SequenceID()) + " at frame " + std::to_string(frames));
                }
            }
            return rig.stageComplete > 0;
        },
        60 * 150);
    EXPECT_TRUE(completed) << "reached " << farthest << " of " << length << " m";
    EXPECT_TRUE(rig.respawns.empty()) << rig.respawns.size() << " respawns";
    // Never under the road: the truck's origin stays within a little of the path's height.
    EXPECT_GT(lowestAbovePath, -1.0f);
    EXPECT_GE(furthestWindow, 8);
    EXPECT_TRUE(leftBuilt.empty()) << leftBuilt.front();
    EXPECT_GT(unloaded, 0);
    // Every tile was built on the way, the first three at set-up.
    EXPECT_GE(built, static_cast<int64_t>(QUARRY_FIRST_STAGE_TILES));
    std::printf("quarry stage: %.1f m in %.1f s, %lld surfaces built, %lld unloaded\n", length, frames / 60.0,
                static_cast<long long>(built), static_cast<long long>(unloaded));
}
