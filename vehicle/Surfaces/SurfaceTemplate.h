#pragma once

// The shipped surface template: a render holder drawing the terrain material and a collider holder
// with a mesh collider on the layer "terrain". Main thread only.
class SurfaceTemplate
{
public:
    static constexpr const char* TEMPLATE_PATH = "Surfaces/Surface";
    static constexpr const char* RENDER_HOLDER_NAME = "Render";
    static constexpr const char* COLLIDER_HOLDER_NAME = "Collider";
    static constexpr const char* MATERIAL_NAME = "Terrain";

    SurfaceTemplate() = delete;

    // Registers the template with the current application; again replaces it.
    static void Register();
};
