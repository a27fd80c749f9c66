#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class Material;
class SceneObject;
}

// The templates of the wheel and ground effects, by resource path, and the set a surface template
// names. Each surface template comes with such a set (registered with it, see SurfaceTemplate), so
// the effects of the current stage are found from its surface manager's template path without
// building a surface. Main thread only.
class EffectTemplates
{
public:
    // A flung lump: `MudLump` with its moving child.
    static constexpr const char* MUD_LUMP_PATH = "Effects/MudLump";
    // A ground decal: an object with `Decal`.
    static constexpr const char* MUD_DECAL_PATH = "Effects/MudDecal";
    // A mud spray whose `MudParticles` holds the simplified particle material.
    static constexpr const char* MUD_PARTICLES_PATH = "Effects/MudParticles";
    // The upgrade burst: a particle system that plays once.
    static constexpr const char* UPGRADE_BURST_PATH = "Effects/UpgradeBurst";
    // Lumps that stick to a tyre, three shapes.
    static constexpr const char* TYRE_LUMP_PATHS[] = {"Effects/TyreLumpRound", "Effects/TyreLumpFlat",
                                                      "Effects/TyreLumpChunk"};

    // What a surface template names for the effects over it.
    struct SurfaceEffects
    {
        std::string mudParticles = MUD_PARTICLES_PATH;
        std::string lumpParticles = MUD_LUMP_PATH;
        std::string decals = MUD_DECAL_PATH;
    };

    EffectTemplates() = delete;

    // Registers the shipped effect templates with the current application; again replaces them.
    static void Register();
    // Builds the upgrade burst under `root` (what its template builds), for a model made in place.
    static void BuildUpgradeBurst(Platform::SceneObject& root);
    // Registers a mud-particle template (a spray carrying `material`) under `resourcePath`.
    static void RegisterMudParticles(const std::string& resourcePath, std::shared_ptr<Platform::Material> material);

    // The effects named by a surface template; null when the template registered none.
    static std::shared_ptr<const SurfaceEffects> OfSurfaceTemplate(const std::string& surfaceTemplatePath);
    static void SetOfSurfaceTemplate(const std::string& surfaceTemplatePath, SurfaceEffects effects);
    // The effects of the current stage's surface template; null without a stage, a surface manager
    // or a registered set.
    static std::shared_ptr<const SurfaceEffects> Current();
    // The simplified material of a mud-particle template; null when the path names none.
    static std::shared_ptr<Platform::Material> MudParticleMaterial(const std::string& mudParticlesPath);
};
