/*
 * Boots the game to a prepared stage with a truck, swaps the stage's surface template for one with
 * its own effects, sends the restart event and checks which effects follow. Mud sprays, the decal
 * manager and the mud indenter must take up the new material and paths, while water sprays and
 * pooled lumps stay as they were. What must stay is recorded before the restart, so the order of
 * boot, record, restart and step matters.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Scenes/BootScene.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/ParticleSystemRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"
#include "platform/vehiclephysics/WheelController.h"
#include "tests/core/CoreTestApp.h"
#include "vehicle/Effects/DecalManager.h"
#include "vehicle/Effects/EffectTemplates.h"
#include "vehicle/Effects/MudLump.h"
#include "vehicle/Effects/MudParticles.h"
#include "vehicle/Effects/TruckEffects.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceTemplate.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace
{

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A surface template of a theme of its own, with effect templates of its own.
constexpr const char* MIRE_SURFACE = "Surfaces/SurfaceMire";
// The surface template refers to its effects by these paths, so the test registers all three
// before the restart.
constexpr const char* MIRE_SPRAY = "Effects/Mire/MudParticles";
constexpr const char* MIRE_LUMP = "Effects/Mire/MudLump";
constexpr const char* MIRE_DECAL = "Effects/Mire/MudDecal";

// The result follows the truck's wheel order, so two calls can be compared index by index. Each
// wheel must have a child of that name, as the lookup is dereferenced at once.
std::vector<MudParticles*> Sprays(const QuaggerVehicle& truck, const char* name)
{
    std::vector<MudParticles*> sprays;
    for (const Platform::Ref<Platform::WheelController>& wheel : truck.m_wheelControllers)
    {
        sprays.push_back(wheel->Owner().FindChild(name)->GetComponent<MudParticles>());
    }
    return sprays;
}

// Returns the shared material itself, so equal pointers mean the same material object, not one
// that looks alike.
std::shared_ptr<Platform::Material> RendererMaterial(const MudParticles& spray)
{
    return spray.m_mudParticleSystem->GetComponent<Platform::ParticleSystemRenderer>()->GetSharedMaterial();
}

TEST(EffectTemplatesRestartTest, RestartingOnAStageOfAnotherThemeRereadsItsSurfaceTemplate)
{
    CoreTest::TestApp app;
    app->Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
    // Level 1's stages deform, so they stream surfaces.
    BootScene::Register([] {
        QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
        progress->OverrideLevel(1);
        progress->OverrideStage(0);
    });
    ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    Platform::SceneObject* truckObject = TruckTemplate::SpawnForRunLoop();
    ASSERT_NE(truckObject, nullptr);
    const Platform::Ref<QuaggerVehicle> truck(truckObject->GetComponent<QuaggerVehicle>());
    // The stage is prepared (and the restart raised) before the start screen waits for a tap.
    for (int frame = 0; frame < 600 && !(LevelManager::SurfaceManager() != nullptr && truck->IsFrozen()); ++frame)
    {
        app.Step(1, FRAME_SECONDS);
    }
    // The loop also ends after 600 frames, ten seconds at this frame length, so the manager may
    // still be null here.
    SurfaceManager* surfaces = LevelManager::SurfaceManager();
    ASSERT_NE(surfaces, nullptr);
    ASSERT_TRUE(DecalManager::Exist()) << "the main scene holds the decal manager";

    // The shipped surface template's effects, taken when the stage was prepared.
    const std::shared_ptr<Platform::Material> shipped =
        EffectTemplates::MudParticleMaterial(EffectTemplates::MUD_PARTICLES_PATH);
    ASSERT_NE(shipped, nullptr);
    for (MudParticles* spray : Sprays(*truck, TruckEffects::MUD_SPRAY_NAME))
    {
        EXPECT_EQ(RendererMaterial(*spray), shipped);
    }
    EXPECT_EQ(DecalManager::Instance()->DecalTemplate(), EffectTemplates::MUD_DECAL_PATH);
    const MudIndenter& indenter = *truck->m_mudIndenters.front();
    EXPECT_EQ(indenter.LumpTemplate(), EffectTemplates::MUD_LUMP_PATH);
    // Holds references to the lumps, so the pool can be compared object by object after the
    // restart.
    const std::vector<Platform::Ref<MudLump>> pool(indenter.MudLumpPool().begin(), indenter.MudLumpPool().end());

    // The stage now stands on another theme's surface template.
    auto mire = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, "MireSpray");
    EffectTemplates::RegisterMudParticles(MIRE_SPRAY, mire);
    Platform::Resources::RegisterTemplate(MIRE_LUMP, [](Platform::SceneObject& root) { root.AddComponent<MudLump>(); });
    // An empty builder is enough, because only the decal template's path is compared.
    Platform::Resources::RegisterTemplate(MIRE_DECAL, [](Platform::SceneObject&) {});
    SurfaceTemplate::Register(MIRE_SURFACE,
                              {.mudParticles = MIRE_SPRAY, .lumpParticles = MIRE_LUMP, .decals = MIRE_DECAL});
    // The effects were already taken from the earlier template during preparation; the restart
    // below is what has them read again.
    surfaces->SetSurfaceTemplate(MIRE_SURFACE);
    // The lambda runs at once, recording the water materials before the restart so that each spray
    // is later compared with its own earlier state.
    const std::vector<std::shared_ptr<Platform::Material>> waterBefore = [&] {
        std::vector<std::shared_ptr<Platform::Material>> materials;
        for (MudParticles* spray : Sprays(*truck, TruckEffects::WATER_SPRAY_NAME))
        {
            materials.push_back(RendererMaterial(*spray));
        }
        return materials;
    }();

    GameplayEvents::RestartedGame.Send();
    app.Step(1, FRAME_SECONDS);
    for (MudParticles* spray : Sprays(*truck, TruckEffects::MUD_SPRAY_NAME))
    {
        EXPECT_EQ(RendererMaterial(*spray), mire);
        // The spray keeps this reference besides the renderer's, and both must move to the new
        // material.
        EXPECT_EQ(spray->m_simplifiedParticleMaterial, mire);
    }
    const std::vector<MudParticles*> water = Sprays(*truck, TruckEffects::WATER_SPRAY_NAME);
    for (size_t i = 0; i < water.size(); ++i)
    {
        EXPECT_EQ(RendererMaterial(*water[i]), waterBefore[i]) << "a water spray keeps its own material";
    }
    EXPECT_EQ(DecalManager::Instance()->DecalTemplate(), MIRE_DECAL);
    EXPECT_EQ(indenter.LumpTemplate(), MIRE_LUMP);
    // Nothing else starts again: the pool keeps its lumps.
    ASSERT_EQ(indenter.MudLumpPool().size(), pool.size());
    for (size_t i = 0; i < pool.size(); ++i)
    {
        // The indenter already names the new lump template, yet each slot must still hold the very
        // same object as before.
        EXPECT_EQ(indenter.MudLumpPool()[i].Get(), pool[i].Get());
    }
}

}
