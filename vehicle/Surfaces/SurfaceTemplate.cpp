/*
 * Registers the template that SurfaceManager can clone for each tile: a root with the Surface
 * component and two child holders, one for drawing and one for collision. The Register without
 * arguments sets up the effect templates and then the standard path with default effects; other
 * paths pass their own effects to the overload.
 */
#include "vehicle/Surfaces/SurfaceTemplate.h"

#include <memory>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/terrain/TerrainBuilder.h"
#include "vehicle/Surfaces/Surface.h"

void SurfaceTemplate::Register()
{
    EffectTemplates::Register();
    Register(TEMPLATE_PATH, EffectTemplates::SurfaceEffects{});
}

void SurfaceTemplate::Register(const std::string& resourcePath, EffectTemplates::SurfaceEffects effects)
{
    EffectTemplates::SetOfSurfaceTemplate(resourcePath, effects);
    // The effects are captured by copy because the builder can run after this call has returned.
    Platform::Resources::RegisterTemplate(resourcePath, [effects](Platform::SceneObject& root) {
        auto* surface = root.AddComponent<Surface>();
        surface->m_mudParticles = effects.mudParticles;
        surface->m_lumpParticles = effects.lumpParticles;
        surface->m_decals = effects.decals;
        Platform::SceneObject* render = Platform::SceneObject::Create(RENDER_HOLDER_NAME, &root);
        surface->m_meshFilter = render->AddComponent<Platform::MeshFilter>();
        surface->m_meshRenderer = render->AddComponent<Platform::MeshRenderer>();
        // Made inside the builder, so separate runs do not share a material.
        surface->m_terrainMaterial =
            std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, MATERIAL_NAME);
        Platform::SceneObject* collider = Platform::SceneObject::Create(COLLIDER_HOLDER_NAME, &root);
        // Only the collider holder goes on the terrain layer, in place of the tile whose own
        // collider is switched off.
        collider->SetLayer(Platform::TerrainBuilder::TerrainLayer());
        surface->m_colliderMeshFilter = collider->AddComponent<Platform::MeshFilter>();
        collider->AddComponent<Platform::MeshCollider>();
    });
}
