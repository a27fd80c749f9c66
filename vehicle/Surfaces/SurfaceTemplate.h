#pragma once

#include <string>

#include "vehicle/Effects/EffectTemplates.h"

// The shipped surface template: a render holder drawing the terrain material and a collider holder
// with a mesh collider on the layer "terrain"; its surface names the mud-particle, lump and decal
// templates of the wheel effects over it. Main thread only.
class SurfaceTemplate
{
public:
    static constexpr const char* TEMPLATE_PATH = "Surfaces/Surface";
    static constexpr const char* RENDER_HOLDER_NAME = "Render";
    static constexpr const char* COLLIDER_HOLDER_NAME = "Collider";
    static constexpr const char* MATERIAL_NAME = "Terrain";

    SurfaceTemplate() = delete;

    // Registers the template with the current application; again replaces it. Registers the
    // shipped effect templates too.
    static void Register();
    // Registers a surface template under `resourcePath` whose surfaces name `effects`; the set is
    // also found by path (EffectTemplates::OfSurfaceTemplate) without building a surface.
    static void Register(const std::string& resourcePath, EffectTemplates::SurfaceEffects effects);
};
