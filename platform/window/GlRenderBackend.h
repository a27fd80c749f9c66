#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlText.h"

namespace Platform {

class Application;
class Mesh;
class TerrainData;
class Texture;
struct UiMesh;

// Draws the render state with OpenGL 3.3 core into an off-screen image the size of the window's
// drawable area, then shows it: run-time meshes with their material's colour and texture, terrain
// tiles from their heightmaps with the texture weights blended, one directional light with ambient,
// fog and sky colour from the render settings, render-texture cameras and their copies to the
// screen, and over all of that the screen-space canvases in sorting order (images, raw images,
// text, masks, group alpha). Where the quality level has shadows and the sun asks for them, each
// camera's view area gets a shadow map from the sun: drawn from the renderers that cast (terrain
// only where it is set to), and read by those that receive, hard or softened as the level and the
// sun say. Needs a current context; made after the window, destroyed before it.
class GlRenderBackend final : public RenderBackend {
public:
    // Null, with `error` set, when the shaders do not build.
    static std::unique_ptr<GlRenderBackend> Create(Application& app, std::string& error);
    ~GlRenderBackend() override;

    // The size of the window's drawable area that frames are shown in.
    void SetScreenSize(glm::ivec2 size);
    glm::ivec2 ScreenSize() const { return m_screenSize; }
    // The size of the image frames are drawn into: the screen's current resolution, which may be
    // below the window's size, where a quality level scales the resolution down.
    glm::ivec2 FrameSize() const { return m_screen.size; }

    void BeginFrame() override;
    void EndFrame() override;
    void DrawCamera(Camera& camera, std::span<Renderer* const> renderers) override;
    void CopyToScreen(const RenderTexture& source, const Material* material) override;

    // The last finished frame at FrameSize(), RGBA8, rows top to bottom.
    std::vector<uint8_t> ReadScreen() const;
    // Draw calls of the last frame (meshes, terrain tiles and interface batches).
    int32_t LastDrawCalls() const { return m_drawCalls; }
    // Draw calls of the last frame's shadow maps (counted in LastDrawCalls too); 0 with shadows off.
    int32_t LastShadowDrawCalls() const { return m_shadowDrawCalls; }

    // The sun's shadows are drawn within this distance of each camera, in metres.
    static constexpr float SHADOW_DISTANCE = 50.0f;
    // Texels along each side of the shadow map.
    static constexpr int32_t SHADOW_MAP_SIZE = 1024;

private:
    struct GpuMesh {
        uint32_t vao = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        int32_t indexCount = 0;
        uint64_t version = 0;
        void Release();
    };
    struct Target {
        uint32_t framebuffer = 0;
        uint32_t colour = 0;
        uint32_t depth = 0;
        glm::ivec2 size{0};
        void Release();
        void Resize(glm::ivec2 newSize);
    };
    template<class Key>
    struct Cached {
        std::weak_ptr<const Key> owner;
        GpuMesh mesh;
    };
    struct ShadowMap {
        uint32_t framebuffer = 0;
        uint32_t depth = 0;
        void Release();
        void Create();
    };
    // How the lit pass reads the shadow map drawn for the current camera.
    struct ShadowView {
        glm::mat4 viewProjection{1.0f};
        float texelMetres = 0.0f;
        float depthMetres = 1.0f;
        bool soft = false;
    };
    struct CachedTexture {
        std::weak_ptr<const Texture> owner;
        uint32_t texture = 0;
        glm::ivec2 size{0};
    };

    explicit GlRenderBackend(Application& app);
    bool Build(std::string& error);

    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    const GpuMesh* TerrainMeshFor(const std::shared_ptr<TerrainData>& data);
    uint32_t TextureFor(const std::shared_ptr<Texture>& texture);
    Target* TargetFor(const RenderTexture& texture);
    void DrawShadowMap(const Camera& camera, const glm::vec3& lightDirection, ShadowView& view);
    void DrawCanvases();
    void DrawUiMesh(const UiMesh& mesh, const glm::mat4& toScreen, float alpha, uint32_t texture, bool alphaTexture);
    void DrawText(const class TextLabel& label, const glm::mat4& toScreen, float alpha);
    void Prune();

    Application* m_app;
    glm::ivec2 m_screenSize{1, 1};
    Target m_screen;
    GlProgram m_lit;
    GlProgram m_litShadowed;
    GlProgram m_depth;
    ShadowMap m_shadowMap;
    GlProgram m_ui;
    GlProgram m_copy;
    GpuMesh m_uiBatch;
    uint32_t m_emptyVao = 0;
    uint32_t m_whiteTexture = 0;
    GlText m_text;
    bool m_hasFont = false;
    std::map<const Mesh*, Cached<Mesh>> m_meshes;
    std::map<const TerrainData*, Cached<TerrainData>> m_terrains;
    std::map<const Texture*, CachedTexture> m_textures;
    std::map<const RenderTexture*, Target> m_targets;
    int32_t m_drawCalls = 0;
    int32_t m_shadowDrawCalls = 0;
    int64_t m_frames = 0;
};

}
