/*
 * Drops a test truck on a flat tile and reads from each wheel which surface and friction preset it
 * ended up with. The fixture builds the presets and the ground first; a test then adds components
 * to the ground and calls AddTruck last, because AddTruck also steps the scene. In the stage
 * preset texture layer 0 means Grass, layer 1 means Mud, and Road lists no layer but is the
 * fallback, so the surface name on a wheel tells which rule picked it.
 */
#include "platform/vehiclephysics/VehicleGroundDetection.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "platform/vehiclephysics/ColliderSurfacePreset.h"

namespace VehicleTest {
namespace {

// Test double of a terrain: texture layer 0 west of x = 0, layer 1 east of it.
class HalvesTerrain final : public Component, public IGroundSurfaceSource {
public:
    bool SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const override
    {
        ++queries;
        sample.textureLayerCount = 2;
        // The weights are one-hot: a point at x = -0.85 yields {1, 0}, one at x = 0.85 yields {0,
        // 1}, and x = 0 itself counts as east.
        sample.textureWeights[0] = query.point.x < 0.0f ? 1.0f : 0.0f;
        sample.textureWeights[1] = query.point.x < 0.0f ? 0.0f : 1.0f;
        return true;
    }
    // Mutable because the sampling method is const but still has to count its calls.
    mutable int queries = 0;
};

std::shared_ptr<const FrictionPreset> Friction(const std::string& name, float peak)
{
    return std::make_shared<const FrictionPreset>(FrictionPreset{name, {10.0f, 1.9f, peak, 0.97f}});
}

std::shared_ptr<const SurfacePreset> Surface(const std::string& name, std::shared_ptr<const FrictionPreset> friction)
{
    return std::make_shared<const SurfacePreset>(SurfacePreset{name, std::move(friction), 0.015f});
}

class VehicleGroundDetectionTest : public ::testing::Test {
protected:
    VehicleGroundDetectionTest()
    {
        // Filled through a non-const pointer first, since m_preset gives read access only. The
        // surfaces it refers to are member initialisers and so exist before this body runs.
        auto preset = std::make_shared<GroundDetectionPreset>();
        preset->name = "Stage";
        preset->surfaceMaps = {{"Grass", m_grass, {0}}, {"Mud", m_mud, {1}}, {"Road", m_road, {}}};
        // An index into surfaceMaps: entry 2 is Road, which no texture layer can select.
        preset->fallbackSurfaceMap = 2;
        m_preset = preset;
        // 21 samples over 200 m put the samples 10 m apart, and the tile spans -100 to 100 on both
        // axes around the truck.
        m_ground = m_scene.AddGround({-100.0f, 0.0f, -100.0f}, 0.0f, 200.0f, 21);
    }

    Truck AddTruck(std::shared_ptr<const GroundDetectionPreset> preset)
    {
        VehicleDefinition definition = TruckDefinition();
        definition.groundDetectionPreset = std::move(preset);
        definition.defaultFrictionPreset = m_default;
        Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f}, definition);
        // The truck starts with its wheels just touching, so a few steps are enough for each wheel
        // to have its surface chosen before the test reads it.
        m_scene.Step(5);
        return truck;
    }

    static std::string SurfaceOf(const WheelController& wheel)
    {
        return wheel.ActiveSurfacePreset() ? wheel.ActiveSurfacePreset()->name : "none";
    }

    VehicleScene m_scene;
    SceneObject* m_ground = nullptr;
    std::shared_ptr<const FrictionPreset> m_default = Friction("Default", 0.9f);
    std::shared_ptr<const SurfacePreset> m_grass = Surface("Grass", Friction("GrassTyre", 0.8f));
    std::shared_ptr<const SurfacePreset> m_mud = Surface("Mud", Friction("MudTyre", 0.4f));
    // Has no friction preset of its own, so a wheel on Road has to take the vehicle's default one.
    std::shared_ptr<const SurfacePreset> m_road = Surface("Road", nullptr);
    std::shared_ptr<const GroundDetectionPreset> m_preset;
};

TEST_F(VehicleGroundDetectionTest, TerrainWeightsPickEachWheelsSurface)
{
    SceneObject* group = SceneObject::Create("TerrainGroup");
    // The terrain sits on the parent of the collider's object, so this also checks that a surface
    // source is found further up the hierarchy.
    m_ground->SetParent(group);
    HalvesTerrain* terrain = group->AddComponent<HalvesTerrain>();
    const Truck truck = AddTruck(m_preset);

    const char* expected[4] = {"Grass", "Mud", "Grass", "Mud"};  // left wheels west, right wheels east
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SurfaceOf(*truck.wheels[i]), expected[i]) << "wheel " << i;
        EXPECT_EQ(truck.wheels[i]->ActiveFrictionPreset(), truck.wheels[i]->ActiveSurfacePreset()->frictionPreset);
    }
    EXPECT_GT(terrain->queries, 0);
}

TEST_F(VehicleGroundDetectionTest, AColliderSurfacePresetOverridesTheMapping)
{
    m_ground->AddComponent<HalvesTerrain>();
    const std::shared_ptr<const SurfacePreset> ice = Surface("Ice", Friction("IceTyre", 0.1f));
    m_ground->AddComponent<ColliderSurfacePreset>(ice);
    const Truck truck = AddTruck(m_preset);
    for (WheelController* wheel : truck.wheels) {
        EXPECT_EQ(SurfaceOf(*wheel), "Ice");
        EXPECT_EQ(wheel->ActiveFrictionPreset()->name, "IceTyre");
    }
}

TEST_F(VehicleGroundDetectionTest, SilentGroundGetsTheFallbackAndItsPresetlessSurfaceTheDefaultTyre)
{
    ColliderSurfacePreset* surface = m_ground->AddComponent<ColliderSurfacePreset>(Surface("Ice", nullptr));
    // A disabled preset component must count as absent; if it still counted, the wheels would
    // report Ice instead of Road.
    surface->SetEnabled(false);
    const Truck truck = AddTruck(m_preset);
    for (WheelController* wheel : truck.wheels) {
        EXPECT_EQ(SurfaceOf(*wheel), "Road");
        EXPECT_EQ(wheel->ActiveFrictionPreset(), m_default);
    }
}

TEST_F(VehicleGroundDetectionTest, WithoutAPresetOnlyTheGroundsOwnPresetsCount)
{
    m_ground->AddComponent<HalvesTerrain>();
    const Truck truck = AddTruck(nullptr);
    for (WheelController* wheel : truck.wheels) {
        EXPECT_EQ(SurfaceOf(*wheel), "none");
        EXPECT_EQ(wheel->ActiveFrictionPreset(), m_default);
    }
}

TEST_F(VehicleGroundDetectionTest, ChangingThePresetTakesEffectAtTheNextStep)
{
    m_ground->AddComponent<HalvesTerrain>();
    const Truck truck = AddTruck(nullptr);
    auto allMud = std::make_shared<GroundDetectionPreset>();
    // The terrain reports layers 0 and 1 but this map lists neither, so Mud on all wheels has to
    // come from the fallback.
    allMud->surfaceMaps = {{"Mud", m_mud, {}}};
    truck.controller->SetGroundDetectionPreset(allMud);
    EXPECT_EQ(truck.controller->GetGroundDetectionPreset(), allMud);
    m_scene.Step(1);
    for (WheelController* wheel : truck.wheels) {
        EXPECT_EQ(SurfaceOf(*wheel), "Mud");
    }
}

}
}
