/*
 * Tests a terrain tile in a running scene, where one set of data has to serve height queries,
 * physics, wheels and tree drawing alike. The fixture builds a single tile whose heights and
 * texture weights come from known functions, so results can be compared with those functions or
 * with a ray cast onto the collider. Changes to the data reach the collider through a step or a
 * flush, and switching the collider off acts at once. Queries take world points, while sampled
 * heights are measured from the tile's corner.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "TerrainTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"

namespace TerrainTest {
namespace {

// Away from the world origin in all axes, so mixing up world and tile coordinates shows in the
// results.
constexpr glm::vec3 CORNER{100.0f, 5.0f, -50.0f};
constexpr glm::vec3 SIZE{64.0f, 20.0f, 64.0f};
constexpr int32_t RESOLUTION = 33;  // samples 2 m apart

class TerrainTileTest : public TerrainSceneTest {
protected:
    TerrainTileTest()
    {
        // Both functions are called with world coordinates, which is why the weights compare x
        // with CORNER.x + 32. That puts the border between the materials on a cell edge: with
        // cells of 64 / 8 = 8 m, columns 0 to 3 are mud and 4 to 7 grass.
        m_tile = TerrainBuilder::CreateTile({
            .name = "Tile",
            .position = CORNER,
            .size = SIZE,
            .heightmapResolution = RESOLUTION,
            .alphamapResolution = 8,
            .alphamapLayers = 2,
            .height = Rolling,
            // Mud (layer 1) on the near half along x, grass (layer 0) beyond.
            .weights = [](float x, float, std::span<float> w) { w[x < CORNER.x + 32.0f ? 1 : 0] = 1.0f; },
        });
    }

    glm::vec3 SamplePoint(int32_t x, int32_t z) const
    {
        // The spacing of 2 m is 64 / (33 - 1), written out here; it has to change together with
        // SIZE or RESOLUTION.
        return CORNER + glm::vec3(static_cast<float>(x) * 2.0f, 0.0f, static_cast<float>(z) * 2.0f);
    }

    std::optional<RaycastHit> CastDown(glm::vec3 point, uint32_t mask)
    {
        // The ray runs from y = 100 down to -100 whatever the y of the point, which takes in the
        // ground of each test here. It reports the topmost thing on the layers in the mask.
        return Physics().Raycast(glm::vec3(point.x, 100.0f, point.z), glm::vec3(0.0f, -1.0f, 0.0f), 200.0f, mask);
    }

    Terrain* m_tile = nullptr;
};

TEST_F(TerrainTileTest, HeightAtSamplesIsTheHeightFunction)
{
    // The four corners, including the last sample 32 on each axis, and a few samples inside.
    const glm::ivec2 samples[] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}, {7, 19}, {16, 16}, {31, 1}};
    for (const glm::ivec2 s : samples) {
        const glm::vec3 point = SamplePoint(s.x, s.y);
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        // Any height given to the query point's y is ignored; the result is above the corner's y.
        EXPECT_NEAR(m_tile->SampleHeight(point + glm::vec3(0.0f, 123.0f, 0.0f)), Rolling(point.x, point.z), 1e-4f);
    }
}

TEST_F(TerrainTileTest, HeightBetweenSamplesStaysWithinItsCell)
{
    // The fixed seed lets a failing point turn up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(0.0f, 64.0f);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 point = CORNER + glm::vec3(along(random), 0.0f, along(random));
        // Finds the cell that holds the point. An offset of 64 m would give 32, which has no
        // sample after it, so the index is held at 31 and x + 1 stays on the grid.
        const int32_t x = std::min(static_cast<int32_t>((point.x - CORNER.x) / 2.0f), RESOLUTION - 2);
        const int32_t z = std::min(static_cast<int32_t>((point.z - CORNER.z) / 2.0f), RESOLUTION - 2);
        const float corners[] = {m_tile->Data()->GetHeight(x, z), m_tile->Data()->GetHeight(x + 1, z),
                                 m_tile->Data()->GetHeight(x, z + 1), m_tile->Data()->GetHeight(x + 1, z + 1)};
        const float h = m_tile->SampleHeight(point);
        // Interpolation inside a triangle is a weighted mean of its corners and cannot leave their
        // range; the small margin is for rounding.
        EXPECT_GE(h, *std::min_element(std::begin(corners), std::end(corners)) - 1e-4f);
        EXPECT_LE(h, *std::max_element(std::begin(corners), std::end(corners)) + 1e-4f);
        // The rolling ground bends little over one 2-metre cell.
        EXPECT_NEAR(h, Rolling(point.x, point.z), 0.2f);
    }
}

TEST_F(TerrainTileTest, PointsBeyondTheEdgesTakeTheEdgeHeight)
{
    const glm::vec3 nearCorner = SamplePoint(0, 0);
    const glm::vec3 farEdge = SamplePoint(32, 10);
    // The height query clamps each axis by itself: the first point is off the tile in both x and z
    // and gets the corner's height.
    EXPECT_FLOAT_EQ(m_tile->SampleHeight(nearCorner - glm::vec3(40.0f, 0.0f, 3.0f)), m_tile->SampleHeight(nearCorner));
    EXPECT_FLOAT_EQ(m_tile->SampleHeight(farEdge + glm::vec3(500.0f, 0.0f, 0.0f)), m_tile->SampleHeight(farEdge));
    // Unlike the height query, containment does not clamp. The edge itself counts as inside, a
    // millimetre further does not, and the y of the point plays no part.
    EXPECT_FALSE(m_tile->ContainsPoint(farEdge + glm::vec3(0.001f, 0.0f, 0.0f)));
    EXPECT_TRUE(m_tile->ContainsPoint(farEdge));
    EXPECT_TRUE(m_tile->ContainsPoint(nearCorner + glm::vec3(0.0f, -1000.0f, 0.0f)));
}

TEST_F(TerrainTileTest, ColliderIsAHeightfieldOnTheTerrainLayer)
{
    const HeightfieldCollider* collider = m_tile->Collider();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(m_tile->Owner().Layer(), Physics().Layers().NameToLayer("terrain"));
    EXPECT_EQ(collider->SamplesX(), RESOLUTION);
    EXPECT_EQ(collider->SamplesZ(), RESOLUTION);
    EXPECT_EQ(collider->Size(), SIZE);
    EXPECT_TRUE(collider->HasShape());
    EXPECT_TRUE(m_tile->IsColliderEnabled());
}

// The ground that physics presents is the ground the height query describes, between samples too.
TEST_F(TerrainTileTest, RaysHitTheSurfaceAtTheSampledHeight)
{
    Physics().SyncTransforms();
    std::mt19937 random(11);
    // Keeps the rays 5 cm inside the tile, so that no hit depends on how physics treats the very
    // edge.
    std::uniform_real_distribution<float> along(0.05f, 63.95f);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 point = CORNER + glm::vec3(along(random), 0.0f, along(random));
        SCOPED_TRACE(testing::Message() << point.x << "," << point.z);
        const std::optional<RaycastHit> hit = CastDown(point, TerrainMask());
        ASSERT_TRUE(hit.has_value());
        // SampleHeight is measured from the tile's corner and the hit is in world space, hence the
        // added CORNER.y.
        EXPECT_NEAR(hit->point.y, CORNER.y + m_tile->SampleHeight(point), 2e-3f);
        EXPECT_EQ(hit->collider.Get(), m_tile->Collider());
    }
    // The tile answers on the terrain layer alone, so the inverted mask finds nothing.
    EXPECT_FALSE(CastDown(CORNER + glm::vec3(20.0f, 0.0f, 20.0f), ~TerrainMask()).has_value());
    // One metre off the tile there is no ground to hit, although SampleHeight would still return
    // the edge height there.
    EXPECT_FALSE(CastDown(CORNER + glm::vec3(-1.0f, 0.0f, 20.0f), TerrainMask()).has_value());
}

TEST_F(TerrainTileTest, ColliderSwitchTakesTheGroundOutOfPhysicsAndBack)
{
    const glm::vec3 point = CORNER + glm::vec3(10.0f, 0.0f, 10.0f);
    Step();
    ASSERT_TRUE(CastDown(point, TerrainMask()).has_value());

    m_tile->SetColliderEnabled(false);
    EXPECT_FALSE(m_tile->IsColliderEnabled());
    // The ground is gone before any step has run, and the step that follows must not bring it
    // back.
    EXPECT_FALSE(CastDown(point, TerrainMask()).has_value());
    Step();
    EXPECT_FALSE(CastDown(point, TerrainMask()).has_value());

    m_tile->SetColliderEnabled(true);
    Step();
    const std::optional<RaycastHit> hit = CastDown(point, TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y + m_tile->SampleHeight(point), 2e-3f);
}

TEST_F(TerrainTileTest, ColliderFollowsChangedHeights)
{
    const glm::vec3 point = CORNER + glm::vec3(30.0f, 0.0f, 30.0f);
    TerrainData& data = *m_tile->Data();
    const std::vector<float> raised(static_cast<std::size_t>(RESOLUTION * RESOLUTION), 0.5f);

    ASSERT_TRUE(data.SetHeights(0, 0, RESOLUTION, RESOLUTION, raised));
    // Nothing tells the tile about the edit; the step picks up the changed data. Half of the 20 m
    // height scale puts the ground 10 m above the corner.
    Step();
    std::optional<RaycastHit> hit = CastDown(point, TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y + 10.0f, 1e-3f);

    ASSERT_TRUE(data.SetSize({64.0f, 8.0f, 64.0f}));
    // Flush brings the collider up to date without a step. The stored 0.5 now means half of 8 m,
    // so the ground drops to 4 m.
    m_tile->Flush();
    hit = CastDown(point, TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y + 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_tile->SampleHeight(point), 4.0f);
}

// The tile keeps the collider it last filled; one that replaces it, or one added to a tile that
// lost its own, is filled at the next fixed step, and later height changes reach that one.
TEST_F(TerrainTileTest, AReplacedColliderIsFilledAndFollowsTheHeights)
{
    const glm::vec3 point = CORNER + glm::vec3(30.0f, 0.0f, 30.0f);
    SceneObject& owner = m_tile->Owner();
    Step();
    DestroyNow(m_tile->Collider());
    ASSERT_EQ(m_tile->Collider(), nullptr);
    Step();
    // The step does not create a substitute: a tile that lost its collider stays out of physics
    // until someone adds one.
    EXPECT_FALSE(CastDown(point, TerrainMask()).has_value());

    HeightfieldCollider* added = owner.AddComponent<HeightfieldCollider>();
    // Adding the component does not fill it. It has no shape until the tile finds it during a
    // step.
    EXPECT_FALSE(added->HasShape());
    Step();
    EXPECT_EQ(added->SamplesX(), RESOLUTION);
    EXPECT_EQ(added->Size(), SIZE);
    std::optional<RaycastHit> hit = CastDown(point, TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y + m_tile->SampleHeight(point), 2e-3f);

    // Swapped within one frame: the old one goes at the frame's end, the new one takes over.
    Destroy(added);
    HeightfieldCollider* swapped = owner.AddComponent<HeightfieldCollider>();
    // Two frames: the old collider is still there during the first and leaves at its end, so the
    // new one can take over in the second.
    Step(2);
    ASSERT_EQ(m_tile->Collider(), swapped);
    EXPECT_EQ(swapped->SamplesX(), RESOLUTION);
    // Shows that the link to the swapped collider lasts beyond its first filling: 0.25 of 20 m
    // puts the ground 5 m up.
    const std::vector<float> raised(static_cast<std::size_t>(RESOLUTION * RESOLUTION), 0.25f);
    ASSERT_TRUE(m_tile->Data()->SetHeights(0, 0, RESOLUTION, RESOLUTION, raised));
    Step();
    hit = CastDown(point, TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y + 5.0f, 1e-3f);
    EXPECT_EQ(hit->collider.Get(), swapped);
}

TEST_F(TerrainTileTest, NewDataReplacesTheGround)
{
    auto flat = std::make_shared<TerrainData>();
    ASSERT_TRUE(flat->SetSize({16.0f, 4.0f, 16.0f}));
    m_tile->SetData(flat);
    Physics().SyncTransforms();
    // No step or flush is needed here: SetData hands the new size to the collider by itself.
    EXPECT_EQ(m_tile->Collider()->Size(), glm::vec3(16.0f, 4.0f, 16.0f));
    const std::optional<RaycastHit> hit = CastDown(CORNER + glm::vec3(8.0f, 0.0f, 8.0f), TerrainMask());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, CORNER.y, 1e-3f);
    // 30 m along x was ground on the old 64 m tile but lies outside the new one, which ends at 16
    // m.
    EXPECT_FALSE(CastDown(CORNER + glm::vec3(30.0f, 0.0f, 8.0f), TerrainMask()).has_value());

    m_tile->SetData(nullptr);
    // Without data the collider component stays but loses its shape, and the queries fall back to
    // neutral answers: height 0, a normal straight up, no point contained and no weights.
    EXPECT_FALSE(m_tile->Collider()->HasShape());
    EXPECT_EQ(m_tile->SampleHeight(CORNER), 0.0f);
    EXPECT_EQ(m_tile->SampleNormal(CORNER), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(m_tile->ContainsPoint(CORNER));
    EXPECT_TRUE(m_tile->TextureWeightsAt(CORNER).empty());
}

TEST_F(TerrainTileTest, NormalsFollowTheSlopeOfTheGround)
{
    // At 21 m and 33 m the point is midway between samples, which lie 2 m apart, so the normal
    // comes from the inside of a cell.
    const glm::vec3 point = CORNER + glm::vec3(21.0f, 0.0f, 33.0f);
    const float e = 0.5f;
    // The slope is a central difference over one metre. The tile's normal belongs to a flat
    // triangle and not to the curved function, which is why the comparison below allows 0.05.
    const float slopeX = (Rolling(point.x + e, point.z) - Rolling(point.x - e, point.z)) / (2.0f * e);
    const float slopeZ = (Rolling(point.x, point.z + e) - Rolling(point.x, point.z - e)) / (2.0f * e);
    const glm::vec3 expected = glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
    ExpectNear(m_tile->SampleNormal(point), expected, 0.05f);
}

TEST_F(TerrainTileTest, TextureWeightsAtWorldPoints)
{
    struct Case {
        glm::vec3 offset;
        glm::ivec2 cell;
        std::vector<float> weights;
    };
    // Cells are 8 m wide, so 31.9 m gives 3.99 and cell 3, the last mud column, while 32 m gives
    // cell 4 and grass. The weights are those of the one cell, with no blending across the border.
    const std::vector<Case> cases = {
        {{1.0f, 0.0f, 1.0f}, {0, 0}, {0.0f, 1.0f}},
        {{31.9f, 0.0f, 63.0f}, {3, 7}, {0.0f, 1.0f}},
        {{32.0f, 0.0f, 10.0f}, {4, 1}, {1.0f, 0.0f}},
        {{64.0f, 0.0f, 64.0f}, {7, 7}, {1.0f, 0.0f}},   // the far corner is in the last cell
        {{-5.0f, 0.0f, 30.0f}, {0, 3}, {0.0f, 1.0f}},   // beyond the edge: clamped to the map
        {{90.0f, 0.0f, -9.0f}, {7, 0}, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec3 point = CORNER + c.offset;
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.z);
        EXPECT_EQ(m_tile->WorldToAlphamap(point), c.cell);
        EXPECT_EQ(m_tile->TextureWeightsAt(point), c.weights);
    }
}

TEST_F(TerrainTileTest, WheelsOnTheTileAreToldTheWeightsUnderThem)
{
    Physics().SyncTransforms();
    const std::optional<RaycastHit> onMud = CastDown(CORNER + glm::vec3(12.0f, 0.0f, 40.0f), TerrainMask());
    const std::optional<RaycastHit> onGrass = CastDown(CORNER + glm::vec3(50.0f, 0.0f, 40.0f), TerrainMask());
    ASSERT_TRUE(onMud && onGrass);

    GroundSurfaceSample sample;
    // Filled with a value that no weight can have, so the zeros checked below must have been
    // written by the call, including the entry past the two layers in use.
    sample.textureWeights.fill(9.0f);
    ASSERT_TRUE(m_tile->SampleGroundSurface({onMud->point, onMud->normal, onMud->collider->SimulationId()}, sample));
    EXPECT_EQ(sample.textureLayerCount, 2);
    EXPECT_EQ(sample.textureWeights[0], 0.0f);
    EXPECT_EQ(sample.textureWeights[1], 1.0f);
    EXPECT_EQ(sample.textureWeights[2], 0.0f);
    EXPECT_EQ(sample.surfacePreset, nullptr);
    ASSERT_TRUE(m_tile->SampleGroundSurface({onGrass->point, onGrass->normal, onGrass->collider->SimulationId()}, sample));
    EXPECT_EQ(sample.textureWeights[0], 1.0f);
    EXPECT_EQ(sample.textureWeights[1], 0.0f);
    // Without a collider the point alone decides.
    ASSERT_TRUE(m_tile->SampleGroundSurface({onMud->point, onMud->normal, {}}, sample));
    EXPECT_EQ(sample.textureWeights[1], 1.0f);

    // Something standing on the tile is not its ground.
    SceneObject* rock = SceneObject::Create("Rock", &m_tile->Owner());
    // The rock floats 30 m above the corner's height, between the start of the ray and the mud, so
    // a cast on all layers meets it first.
    rock->GetTransform().SetPosition(CORNER + glm::vec3(12.0f, 30.0f, 40.0f));
    rock->AddComponent<BoxCollider>();
    Physics().SyncTransforms();
    const std::optional<RaycastHit> onRock = CastDown(CORNER + glm::vec3(12.0f, 0.0f, 40.0f), ALL_LAYERS_MASK);
    ASSERT_TRUE(onRock.has_value());
    ASSERT_EQ(onRock->collider->Owner().Name(), "Rock");
    // The point is over the same mud as before and the rock is even a child of the tile, but the
    // contact names another collider, so the tile declines.
    EXPECT_FALSE(m_tile->SampleGroundSurface({onRock->point, onRock->normal, onRock->collider->SimulationId()}, sample));

    m_tile->SetEnabled(false);
    // This is the contact that succeeded earlier; disabling the tile alone makes it fail.
    EXPECT_FALSE(m_tile->SampleGroundSurface({onMud->point, onMud->normal, onMud->collider->SimulationId()}, sample));
}

TEST_F(TerrainTileTest, WeightBufferGrowsToTheLayersButNeverShrinks)
{
    std::vector<float> buffer;
    ASSERT_TRUE(m_tile->GetTextureWeights(CORNER, buffer));
    // An empty buffer is resized to the two layers before it is filled.
    EXPECT_EQ(buffer, (std::vector<float>{0.0f, 1.0f}));

    buffer = {7.0f, 7.0f, 7.0f, 7.0f};
    ASSERT_TRUE(m_tile->GetTextureWeights(CORNER + glm::vec3(60.0f, 0.0f, 0.0f), buffer));
    // Only the first two entries are written. The sevens behind them stay, so callers must go by
    // the layer count and not by the size of the buffer.
    EXPECT_EQ(buffer, (std::vector<float>{1.0f, 0.0f, 7.0f, 7.0f}));

    m_tile->Data()->SetAlphamapLayout(8, 0);
    buffer = {3.0f};
    // With no layers the call reports failure and leaves the buffer as it was, old contents
    // included.
    EXPECT_FALSE(m_tile->GetTextureWeights(CORNER, buffer));
    EXPECT_EQ(buffer, std::vector<float>{3.0f});
}

TEST_F(TerrainTileTest, DrawingSwitchesAndTreeDistanceKeepWhatIsSet)
{
    EXPECT_TRUE(m_tile->DrawHeightmap());
    EXPECT_TRUE(m_tile->CastShadows());
    EXPECT_TRUE(m_tile->UseReflectionProbes());
    EXPECT_EQ(m_tile->TreeDistance(), Terrain::DEFAULT_TREE_DISTANCE);

    m_tile->SetDrawHeightmap(false);
    m_tile->SetCastShadows(false);
    m_tile->SetUseReflectionProbes(false);
    EXPECT_FALSE(m_tile->DrawHeightmap());
    EXPECT_FALSE(m_tile->CastShadows());
    EXPECT_FALSE(m_tile->UseReflectionProbes());
    // Not drawing the surface leaves the ground in physics.
    EXPECT_TRUE(m_tile->IsColliderEnabled());

    m_tile->SetTreeDistance(280.0f);
    EXPECT_EQ(m_tile->TreeDistance(), 280.0f);
    // NaN is ignored and keeps the previous distance, whereas a negative distance is taken as 0.
    m_tile->SetTreeDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(m_tile->TreeDistance(), 280.0f);
    m_tile->SetTreeDistance(-10.0f);
    EXPECT_EQ(m_tile->TreeDistance(), 0.0f);
}

TEST_F(TerrainTileTest, TreesStandOnTheGroundAndAreDrawnWithinTheTreeDistance)
{
    TerrainData& data = *m_tile->Data();
    data.SetTreePrototypes({{"Trees/Pine"}});
    // 10, 30 and 60 metres along x from the corner, on its z.
    data.SetTreeInstances({{.position = {10.0f / 64.0f, 0.9f, 0.0f}},
                           {.position = {30.0f / 64.0f, 0.0f, 0.0f}},
                           {.position = {60.0f / 64.0f, 0.0f, 0.0f}}});
    // A reference into the data's own list, used only before that list is replaced further down.
    const TreeInstance& first = data.TreeInstances()[0];
    const glm::vec3 standing = m_tile->TreeWorldPosition(first);
    // The first tree was stored with a y of 0.9, yet it stands at the ground's height: the
    // position takes only x and z from the instance. At 10 m it is on a sample, so Rolling gives
    // the exact height.
    ExpectNear(standing, glm::vec3(CORNER.x + 10.0f, CORNER.y + Rolling(CORNER.x + 10.0f, CORNER.z), CORNER.z), 1e-3f);

    const glm::vec3 viewer(CORNER.x, CORNER.y + Rolling(CORNER.x, CORNER.z), CORNER.z);
    struct Case {
        float distance;
        std::size_t visible;
    };
    // The trees are about 10, 30 and 60 m from the viewer, so a limit of 20 shows one, 50 shows
    // two and 280 all three. The last case leaves the distance at 280 for the checks after the
    // loop.
    for (const Case c : {Case{0.0f, 0}, Case{20.0f, 1}, Case{50.0f, 2}, Case{280.0f, 3}}) {
        m_tile->SetTreeDistance(c.distance);
        EXPECT_EQ(m_tile->VisibleTreeCount(viewer), c.visible) << c.distance;
    }

    // Each switch is tried alone, with the other one on, so either is enough to hide the trees.
    m_tile->SetDrawTreesAndFoliage(false);
    EXPECT_EQ(m_tile->VisibleTreeCount(viewer), 0u);
    m_tile->SetDrawTreesAndFoliage(true);
    m_tile->SetEnabled(false);
    EXPECT_EQ(m_tile->VisibleTreeCount(viewer), 0u);
    m_tile->SetEnabled(true);

    // Hiding trees by swapping in an empty list, then putting them back.
    const std::vector<TreeInstance> saved = data.TreeInstances();
    data.SetTreeInstances({});
    EXPECT_EQ(m_tile->VisibleTreeCount(viewer), 0u);
    data.SetTreeInstances(saved);
    EXPECT_EQ(m_tile->VisibleTreeCount(viewer), 3u);
}

TEST_F(TerrainTileTest, ActiveTerrainsAreTheEnabledOnesOfActiveObjects)
{
    Terrain* second = TerrainBuilder::CreateTile({.name = "Second", .position = {500.0f, 0.0f, 0.0f}});
    Terrain* disabled = TerrainBuilder::CreateTile({.name = "Disabled"});
    Terrain* hidden = TerrainBuilder::CreateTile({.name = "Hidden"});
    disabled->SetEnabled(false);
    hidden->Owner().SetActive(false);

    // The comparison includes the order, with the fixture's tile ahead of the one created later.
    EXPECT_EQ(Terrain::ActiveTerrains(), (std::vector<Terrain*>{m_tile, second}));
    for (Terrain* terrain : Terrain::ActiveTerrains()) {
        terrain->SetTreeDistance(50.0f);
    }
    EXPECT_EQ(second->TreeDistance(), 50.0f);
    // The loop above never reached the disabled tile, so it keeps the default distance.
    EXPECT_EQ(disabled->TreeDistance(), Terrain::DEFAULT_TREE_DISTANCE);

    Ref<Terrain> handle(second);
    Destroy(&second->Owner());
    // The destroyed tile leaves the list of active terrains once the frame has run, and the handle
    // to it reads as empty.
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Terrain::ActiveTerrains(), std::vector<Terrain*>{m_tile});
}

}
}
