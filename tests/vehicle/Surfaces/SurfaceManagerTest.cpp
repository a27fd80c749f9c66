/*
 * Drives the surface manager over a column of tiles 16 wide and 32 long, and checks which surfaces
 * are built, unloaded or found. SetUp builds the first three surfaces at once; after that each
 * frame advances the loader's cursor by one build step, as far as the window's forward end.
 * SetFocusPosition moves that window, unloads what falls outside it and may restart the loader.
 * Most checks therefore depend on the order of SetUp, focus calls and frames.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainBuilder.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceStage.h"
#include "vehicle/Surfaces/TerrainSegment.h"
#include "vehicle/Surfaces/TerrainUtils.h"

using SurfaceTest::SurfaceStage;

namespace
{

// The step count of a fully built surface; 0 means unloaded or not begun, and values between mean
// a build under way.
constexpr int32_t DONE = Surface::NUM_TERRAIN_LOADING_STAGES;

TEST(SurfaceManagerTest, SetUpBuildsThreeSurfacesAndTurnsTheTilesOff)
{
    SurfaceStage stage(10);
    stage.Manager().SetUp(true);

    // No frame has run yet, so these steps were all done inside SetUp.
    EXPECT_EQ(stage.Steps(), (std::vector<int32_t>{DONE, DONE, DONE, 0, 0, 0, 0, 0, 0, 0}));
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(stage.SurfaceOf(i).SequenceID(), i);
        EXPECT_FALSE(stage.Tile(i).DrawHeightmap());
        EXPECT_FALSE(stage.Tile(i).IsColliderEnabled());
    }
    EXPECT_EQ(stage.Manager().WindowForward(), 5);
    // The cursor stands on the next surface to build, the first one after the three.
    EXPECT_EQ(stage.Manager().CursorIndex(), 3);

    // With the truck on tile 0 the window is [0, 4]: tiles 3 and 4 follow, nine frames each.
    stage.Manager().SetFocusPosition(SurfaceStage::Over(0));
    EXPECT_EQ(stage.Manager().WindowForward(), 4);
    stage.Step(9);
    EXPECT_EQ(stage.Steps()[3], DONE);
    EXPECT_EQ(stage.Steps()[4], 0);
    stage.Step(9);
    // Five more frames change nothing: surface 5 lies past the forward end of 4, so the loader
    // idles.
    stage.Step(5);
    EXPECT_EQ(stage.Steps(), (std::vector<int32_t>{DONE, DONE, DONE, DONE, DONE, 0, 0, 0, 0, 0}));
}

TEST(SurfaceManagerTest, WindowFollowsTheTruckByTheTable)
{
    struct Case
    {
        std::vector<int32_t> tiles;  // focus calls, in order
        int32_t position;
        int32_t rear;
        int32_t forward;
    };
    // The window reaches two tiles behind its position and four ahead, so position 4 gives 2 to 8.
    // In the third case the drop from 5 to 3 puts the position at 3 + 1 = 4.
    const Case cases[] = {
        {{3, 4}, 4, 2, 8}, {{5, 4}, 5, 3, 9},  // falling back one tile changes nothing
        {{5, 3}, 4, 2, 8},                     // two or more: one ahead of the truck
        {{1}, 1, 0, 5},                        // the rear stays at 0 near the start
        {{0}, 0, 0, 4},
    };
    for (const Case& c : cases)
    {
        // Each case needs its own stage, because the result depends on where the window stood
        // before.
        SurfaceStage stage(10);
        stage.Manager().SetUp(true);
        for (int32_t tile : c.tiles)
        {
            stage.Manager().SetFocusPosition(SurfaceStage::Over(tile));
        }
        EXPECT_EQ(stage.Manager().WindowPosition(), c.position) << c.tiles.back();
        EXPECT_EQ(stage.Manager().WindowRear(), c.rear) << c.tiles.back();
        EXPECT_EQ(stage.Manager().WindowForward(), c.forward) << c.tiles.back();
    }

    // A point over no surface leaves the window where it is.
    SurfaceStage stage(10);
    stage.Manager().SetUp(true);
    stage.Manager().SetFocusPosition(SurfaceStage::Over(6));
    stage.Manager().SetFocusPosition({500.0f, 0.0f, 0.0f});
    EXPECT_EQ(stage.Manager().WindowPosition(), 6);
}

TEST(SurfaceManagerTest, MovingOnUnloadsBehindAndFallingBackRestartsTheLoader)
{
    SurfaceStage stage(10);
    stage.Manager().SetUp(true);
    stage.Manager().SetFocusPosition(SurfaceStage::Over(3));
    stage.Manager().SetFocusPosition(SurfaceStage::Over(4));
    stage.Step();
    // Position 4 puts the rear at 2. Surfaces 0 and 1 are behind it and unloaded, while surface 2
    // is on the rear itself and stays.
    EXPECT_EQ(stage.Steps()[0], 0);
    EXPECT_EQ(stage.Steps()[1], 0);
    EXPECT_EQ(stage.Steps()[2], DONE);

    // On to tile 5 and let the loader run to the end of the stage.
    stage.Manager().SetFocusPosition(SurfaceStage::Over(5));
    // The window is now 3 to 9. Seven surfaces of nine steps take at most 63 frames, so 72 leave
    // some to spare, and the cursor stops on the last surface.
    stage.Step(9 * 8);
    EXPECT_EQ(stage.Manager().CursorIndex(), 9);
    EXPECT_EQ(stage.Steps()[9], DONE);
    const int64_t unloaded = stage.Manager().SurfacesUnloaded();

    // Back to tile 3: window [2, 8], the cursor's surface (9) is outside it, so the loader restarts
    // at id 2 and rebuilds three surfaces at once, the built ones included.
    stage.Manager().SetFocusPosition(SurfaceStage::Over(3));
    EXPECT_EQ(stage.Manager().WindowPosition(), 4);
    // Surfaces 2, 3 and 4 were rebuilt inside the focus call, which leaves the cursor on 5 at its
    // first stage although 5 is already built.
    EXPECT_EQ(stage.Manager().CursorIndex(), 5);
    EXPECT_EQ(stage.Manager().CursorStage(), 0);
    EXPECT_EQ(stage.Steps(), (std::vector<int32_t>{0, 0, DONE, DONE, DONE, DONE, DONE, DONE, DONE, 0}));
    // Just surface 9 counts as unloaded; rebuilding 3 and 4 in place does not add to the count.
    EXPECT_EQ(stage.Manager().SurfacesUnloaded(), unloaded + 1);
}

TEST(SurfaceManagerTest, LookUpsAnswerMinusOneAndSharedEdgesGoToTheEarlierTile)
{
    SurfaceStage stage(10);
    // Before SetUp there are no surfaces, so even a point in the middle of a tile finds none.
    EXPECT_EQ(stage.Manager().SurfaceThatPointIsOver(SurfaceStage::Over(0)), nullptr);
    stage.Manager().SetUp(true);
    // The two searches differ past the end: with 9 as the highest id, the first-index search for
    // 10 answers -1, while the last-index search for 40 settles on index 9.
    EXPECT_EQ(stage.Manager().TerrainFirstIndexFromID(10), -1);
    EXPECT_EQ(stage.Manager().TerrainLastIndexFromID(-1), -1);
    EXPECT_EQ(stage.Manager().TerrainFirstIndexFromID(4), 4);
    EXPECT_EQ(stage.Manager().TerrainLastIndexFromID(40), 9);

    // At z = 32 tile 0 ends and tile 1 begins. Both contain the point, and the earlier one in the
    // list wins.
    const glm::vec3 edge{0.0f, 0.0f, SurfaceStage::TILE_LENGTH};
    EXPECT_EQ(stage.Manager().SurfaceThatPointIsOver(edge), &stage.SurfaceOf(0));
    // The far x edge still belongs to the tile, and the point's height of 50 is ignored.
    EXPECT_EQ(stage.Manager().SurfaceThatPointIsOver({SurfaceStage::TILE_WIDTH, 50.0f, 40.0f}), &stage.SurfaceOf(1));
    EXPECT_EQ(stage.Manager().SurfaceThatPointIsOver({-0.01f, 0.0f, 40.0f}), nullptr);
    // Unbuilt surfaces, and no surface at all, have height 0.
    EXPECT_EQ(stage.Manager().HeightOfSurfaceAtPos(SurfaceStage::Over(7)), 0.0f);
    EXPECT_EQ(stage.Manager().HeightOfSurfaceAtPos({-5.0f, 0.0f, 0.0f}), 0.0f);
}

// SetUp(false) makes no surfaces and leaves the tiles drawing and colliding themselves. It moves
// them to the terrain layer and retags them just when their group is not on that layer already.
TEST(SurfaceManagerTest, OtherThemesOnlyPutTilesOnTheTerrainLayer)
{
    for (const bool groupOnTerrain : {false, true})
    {
        SurfaceStage stage(3);
        const int32_t terrain = Platform::TerrainBuilder::TerrainLayer();
        stage.Group().Owner().SetLayer(groupOnTerrain ? terrain : 0);
        for (int32_t i = 0; i < 3; ++i)
        {
            // Layer 0 and the tag Rocky are starting values that SetUp would visibly replace.
            stage.Tile(i).Owner().SetLayer(0);
            stage.Tile(i).Owner().SetTag("Rocky");
        }
        stage.Manager().SetUp(false);
        EXPECT_FALSE(stage.Manager().HasSurfaces());
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(stage.Tile(i).Owner().Layer(), groupOnTerrain ? 0 : terrain);
            EXPECT_EQ(stage.Tile(i).Owner().Tag(), groupOnTerrain ? "Rocky" : SurfaceManager::GRIPPY_TAG);
            EXPECT_TRUE(stage.Tile(i).DrawHeightmap());
            EXPECT_TRUE(stage.Tile(i).IsColliderEnabled());
        }
        // With no surfaces a focus point finds nothing, so the window keeps its starting range of
        // 0 to 4.
        stage.Manager().SetFocusPosition(SurfaceStage::Over(2));
        EXPECT_EQ(stage.Manager().WindowPosition(), 0);
        EXPECT_EQ(stage.Manager().WindowForward(), 4);
        stage.Step(3);
    }
}

TEST(SurfaceManagerTest, TileOutsideTheStageRootFallsBackAndRoundsHalvesToEven)
{
    SurfaceStage stage(4);
    // The error has to be expected before the component is added, since numbering the tile is what
    // reports it.
    stage.App().ExpectError(TerrainSegment::NO_STAGE_ROOT_ERROR);
    // A tile at the scene root, its centre 2.5 tile lengths along the path: rounds to 2.
    Platform::TerrainTileDef def{.position = {0.0f, 0.0f, SurfaceStage::TILE_LENGTH * 2.5f},
                                 .size = {SurfaceStage::TILE_WIDTH, 10.0f, SurfaceStage::TILE_LENGTH}};
    Platform::Terrain* loose = Platform::TerrainBuilder::CreateTile(def);
    auto* segment = loose->Owner().AddComponent<TerrainSegment>();
    // The path starts at the first tile's centre, z = 16, and this tile's centre is at z = 80 + 16
    // = 96. That is 80 along the path, or 2.5 tile lengths; rounding halves away from zero would
    // give 3.
    EXPECT_EQ(segment->SequenceID(), 2);
    EXPECT_EQ(segment->Terrain(), loose);
}

// The weights are written into the caller's vector, which is left alone when the point is over no
// surface.
TEST(SurfaceManagerTest, TextureWeightsComeFromTheTerrainAskedAbout)
{
    // Layer 1 (mud) over the first half of every tile along x, layer 0 beyond.
    SurfaceStage stage(
        3, {},
        [](float x, float, std::span<float> weights) { weights[x < SurfaceStage::TILE_WIDTH * 0.5f ? 1 : 0] = 1.0f; },
        2);
    stage.Manager().SetUp(true);
    std::vector<float> mix;
    stage.Manager().GetTerrainTextureCompositionFromWorldPos({1.0f, 0.0f, 5.0f}, mix);
    EXPECT_EQ(mix, (std::vector<float>{0.0f, 1.0f}));
    // The far edge clamps to the last cell.
    stage.Manager().GetTerrainTextureCompositionFromWorldPos({SurfaceStage::TILE_WIDTH, 0.0f, 5.0f}, mix);
    // The alphamap has four cells a side, so x = 16 must read cell 3, which lies in the half
    // painted with layer 0.
    EXPECT_EQ(mix, (std::vector<float>{1.0f, 0.0f}));
    // Off every surface: unchanged.
    stage.Manager().GetTerrainTextureCompositionFromWorldPos({-3.0f, 0.0f, 5.0f}, mix);
    EXPECT_EQ(mix, (std::vector<float>{1.0f, 0.0f}));

    // The last terrain looked at is tile 0; asking about another one reads that one's map.
    Platform::TerrainTileDef def{.size = {100.0f, 1.0f, 100.0f},
                                 .alphamapResolution = 2,
                                 .alphamapLayers = 3,
                                 .weights = [](float, float, std::span<float> weights) { weights[2] = 1.0f; }};
    Platform::Terrain* other = Platform::TerrainBuilder::CreateTile(def);
    // This terrain has three layers against the tiles' two, so a map kept from tile 0 would show
    // in the size of the mix as well as in its values.
    EXPECT_EQ(stage.Manager().MudDepthOnIndividualTerrain(*other, {90.0f, 0.0f, 90.0f}), 0.0f);
    // CellMix is shared by all callers and holds the latest reading, so it is checked straight
    // after the query that filled it.
    EXPECT_EQ(SurfaceManager::CellMix(), (std::vector<float>{0.0f, 0.0f, 1.0f}));

    // The surface answers the wheel's ground query with the same weights.
    Platform::GroundSurfaceQuery query{.point = {1.0f, 0.0f, 40.0f}};
    Platform::GroundSurfaceSample sample;
    // z = 40 lies on tile 1, and x = 1 is in its mud half, so layer 1 carries the full weight.
    ASSERT_TRUE(stage.SurfaceOf(1).SampleGroundSurface(query, sample));
    EXPECT_EQ(sample.textureLayerCount, 2);
    EXPECT_EQ(sample.textureWeights[1], 1.0f);
}

TEST(SurfaceManagerTest, TreesUnderTheTruckAreHiddenAndPutBack)
{
    SurfaceStage stage(2);
    Platform::TerrainData& data = *stage.Tile(1).Data();
    data.SetTreePrototypes({{"Trees/Pine"}});
    ASSERT_TRUE(data.AddTreeInstance({.position = {0.5f, 0.0f, 0.5f}}));
    // SetUp is not called here: hiding trees works on the tiles' own data and needs no surfaces.
    stage.Manager().TryRemoveBlockingTrees(SurfaceStage::Over(1));
    EXPECT_EQ(data.TreeInstanceCount(), 0u);
    stage.Manager().TryShowBlockingTrees();
    EXPECT_EQ(data.TreeInstanceCount(), 1u);
}

}

namespace
{

// Guards against meshes piling up as surfaces are unloaded and rebuilt over a long drive.
TEST(SurfaceManagerTest, DrivingBackAndForthKeepsTheLiveMeshesFlat)
{
    constexpr int32_t TILES = 40;
    SurfaceStage stage(TILES);
    stage.Manager().SetUp(true);
    std::vector<int32_t> liveAfterPass;
    // Weak pointers watch the meshes without owning them; shared ones would keep every mesh alive
    // and defeat the test.
    std::vector<std::weak_ptr<Platform::Mesh>> colliderMeshes;
    for (int32_t pass = 0; pass < 4; ++pass)
    {
        for (int32_t step = 0; step < 2 * TILES; ++step)
        {
            // Runs 0 to 39 and back: step 39 and step 40 both give tile 39, and step 79 gives tile
            // 0. Every pass so ends at the same place, which makes the counts after each pass
            // comparable.
            const int32_t tile = step < TILES ? step : 2 * TILES - 1 - step;
            stage.Manager().SetFocusPosition(SurfaceStage::Over(tile));
            // Twelve frames exceed the nine that one surface takes, so the loader keeps up with a
            // window moving one tile at a time.
            stage.Step(12);
            for (int32_t i = 0; i < TILES; ++i)
            {
                if (stage.SurfaceOf(i).ColliderMesh())
                {
                    colliderMeshes.push_back(stage.SurfaceOf(i).ColliderMesh());
                }
            }
            // Never more than the window's seven surfaces hold meshes.
            ASSERT_LE(stage.Manager().LiveMeshCount(), 2 * 7);
        }
        liveAfterPass.push_back(stage.Manager().LiveMeshCount());
    }
    EXPECT_EQ(liveAfterPass, std::vector<int32_t>(4, liveAfterPass.front()));
    // Every collider mesh ever made is gone but those the built surfaces hold now.
    int32_t alive = 0;
    for (const std::weak_ptr<Platform::Mesh>& mesh : colliderMeshes)
    {
        alive += mesh.expired() ? 0 : 1;
    }
    // The list holds a mesh once for every step it was seen, so live entries have to be reduced to
    // distinct meshes before they can be compared with the window's seven.
    std::vector<Platform::Mesh*> distinct;
    for (const std::weak_ptr<Platform::Mesh>& mesh : colliderMeshes)
    {
        if (std::shared_ptr<Platform::Mesh> held = mesh.lock();
            held && std::find(distinct.begin(), distinct.end(), held.get()) == distinct.end())
        {
            distinct.push_back(held.get());
        }
    }
    EXPECT_LE(distinct.size(), 7u);
    // Shows that the drive really did unload surfaces, more than 160 times; without that, a flat
    // mesh count would prove nothing.
    EXPECT_GT(stage.Manager().SurfacesUnloaded(), 4 * TILES);
    EXPECT_GT(alive, 0);
}

}
