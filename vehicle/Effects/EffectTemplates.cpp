/*
 * Registers builders for the effect templates and keeps each template's data as an asset under a
 * path derived from its own. Register wires the fixed paths to the builder functions, which run
 * later on an empty root object. Surface effect sets are stored by SetOfSurfaceTemplate and read
 * by OfSurfaceTemplate, and Current goes from the level's surface manager to that lookup. Setter
 * and getter must use the same suffix, or the lookup finds nothing.
 */
#include "vehicle/Effects/EffectTemplates.h"

#include "game/Levels/LevelManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/ParticleSystemRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Effects/Decal.h"
#include "vehicle/Effects/MudLump.h"
#include "vehicle/Effects/MudParticles.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

// Data assets sit beside the templates they belong to, under paths no template uses.
constexpr const char* EFFECTS_ASSET_SUFFIX = "/Effects";
// Appended to the template path, so "Effects/MudParticles" keeps its material at
// "Effects/MudParticles/Material".
constexpr const char* MATERIAL_ASSET_SUFFIX = "/Material";

constexpr Platform::Colour MUD_BROWN{0.30f, 0.21f, 0.13f, 1.0f};

// Makes a new material on each call, so objects built from one template don't share theirs unless
// the caller hands the same pointer on.
std::shared_ptr<Platform::Material> MakeMaterial(const char* name, const Platform::Colour& colour)
{
    auto material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, name);
    material->SetMainColour(colour);
    return material;
}

// A lump hops about 35 cm and lands where it was placed, a little quicker down than up.
Platform::AnimationCurve LumpHop()
{
    Platform::AnimationCurve hop;
    hop.AddKey(0.0f, 0.0f);
    // Keys are fractions of the hop, not seconds: with the up duration of 0.55 s set below, the
    // peak comes at 0.22 s and the landing at 0.55 s.
    hop.AddKey(0.4f, 0.35f);
    hop.AddKey(1.0f, 0.0f);
    return hop;
}

void BuildMudLump(Platform::SceneObject& root)
{
    auto* lump = root.AddComponent<MudLump>();
    // The mesh needs its own child because MudLump rewrites that child's local position and
    // rotation, while the root stays where the lump was placed.
    Platform::SceneObject* visible = Platform::SceneObject::Create("Visible", &root);
    visible->GetTransform().SetLocalScale(glm::vec3(0.18f));
    visible->AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(MakeMaterial("MudLump", MUD_BROWN));
    lump->m_visibleLump = visible;
    lump->m_moveUpAnim = LumpHop();
    lump->m_moveUpDuration = 0.55f;
    // Read only by MudLump's down branch; the hop up and back takes just the up duration.
    lump->m_moveDownDuration = 0.55f;
}

// The shape sits on a child: the tyre scales the root of each lump it picks up.
void BuildTyreLump(Platform::SceneObject& root, glm::vec3 shape, const Platform::Colour& colour)
{
    Platform::SceneObject* body = Platform::SceneObject::Create("Shape", &root);
    body->GetTransform().SetLocalScale(shape);
    body->AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(MakeMaterial("TyreLump", colour));
}

void BuildDecal(Platform::SceneObject& root)
{
    root.AddComponent<Decal>();
    // Unlike the lumps, the decal has its mesh and its scale on the root itself, so setting the
    // root's scale later replaces this shape.
    root.GetTransform().SetLocalScale({0.6f, 1.0f, 0.9f});
    root.AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(
        MakeMaterial("MudDecal", {0.22f, 0.16f, 0.10f, 0.8f}));
}

}

// A short golden puff around the truck: every particle at once, gone within the duration.
void EffectTemplates::BuildUpgradeBurst(Platform::SceneObject& root)
{
    auto* system = root.AddComponent<Platform::ParticleSystem>();
    Platform::ParticleMainModule& main = system->Main();
    main.durationSeconds = 1.5f;
    main.looping = false;
    main.playOnAwake = true;
    // The longest life, 1.2 s, is shorter than the 1.5 s duration, so particles born at time 0 are
    // gone before the system ends.
    main.startLifetimeSeconds = Platform::ParticleMinMax::Between(0.6f, 1.2f);
    main.startSpeed = Platform::ParticleMinMax::Between(2.0f, 5.0f);
    main.startSize = Platform::ParticleMinMax::Between(0.15f, 0.35f);
    main.startColour = Platform::ParticleMinMaxColour::Between({1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f});
    main.maxParticles = 120;
    // Continuous emission is off, so all 60 particles come from the single burst at time 0, well
    // below the limit of 120.
    system->Emission().rateOverTime = Platform::ParticleMinMax::Constant(0.0f);
    system->Emission().bursts = {Platform::ParticleBurst{.timeSeconds = 0.0f, .count = 60, .cycles = 1}};
    system->Shape().shapeType = Platform::ParticleShapeType::Sphere;
    system->Shape().radius = 1.6f;
    root.AddComponent<Platform::ParticleSystemRenderer>()->SetSharedMaterial(
        MakeMaterial("UpgradeBurst", {1.0f, 0.9f, 0.5f, 1.0f}));
}

void EffectTemplates::RegisterMudParticles(const std::string& resourcePath,
                                           std::shared_ptr<Platform::Material> material)
{
    const std::string materialPath = resourcePath + MATERIAL_ASSET_SUFFIX;
    // The loader holds the shared pointer, which keeps the material alive as long as the
    // registration and gives every load the same instance.
    Platform::Resources::RegisterAsset<Platform::Material>(materialPath, [material] { return material; });
    // Captures the path by value, as the builder runs after this call has returned. The material
    // is looked up by path at build time, and the spray component and the renderer end up with the
    // same one.
    Platform::Resources::RegisterTemplate(resourcePath, [materialPath](Platform::SceneObject& root) {
        auto* spray = root.AddComponent<MudParticles>();
        spray->m_simplifiedParticleMaterial = Platform::Resources::LoadAsset<Platform::Material>(materialPath);
        Platform::SceneObject* particles = Platform::SceneObject::Create("Particles", &root);
        spray->m_mudParticleSystem = particles->AddComponent<Platform::ParticleSystem>();
        particles->AddComponent<Platform::ParticleSystemRenderer>()->SetSharedMaterial(
            spray->m_simplifiedParticleMaterial);
    });
}

// Only records builders and the mud material; no scene object is made until a template is
// instantiated.
void EffectTemplates::Register()
{
    Platform::Resources::RegisterTemplate(MUD_LUMP_PATH, &BuildMudLump);
    Platform::Resources::RegisterTemplate(MUD_DECAL_PATH, &BuildDecal);
    Platform::Resources::RegisterTemplate(UPGRADE_BURST_PATH, &BuildUpgradeBurst);
    RegisterMudParticles(MUD_PARTICLES_PATH, MakeMaterial("MudParticlesSimplified", MUD_BROWN));
    // The three entries of TYRE_LUMP_PATHS are registered by index, each with its own shape and
    // colour; a path added to the array needs a registration here too.
    Platform::Resources::RegisterTemplate(TYRE_LUMP_PATHS[0], [](Platform::SceneObject& root) {
        BuildTyreLump(root, glm::vec3(0.22f), MUD_BROWN);
    });
    // The flat lump is 0.1 high against 0.3 wide, and slightly darker than MUD_BROWN.
    Platform::Resources::RegisterTemplate(TYRE_LUMP_PATHS[1], [](Platform::SceneObject& root) {
        BuildTyreLump(root, {0.3f, 0.1f, 0.24f}, {0.26f, 0.18f, 0.11f, 1.0f});
    });
    Platform::Resources::RegisterTemplate(TYRE_LUMP_PATHS[2], [](Platform::SceneObject& root) {
        BuildTyreLump(root, {0.26f, 0.2f, 0.18f}, {0.34f, 0.25f, 0.16f, 1.0f});
    });
}

std::shared_ptr<const EffectTemplates::SurfaceEffects>
EffectTemplates::OfSurfaceTemplate(const std::string& surfaceTemplatePath)
{
    return Platform::Resources::LoadAsset<SurfaceEffects>(surfaceTemplatePath + EFFECTS_ASSET_SUFFIX);
}

void EffectTemplates::SetOfSurfaceTemplate(const std::string& surfaceTemplatePath, SurfaceEffects effects)
{
    // The set is moved into shared ownership held by the loader, so each load returns this one
    // object and not a copy. Readers get it as const through OfSurfaceTemplate.
    auto shared = std::make_shared<SurfaceEffects>(std::move(effects));
    Platform::Resources::RegisterAsset<SurfaceEffects>(surfaceTemplatePath + EFFECTS_ASSET_SUFFIX,
                                                       [shared] { return shared; });
}

std::shared_ptr<const EffectTemplates::SurfaceEffects> EffectTemplates::Current()
{
    // Asking an absent level manager would make one.
    if (!LevelManager::Exist())
    {
        return nullptr;
    }
    const SurfaceManager* surfaces = LevelManager::SurfaceManager();
    // The surface manager supplies only its template path; the effects come from the asset
    // registered beside it, and a missing manager gives null.
    return surfaces != nullptr ? OfSurfaceTemplate(surfaces->SurfaceTemplate()) : nullptr;
}

std::shared_ptr<Platform::Material> EffectTemplates::MudParticleMaterial(const std::string& mudParticlesPath)
{
    // Finds the material for any path that went through RegisterMudParticles, without building the
    // spray object.
    return Platform::Resources::LoadAsset<Platform::Material>(mudParticlesPath + MATERIAL_ASSET_SUFFIX);
}
