/*
 * Draws each frame with OpenGL into an off-screen image and then stretches that over the window.
 * BeginFrame sizes and clears the image, DrawCamera draws lit meshes and terrains into it or into
 * a render texture, CopyToScreen lays a render texture over it, and EndFrame adds the canvases and
 * shows the result. GPU copies of meshes, terrains and images are made on first use and keyed by
 * the source's address, with a weak owner to tell a reused address, until Prune drops the dead
 * ones. The passes share GL state, so what one leaves set matters to the next.
 */
#include "platform/window/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiMesh.h"

namespace Platform {

namespace {

// The lit pass's shaders; their shadowed forms are built with SHADOWS defined, so the unshadowed
// ones stay as cheap as before shadows existed.
const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
// The point in the shadow map, moved off its surface along the normal first, which keeps lit faces
// free of acne. The sun's projection is affine, so it interpolates exactly across a triangle.
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uModel) * aNormal;
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * world;
#ifdef SHADOWS
    float lengthSquared = dot(vNormal, vNormal);
    vec3 offset = lengthSquared > 0.0 ? vNormal * (inversesqrt(lengthSquared) * uNormalOffset) : vec3(0.0);
    vShadow = (uLightViewProjection * vec4(vWorld + offset, 1.0)).xyz * 0.5 + 0.5;
#endif
}
)";

// Lights the product of tint, vertex colour and texel with ambient light plus the sun's diffuse
// share; a zero normal counts as facing the sun fully. The shadow look-up is skipped where diffuse
// is already 0. Fog then keeps a share of the lit colour: in linear mode with start 10 and end 50,
// a point 30 away keeps (50 - 30) / 40 = 0.5. Alpha is passed on unfogged.
const char* const LIT_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec4 uFogColour;
uniform int uFogMode;
uniform vec3 uFog;
out vec4 oColour;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform int uReceive;
uniform int uSoft;
uniform float uTexel;
uniform float uBias;
uniform float uShadowDistance;
// The share of the sun's light that reaches this point: 1 in the open, 0 fully shadowed.
float SunVisibility() {
    vec3 at = vShadow;
    if (at.z >= 1.0) return 1.0;
    at.z -= uBias;
    float visible;
    if (uSoft == 0) {
        visible = texture(uShadowMap, at);
    } else {
        visible = 0.0;
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                visible += texture(uShadowMap, vec3(at.xy + vec2(x, y) * (1.5 * uTexel), at.z));
            }
        }
        visible /= 9.0;
    }
    // Shadows fade out towards the edge of the shadowed distance rather than stopping at a line.
    float far = smoothstep(0.8 * uShadowDistance, uShadowDistance, distance(vWorld, uCamera));
    return mix(visible, 1.0, far);
}
#endif
void main() {
    vec4 base = uColour * vColour * texture(uTexture, vUv);
    float lengthSquared = dot(vNormal, vNormal);
    float diffuse = lengthSquared > 0.0 ? max(dot(vNormal * inversesqrt(lengthSquared), -uLightDirection), 0.0) : 1.0;
#ifdef SHADOWS
    if (uReceive == 1 && diffuse > 0.0) diffuse *= SunVisibility();
#endif
    vec3 lit = base.rgb * (uAmbient + uLightColour * diffuse);
    float d = distance(vWorld, uCamera);
    float keep = 1.0;
    if (uFogMode == 1) keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) keep = exp(-uFog.z * d);
    else if (uFogMode == 3) keep = exp(-(uFog.z * d) * (uFog.z * d));
    oColour = vec4(mix(uFogColour.rgb, lit, keep), base.a);
}
)";

// Reads attribute 0 alone, the position in the lit vertex layout, so the shadow pass can draw the
// same vertex arrays as the lit pass.
const char* const DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() {
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: the shadow framebuffer has no colour image, and the depth is stored without
// any help from the shader.
const char* const DEPTH_FRAGMENT = R"(#version 330 core
void main() {
}
)";

// Maps pixels, counted from the bottom left, to clip space: on a screen 800 wide, x = 200 becomes
// 200 / 800 * 2 - 1 = -0.5. The depth is a constant 0, as the interface is layered by drawing
// order.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColour;
out vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaTexture at 1 the texture's red channel is taken as coverage that scales the vertex
// alpha and leaves the colour alone, which is how glyphs are drawn. uAlpha fades the result on
// either path.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
uniform float uAlpha;
out vec4 oColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 colour = uAlphaTexture == 1 ? vec4(vColour.rgb, vColour.a * texel.r) : vColour * texel;
    oColour = vec4(colour.rgb, colour.a * uAlpha);
}
)";

// Builds its triangle from the vertex number, without any buffer: 0, 1 and 2 give the corners (0,
// 0), (2, 0) and (0, 2), so the clip positions (-1, -1), (3, -1) and (-1, 3). This one triangle
// covers the whole viewport, and vUv runs from 0 to 1 over the visible part.
const char* const COPY_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const COPY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 oColour;
void main() {
    oColour = texture(uTexture, vUv) * uTint;
}
)";

// At or below the least alpha nothing is drawn.
constexpr float MIN_VISIBLE_ALPHA = 1.0f / 255.0f;

// Colours of the terrain's texture layers, in layer order: the ground, a path, mud, rock and sand.
constexpr std::array<glm::vec3, 6> TERRAIN_PALETTE{{
    {0.36f, 0.52f, 0.24f},
    {0.55f, 0.44f, 0.30f},
    {0.33f, 0.25f, 0.17f},
    {0.50f, 0.49f, 0.47f},
    {0.76f, 0.69f, 0.50f},
    {0.28f, 0.40f, 0.20f},
}};

// The interleaved vertex of both meshes and terrains. A changed field type must be matched by the
// component count in Upload and by the attribute in LIT_VERTEX; offsets follow by themselves
// through offsetof.
struct LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
    glm::vec2 uv;
};

// Makes the three GL objects on the first call and refills them on later ones, so a changed mesh
// keeps its ids. A zero `vao` stands for all three being absent, which GpuMesh::Release upholds by
// zeroing them together.
void Upload(uint32_t& vao, uint32_t& vertexBuffer, uint32_t& indexBuffer, const std::vector<LitVertex>& vertices,
            const std::vector<uint32_t>& indices)
{
    if (vao == 0) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LitVertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // The element buffer binding belongs to the vertex array's state, so it must be made while
    // `vao` is bound. A draw then needs to bind nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(LitVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LitVertex, uv)));
    // Unbinding keeps a later element buffer binding from being recorded into this mesh's vertex
    // array.
    glBindVertexArray(0);
}

// Leaves the new texture bound on the active unit, so callers bind what they need afterwards. A
// null `rgba` reserves storage with undefined contents, which is how Target::Resize gets its
// colour image.
uint32_t MakeTexture(glm::ivec2 size, const void* rgba)
{
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are uploaded, so the filter must not be one that asks for them: GL's default
    // does, and the texture would then count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

glm::vec3 ToVec3(const Colour& colour)
{
    return glm::vec3(colour);
}

// The screen rectangle (x, y, width, height in pixels) of a transform's rectangle.
glm::vec4 ScreenRectOf(RectangleTransform& rect)
{
    // Taking the least and greatest of the four corners gives the upright box around them, so a
    // rotated rectangle is widened to its bounds.
    const std::array<glm::vec3, 4> corners = rect.GetWorldCorners();
    glm::vec2 low(corners[0]);
    glm::vec2 high(corners[0]);
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low, high - low};
}

// Both rectangles are (x, y, width, height). Disjoint ones give a size of 0 and not a negative
// one: spans of 0 to 10 and 20 to 30 give low 20 and high 10, and the difference of -10 is raised
// to 0. DrawCanvases skips such an item.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b)
{
    const glm::vec2 low = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 high = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return {low, glm::max(high - low, glm::vec2(0.0f))};
}

}

// Can be called again without harm, since the zeroed ids turn a second call into a no-op and make
// the next Upload generate new objects.
void GlRenderBackend::GpuMesh::Release()
{
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
    vao = vertexBuffer = indexBuffer = 0;
}

// The framebuffer's id stands for all three objects, because Resize makes them together. Zeroing
// the size as well keeps it in step with there being no image.
void GlRenderBackend::Target::Release()
{
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    framebuffer = colour = depth = 0;
    size = glm::ivec2(0);
}

// Keeps the image if the size is unchanged; otherwise the old one is dropped and the new one's
// pixels are undefined until something clears or draws them. When it rebuilds, it leaves its own
// framebuffer bound.
void GlRenderBackend::Target::Resize(glm::ivec2 newSize)
{
    // A framebuffer with a zero-sized image is incomplete, so each side is raised to at least one
    // pixel.
    newSize = glm::max(newSize, glm::ivec2(1));
    if (framebuffer != 0 && newSize == size) {
        return;
    }
    Release();
    size = newSize;
    colour = MakeTexture(size, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    // The storage packs depth and stencil together, so it is attached to the combined point that
    // serves both.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
}

// Needs a current GL context. On failure the half-built backend is destroyed on return and the
// caller gets null, with the reason in `error`.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Application& app, std::string& error)
{
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(app));
    if (!backend->Build(error)) {
        return nullptr;
    }
    return backend;
}

GlRenderBackend::GlRenderBackend(Application& app) : m_app(&app) {}

// The GL context must still be current here, since each deletion goes through it. The shader
// programs are members and delete themselves afterwards.
GlRenderBackend::~GlRenderBackend()
{
    for (auto& [key, cached] : m_meshes) {
        cached.mesh.Release();
    }
    for (auto& [key, cached] : m_terrains) {
        cached.mesh.Release();
    }
    for (auto& [key, cached] : m_textures) {
        glDeleteTextures(1, &cached.texture);
    }
    for (auto& [key, target] : m_targets) {
        target.Release();
    }
    m_screen.Release();
    m_shadowMap.Release();
    m_uiBatch.Release();
    if (m_emptyVao != 0) {
        glDeleteVertexArrays(1, &m_emptyVao);
    }
    if (m_whiteTexture != 0) {
        glDeleteTextures(1, &m_whiteTexture);
    }
}

bool GlRenderBackend::Build(std::string& error)
{
    // GLSL wants the #version line first, ahead of any define. The lit sources therefore leave it
    // out, and prefixing it here, with or without SHADOWS, makes two programs from one text.
    const std::string plain = "#version 330 core\n";
    const std::string shadowed = plain + "#define SHADOWS 1\n";
    if (!m_lit.Build((plain + LIT_VERTEX).c_str(), (plain + LIT_FRAGMENT).c_str(), error) ||
        !m_litShadowed.Build((shadowed + LIT_VERTEX).c_str(), (shadowed + LIT_FRAGMENT).c_str(), error) ||
        !m_depth.Build(DEPTH_VERTEX, DEPTH_FRAGMENT, error) || !m_ui.Build(UI_VERTEX, UI_FRAGMENT, error) ||
        !m_copy.Build(COPY_VERTEX, COPY_FRAGMENT, error)) {
        return false;
    }
    const std::array<uint8_t, 4> white{255, 255, 255, 255};
    // Multiplying by white changes nothing, so untextured draws bind this texel and need no shader
    // variant of their own.
    m_whiteTexture = MakeTexture({1, 1}, white.data());
    // The core profile does not draw without a vertex array bound, even for the copy pass, which
    // reads no attributes.
    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_uiBatch.vao);
    glGenBuffers(1, &m_uiBatch.vertexBuffer);
    glGenBuffers(1, &m_uiBatch.indexBuffer);
    // The interface's vertex layout is recorded once here. DrawUiMesh later refills the same two
    // buffers, so the recorded attribute pointers stay valid.
    glBindVertexArray(m_uiBatch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiBatch.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiBatch.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glBindVertexArray(0);
    // A font that fails to open does not fail the build: the outcome is kept in m_hasFont, and
    // DrawText returns early without it.
    m_hasFont = m_text.Open(
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    return true;
}

// Takes the window's size in pixels, which EndFrame stretches the image over and BeginFrame falls
// back on when the Screen service reports no usable resolution.
void GlRenderBackend::SetScreenSize(glm::ivec2 size)
{
    m_screenSize = glm::max(size, glm::ivec2(1));
}

// Has to run before the frame's cameras: it gives them the image they draw into and wipes the last
// frame from it.
void GlRenderBackend::BeginFrame()
{
    m_drawCalls = 0;
    m_shadowDrawCalls = 0;
    // The game draws at the screen's current resolution, which a lower quality sets below the
    // window's: cameras and canvases lay out in it, and the image is stretched over the window.
    const Screen& screen = m_app->Service<Screen>();
    const glm::ivec2 current(screen.Width(), screen.Height());
    // Both sides must be at least 1 for the Screen's resolution to count; 0 x 600, for one, gives
    // the window's size instead.
    m_screen.Resize(current.x >= 1 && current.y >= 1 ? current : m_screenSize);
    glBindFramebuffer(GL_FRAMEBUFFER, m_screen.framebuffer);
    glViewport(0, 0, m_screen.size.x, m_screen.size.y);
    // glClear respects the scissor rectangle, so a test left on would keep old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Creates the entry on first use and rebuilds its image when the texture's size has changed.
// CopyToScreen and TextureFor look up the same address without creating, so a render texture has
// no picture for them until a camera has targeted it.
GlRenderBackend::Target* GlRenderBackend::TargetFor(const RenderTexture& texture)
{
    Target& target = m_targets[&texture];
    target.Resize({texture.Width(), texture.Height()});
    return &target;
}

namespace {

// The light the scene is lit by: the render settings' sun, or else the first directional light.
Light* FindSun(Application& app, RenderSettings& settings)
{
    // A chosen sun that is switched off is passed over for the list below, not taken as a wish for
    // no sun.
    Light* sun = settings.Sun().Get();
    if (sun != nullptr && sun->IsActiveAndEnabled()) {
        return sun;
    }
    for (Light* light : app.Service<RenderService>().Lights()) {
        if (light->Type() == LightType::Directional) {
            return light;
        }
    }
    // DrawCamera replaces a missing sun with a fixed direction and a grey light, and draws no
    // shadows.
    return nullptr;
}

// A renderer's drawn colour: its material's colour, faded by the material's transparency value.
Colour DrawColour(const Material* material)
{
    Colour colour = material != nullptr ? material->MainColour() : Colours::WHITE;
    if (material != nullptr && material->HasParameter(Material::TRANSPARENCY)) {
        // The value acts as an opacity: 1 leaves the alpha as it is and 0 hides the surface, so an
        // alpha of 0.8 with a value of 0.5 is drawn at 0.4. The clamp keeps a stray value from
        // raising the alpha or turning it negative.
        colour.a *= std::clamp(material->GetFloat(Material::TRANSPARENCY), 0.0f, 1.0f);
    }
    return colour;
}

// Bit n of the mask stands for layer n: layer 3 tests 1 << 3 = 8, so a mask of 9 shows layers 0
// and 3. The layer has to lie between 0 and 31 for the shift to be defined.
bool SeesLayer(const Camera& camera, const SceneObject& object)
{
    return (camera.CullingMask() & (1u << static_cast<uint32_t>(object.Layer()))) != 0;
}

// Whether anything the camera draws shows shadows; a camera that only shows others' images needs
// no shadow map.
bool ReceivesShadows(const Camera& camera, std::span<Renderer* const> renderers)
{
    for (const Renderer* renderer : renderers) {
        if (renderer->ReceiveShadows() && renderer->ShadowCasting() != ShadowCastingMode::ShadowsOnly &&
            dynamic_cast<const MeshRenderer*>(renderer) != nullptr) {
            return true;
        }
    }
    // Terrains have no receive setting to ask, as DrawCamera turns uReceive on for all of them, so
    // one that is drawn and on a visible layer is enough.
    for (const Terrain* terrain : Terrain::ActiveTerrains()) {
        if (terrain->DrawHeightmap() && SeesLayer(camera, terrain->Owner())) {
            return true;
        }
    }
    return false;
}

// Metres towards the sun beyond the shadowed view area in which casters still count.
constexpr float CASTER_REACH = 100.0f;

}

// Called once, by the first camera that needs shadows. The size is fixed, so later cameras and
// frames draw into the same map.
void GlRenderBackend::ShadowMap::Create()
{
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth gives each look-up a 2x2 blend of the comparisons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Past the map's edge everything is in the open.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A stored depth of 1 passes the less-or-equal comparison for any point up to the far plane,
    // so a look-up beyond the edge comes back as 1, fully lit.
    const std::array<float, 4> farthest{1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest.data());
    // Makes a look-up return the outcome of comparing depths instead of the depth itself, as
    // sampler2DShadow in the lit shader requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour image to draw to or read from; without these two calls GL 3.3 may treat
    // the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void GlRenderBackend::ShadowMap::Release()
{
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &depth);
    }
    framebuffer = depth = 0;
}

// Renders the scene's depth as the sun sees it and fills `view` with the matrix and scales that
// DrawCamera hands to the lit shader. The one map is fitted to this camera, so the camera's own
// pass must follow before another camera redraws it. The shadow framebuffer and viewport are left
// set, and the caller sets its own afterwards.
void GlRenderBackend::DrawShadowMap(const Camera& camera, const glm::vec3& lightDirection, ShadowView& view)
{
    if (m_shadowMap.framebuffer == 0) {
        m_shadowMap.Create();
    }
    // The camera's view out to the shadow distance, wrapped in a sphere so that the map covers the
    // same size of ground however the camera turns.
    const glm::mat4 toWorld = glm::inverse(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    const float nearClip = camera.NearClipPlane();
    // Keeps the divisor of the next line above zero even when the far plane is at or before the
    // near one.
    const float farClip = std::max(camera.FarClipPlane(), nearClip + 0.001f);
    // The share of the way from the near to the far plane at which shadows end. With planes at 1
    // and 201, a shadow distance of 51 would give 50 / 200 = 0.25. The clamp stops it at the far
    // plane when that is the closer one.
    const float reach = std::clamp((SHADOW_DISTANCE - nearClip) / (farClip - nearClip), 0.0f, 1.0f);
    std::array<glm::vec3, 8> corners{};
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        // The two low bits of i choose the signs, so 0 to 3 run through (-1, -1), (1, -1), (-1, 1)
        // and (1, 1).
        const glm::vec2 corner((i & 1u) != 0 ? 1.0f : -1.0f, (i & 2u) != 0 ? 1.0f : -1.0f);
        const glm::vec4 nearPoint = toWorld * glm::vec4(corner, -1.0f, 1.0f);
        const glm::vec4 farPoint = toWorld * glm::vec4(corner, 1.0f, 1.0f);
        corners[i] = glm::vec3(nearPoint) / nearPoint.w;
        // Depth grows evenly along the edge from a near corner to its far corner, so mixing by
        // `reach` lands on the plane at the shadow distance. Slots 0 to 3 hold the near corners
        // and 4 to 7 these cut-off far ones.
        corners[i + 4] = glm::mix(corners[i], glm::vec3(farPoint) / farPoint.w, reach);
        centre += corners[i] + corners[i + 4];
    }
    centre /= 8.0f;
    // Starting from 1 sets a least size, so a tiny view cannot shrink the projection to nothing.
    float radius = 1.0f;
    for (const glm::vec3& corner : corners) {
        radius = std::max(radius, glm::distance(corner, centre));
    }
    // Rounded up to a quarter metre so rounding noise in the camera's pose does not resize the map.
    radius = std::ceil(radius * 4.0f) / 4.0f;
    // lookAt cannot build its axes when up is parallel to the line of sight, so a nearly vertical
    // sun takes z as up instead.
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The eye stands radius + CASTER_REACH before the centre. The sphere therefore fills the
    // depths from CASTER_REACH to CASTER_REACH + 2 * radius, where the projection ends, and the
    // stretch in front of it is left for casters nearer the sun.
    const glm::mat4 lightView = glm::lookAt(centre - lightDirection * (radius + CASTER_REACH), centre, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + CASTER_REACH);
    // Moving the map only by whole texels keeps shadow edges from crawling as the camera moves.
    const float half = static_cast<float>(SHADOW_MAP_SIZE) * 0.5f;
    // Where the world's origin falls on the map, in texels from its middle. The difference to the
    // nearest whole texel, turned back into clip units, is the shift: an origin at 12.3 texels
    // moves by -0.3 / half, which ties the texel grid to the world and not to the camera.
    const glm::vec2 origin = glm::vec2(projection * lightView * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) * half;
    const glm::vec2 shift = (glm::round(origin) - origin) / half;
    // The fourth column is the translation, and w is 1 in an orthographic projection, so adding
    // here moves the finished clip position by exactly the shift.
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    view.viewProjection = projection * lightView;
    // The ground one texel covers: a radius of 20 on a map 2000 texels wide would give 40 / 2000 =
    // 0.02 metres. DrawCamera scales its normal offset and depth bias by it, so both grow as the
    // map gets coarser.
    view.texelMetres = 2.0f * radius / static_cast<float>(SHADOW_MAP_SIZE);
    view.depthMetres = 2.0f * radius + CASTER_REACH;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowMap.framebuffer);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A depth clear obeys the depth mask, so writing has to be on before the clear below as well
    // as for the casters.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depths away from the sun in proportion to the surface's slope, against acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_depth.Use();
    // Draws the same GPU copies as the lit pass, with positions alone being used. Shadow draws
    // raise both counters, so the total includes them.
    const auto draw = [&](const GpuMesh& mesh, const glm::mat4& model) {
        m_depth.Set("uModelViewProjection", view.viewProjection * model);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
        ++m_shadowDrawCalls;
    };
    // Casters are all the renderers the camera could see, not only those in its view: one outside it
    // may still throw its shadow into it.
    for (Renderer* renderer : m_app->Service<RenderService>().Renderers()) {
        // ShadowsOnly renderers get past this test: they cast here and are then left out of the
        // visible pass in DrawCamera.
        if (renderer->ShadowCasting() == ShadowCastingMode::Off || dynamic_cast<MeshRenderer*>(renderer) == nullptr ||
            !SeesLayer(camera, renderer->Owner())) {
            continue;
        }
        // Translucent surfaces let the light through.
        if (DrawColour(renderer->GetSharedMaterial().get()).a < 1.0f) {
            continue;
        }
        const Bounds bounds = renderer->WorldBounds();
        // The light's view keeps metres and has the sphere's centre at x = y = 0. A caster is
        // skipped when it lies off to one side by more than both radii: with 30 and 2, anything
        // beyond 32. Its depth is not looked at, so one far up towards the sun still passes.
        const glm::vec2 across(lightView * glm::vec4(bounds.center, 1.0f));
        const float size = glm::length(bounds.extents);
        if (std::abs(across.x) > radius + size || std::abs(across.y) > radius + size) {
            continue;
        }
        const MeshFilter* filter = renderer->Owner().GetComponent<MeshFilter>();
        const GpuMesh* mesh = filter != nullptr ? MeshFor(filter->GetSharedMesh()) : nullptr;
        if (mesh != nullptr && mesh->indexCount > 0) {
            draw(*mesh, renderer->Owner().GetTransform().LocalToWorldMatrix());
        }
    }
    for (Terrain* terrain : Terrain::ActiveTerrains()) {
        if (!terrain->CastShadows() || !terrain->DrawHeightmap() || !SeesLayer(camera, terrain->Owner())) {
            continue;
        }
        // The terrain's mesh starts at its own corner, so a move to the terrain's position is the
        // whole model matrix, as in the lit pass.
        if (const GpuMesh* mesh = TerrainMeshFor(terrain->Data())) {
            draw(*mesh, glm::translate(glm::mat4(1.0f), terrain->Position()));
        }
    }
    // The offset is meant for stored shadow depths; left on, it would also push back the surfaces
    // of the lit pass.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Draws one camera from start to end: its shadow map if one is needed, the clear, the given
// renderers in the order they come, and the terrains. Translucent surfaces blend over whatever the
// target already holds, so the caller's order shows in the picture.
void GlRenderBackend::DrawCamera(Camera& camera, std::span<Renderer* const> renderers)
{
    RenderSettings& settings = m_app->Service<RenderSettings>();
    Light* sun = FindSun(*m_app, settings);
    // Light travels along the forward axis of the sun's object. Without a sun, a fixed slanting
    // direction still gives surfaces some shape.
    const glm::vec3 lightDirection = sun != nullptr ? glm::normalize(sun->Owner().GetTransform().Forward())
                                                    : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    const ShadowQuality quality = m_app->Service<QualitySettings>().CurrentShadows();
    // The map uses an orthographic projection, which suits parallel light alone, hence the test
    // for a directional type. If any condition fails, the extra pass is saved and the plain shader
    // is used.
    const bool shadowed = quality != ShadowQuality::Off && sun != nullptr && sun->Type() == LightType::Directional &&
                          sun->Shadows() != LightShadows::None && ReceivesShadows(camera, renderers);
    ShadowView shadow;
    if (shadowed) {
        // Soft edges need the consent of both the quality level and the light; otherwise one
        // look-up replaces the nine.
        shadow.soft = quality == ShadowQuality::All && sun->Shadows() == LightShadows::Soft;
        DrawShadowMap(camera, lightDirection, shadow);
    }

    const std::shared_ptr<RenderTexture>& targetTexture = camera.GetTargetTexture();
    // Resizing inside TargetFor binds framebuffers and textures of its own, so the target is
    // fetched before the bind below.
    const Target* target = targetTexture ? TargetFor(*targetTexture) : &m_screen;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    const PixelRect pixels = camera.GetPixelRect();
    glViewport(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
               static_cast<GLsizei>(pixels.height));
    // A clear ignores the viewport but keeps to the scissor rectangle. This stops a camera that
    // covers part of the target from wiping the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
              static_cast<GLsizei>(pixels.height));

    // Sky mode clears to one flat colour: the sky material's if there is such a material, or else
    // the camera's background.
    Colour sky = camera.BackgroundColour();
    if (camera.ClearFlags() == CameraClearFlags::Sky && settings.SkyMaterial()) {
        sky = settings.SkyMaterial()->MainColour();
    }
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Sky:
    case CameraClearFlags::SolidColour:
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours earlier cameras left and draws over them, since with the depth wiped
    // nothing of theirs can hide the new surfaces.
    case CameraClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes come from several winding conventions; both faces are drawn.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const GlProgram& lit = shadowed ? m_litShadowed : m_lit;
    lit.Use();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    lit.Set("uViewProjection", viewProjection);
    lit.Set("uCamera", camera.Owner().GetTransform().Position());
    // A sampler is given a unit number and not a texture's id. Unit 0 carries the surface's
    // texture, unit 1 the shadow map.
    lit.Set("uTexture", 0);
    const glm::vec3 lightColour = sun != nullptr ? ToVec3(sun->GetColour()) * sun->Intensity() : glm::vec3(0.8f);
    lit.Set("uLightDirection", lightDirection);
    lit.Set("uLightColour", lightColour);
    // The 0.15 is added to each channel after scaling, so a surface turned from the sun still
    // shows some of its colour under a black ambient light.
    lit.Set("uAmbient", ToVec3(settings.AmbientSkyColour()) * std::max(settings.AmbientIntensity(), 0.0f) + 0.15f);
    int32_t fogMode = 0;
    if (settings.Fog()) {
        // These numbers must match the branches in LIT_FRAGMENT: 0 is no fog, 1 linear, 2
        // exponential, and any further mode becomes 3, the squared exponential.
        fogMode = settings.GetFogMode() == FogMode::Linear ? 1 : settings.GetFogMode() == FogMode::Exponential ? 2 : 3;
    }
    lit.Set("uFogMode", fogMode);
    lit.Set("uFogColour", settings.FogColour());
    // Packed as start, end and density. The shader's linear mode reads the first two and its
    // exponential modes the third.
    lit.Set("uFog", glm::vec3(settings.FogStartDistance(), settings.FogEndDistance(), settings.FogDensity()));
    if (shadowed) {
        lit.Set("uShadowMap", 1);
        lit.Set("uLightViewProjection", shadow.viewProjection);
        lit.Set("uSoft", shadow.soft ? 1 : 0);
        // The width of a texel in texture coordinates, where the whole map spans 0 to 1; the soft
        // filter spaces its nine look-ups by 1.5 of these.
        lit.Set("uTexel", 1.0f / static_cast<float>(SHADOW_MAP_SIZE));
        lit.Set("uNormalOffset", 1.5f * shadow.texelMetres);
        // Worked out in metres, half a texel plus 2 centimetres, and divided by the map's depth
        // range because stored depths run from 0 to 1. Texels of 0.04 metres and a range of 200
        // give (0.02 + 0.02) / 200 = 0.0002.
        lit.Set("uBias", (0.5f * shadow.texelMetres + 0.02f) / shadow.depthMetres);
        lit.Set("uShadowDistance", SHADOW_DISTANCE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowMap.depth);
    }
    // The texture binds and uploads below act on the active unit. Were it still unit 1, the first
    // of them would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);

    for (Renderer* renderer : renderers) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        if (meshRenderer == nullptr || renderer->ShadowCasting() == ShadowCastingMode::ShadowsOnly) {
            continue;
        }
        const MeshFilter* filter = renderer->Owner().GetComponent<MeshFilter>();
        // MeshFor may upload here and leaves no vertex array bound when it does, so the mesh is
        // bound just before its draw.
        const GpuMesh* mesh = filter != nullptr ? MeshFor(filter->GetSharedMesh()) : nullptr;
        if (mesh == nullptr || mesh->indexCount == 0) {
            continue;
        }
        const std::shared_ptr<Material> material = renderer->GetSharedMaterial();
        // Translucent materials fade through either their colour's alpha or a transparency value.
        const Colour colour = DrawColour(material.get());
        if (colour.a <= MIN_VISIBLE_ALPHA) {
            continue;
        }
        const bool translucent = colour.a < 1.0f;
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Translucent surfaces are still hidden by nearer opaque ones, but they store no depth
            // themselves, so they do not block what is drawn behind them later.
            glDepthMask(GL_FALSE);
        }
        lit.Set("uModel", renderer->Owner().GetTransform().LocalToWorldMatrix());
        lit.Set("uColour", colour);
        if (shadowed) {
            lit.Set("uReceive", renderer->ReceiveShadows() ? 1 : 0);
        }
        // TextureFor can bind a texture of its own while uploading, so the bind has to follow it.
        // A result of 0 means there is nothing to show, and white takes its place.
        const uint32_t texture = material != nullptr ? TextureFor(material->MainTexture()) : 0;
        glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : m_whiteTexture);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
        if (translucent) {
            glDisable(GL_BLEND);
            // Left off, the next opaque mesh would store no depth and the next depth clear would
            // have no effect.
            glDepthMask(GL_TRUE);
        }
    }

    // Terrain colours sit in the vertices, so a white texture and a white tint pass them through
    // unchanged. TerrainMeshFor touches no texture binding, which lets this one hold for the whole
    // loop.
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    lit.Set("uColour", Colours::WHITE);
    if (shadowed) {
        lit.Set("uReceive", 1);
    }
    for (Terrain* terrain : Terrain::ActiveTerrains()) {
        if (!terrain->DrawHeightmap() || !SeesLayer(camera, terrain->Owner())) {
            continue;
        }
        const GpuMesh* mesh = TerrainMeshFor(terrain->Data());
        if (mesh == nullptr) {
            continue;
        }
        lit.Set("uModel", glm::translate(glm::mat4(1.0f), terrain->Position()));
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    // CopyToScreen does not set the scissor test itself and would be cut to this camera's
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// Fills the whole screen image with what was last drawn into `source`, stretched to fit.
void GlRenderBackend::CopyToScreen(const RenderTexture& source, const Material* material)
{
    // Looks up without creating, because a texture no camera has drawn to has no picture to copy.
    // The screen is then left as it was.
    const auto found = m_targets.find(&source);
    if (found == m_targets.end() || found->second.framebuffer == 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_screen.framebuffer);
    glViewport(0, 0, m_screen.size.x, m_screen.size.y);
    // The covering triangle lies at one depth in mid-range and would lose to nearer geometry. With
    // the test off GL writes no depth either, so the stored depths survive the copy.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    m_copy.Use();
    m_copy.Set("uTexture", 0);
    m_copy.Set("uTint", glm::vec4(1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found->second.colour);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
}

// Returns the mesh's GPU copy, uploading if it is new or its version differs from the one last
// uploaded, so an edit shows once the version moves on. A missing mesh or one without triangles
// gives null. The pointer leads into the cache and must not be kept beyond the frame, as Prune may
// erase the entry.
const GlRenderBackend::GpuMesh* GlRenderBackend::MeshFor(const std::shared_ptr<Mesh>& mesh)
{
    if (mesh == nullptr || mesh->TriangleCount() == 0) {
        return nullptr;
    }
    Cached<Mesh>& cached = m_meshes[mesh.get()];
    // An entry just created has no owner yet, so it also takes this branch and gets one.
    if (cached.owner.lock() != mesh) {
        // A new mesh at the address of one that went away.
        cached.mesh.Release();
        cached.owner = mesh;
    }
    if (cached.mesh.vao != 0 && cached.mesh.version == mesh->Version()) {
        return &cached.mesh;
    }
    const std::vector<glm::vec3>& positions = mesh->Vertices();
    const std::vector<glm::vec3>& normals = mesh->Normals();
    const std::vector<glm::vec2>& uvs = mesh->UV(0);
    std::vector<LitVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        // A vertex past the end of the normals starts from zero for the sum below to build on. One
        // that no face uses stays at zero and is lit as if it faced the sun.
        vertices[i].normal = i < normals.size() ? normals[i] : glm::vec3(0.0f);
        vertices[i].colour = glm::vec4(1.0f);
        vertices[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
    }
    if (normals.size() != positions.size()) {
        // Without normals each vertex takes the sum of its faces' normals.
        const std::vector<uint32_t>& triangles = mesh->Triangles();
        // Comparing t + 2 drops an incomplete triangle at the end and copes with an empty list,
        // where subtracting from the unsigned size would wrap around.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            // The cross product is twice as long as the triangle's area, so large faces weigh more
            // in the sum. It can stay unnormalised because the lit shaders scale normals to length
            // 1 themselves.
            const glm::vec3 face = glm::cross(positions[triangles[t + 1]] - positions[triangles[t]],
                                              positions[triangles[t + 2]] - positions[triangles[t]]);
            for (std::size_t k = 0; k < 3; ++k) {
                vertices[triangles[t + k]].normal += face;
            }
        }
    }
    Upload(cached.mesh.vao, cached.mesh.vertexBuffer, cached.mesh.indexBuffer, vertices, mesh->Triangles());
    cached.mesh.indexCount = static_cast<int32_t>(mesh->Triangles().size());
    cached.mesh.version = mesh->Version();
    return &cached.mesh;
}

// Turns the height grid into a mesh with one vertex per sample, coloured from the layer weights,
// and keeps it until the heights' version changes. A resolution below 2 has no cell to draw and
// would make the step divide by zero.
const GlRenderBackend::GpuMesh* GlRenderBackend::TerrainMeshFor(const std::shared_ptr<TerrainData>& data)
{
    if (data == nullptr || data->HeightmapResolution() < 2) {
        return nullptr;
    }
    Cached<TerrainData>& cached = m_terrains[data.get()];
    if (cached.owner.lock() != data) {
        cached.mesh.Release();
        cached.owner = data;
    }
    if (cached.mesh.vao != 0 && cached.mesh.version == data->HeightsVersion()) {
        return &cached.mesh;
    }
    const int32_t resolution = data->HeightmapResolution();
    const glm::vec3 size = data->Size();
    // Divides by the number of gaps, not samples: a resolution of 5 gives 0.25, so the fractions
    // run 0, 0.25, 0.5, 0.75, 1 and the last vertex lands on the far edge.
    const float step = 1.0f / static_cast<float>(resolution - 1);
    // Widening one factor first makes the product a 64-bit one on 64-bit platforms, so a large
    // grid does not overflow int32_t.
    std::vector<LitVertex> vertices(static_cast<std::size_t>(resolution) * resolution);
    for (int32_t z = 0; z < resolution; ++z) {
        for (int32_t x = 0; x < resolution; ++x) {
            const float u = static_cast<float>(x) * step;
            const float v = static_cast<float>(z) * step;
            LitVertex& vertex = vertices[static_cast<std::size_t>(z) * resolution + x];
            vertex.position = {u * size.x, data->GetHeight(x, z), v * size.z};
            // At the borders these ask for samples at -1 or at `resolution`, so GetHeight has to
            // accept coordinates one step outside the grid.
            const float left = data->GetHeight(x - 1, z);
            const float right = data->GetHeight(x + 1, z);
            const float down = data->GetHeight(x, z - 1);
            const float up = data->GetHeight(x, z + 1);
            // The height difference across two cells over their width in metres is the slope, and
            // the normal leans downhill. Heights of 3 on the left and 1 on the right with cells of
            // 1 metre give x = (3 - 1) / 2 = 1, a tilt towards +x. Both size.x and size.z must be
            // non-zero.
            vertex.normal = glm::normalize(
                glm::vec3((left - right) / (2.0f * step * size.x), 1.0f, (down - up) / (2.0f * step * size.z)));
            glm::vec3 colour = TERRAIN_PALETTE[0];
            if (data->AlphamapLayers() > 0) {
                const glm::ivec2 cell = data->AlphamapCell(u, v);
                const std::span<const float> weights = data->AlphamapCellWeights(cell.x, cell.y);
                glm::vec3 blended(0.0f);
                float total = 0.0f;
                for (std::size_t layer = 0; layer < weights.size(); ++layer) {
                    // Layers beyond the palette start over from its beginning: layer 7 takes entry
                    // 7 % 6 = 1.
                    blended += TERRAIN_PALETTE[layer % TERRAIN_PALETTE.size()] * weights[layer];
                    total += weights[layer];
                }
                // Dividing by the total evens out weights that do not add up to 1. If they are all
                // zero, the first palette colour set above stays.
                colour = total > 0.0f ? blended / total : colour;
            }
            vertex.colour = glm::vec4(colour, 1.0f);
            vertex.uv = {u, v};
        }
    }
    std::vector<uint32_t> indices;
    // Two triangles of three indices for each cell: 3 samples a side make 2 * 2 cells and 24
    // indices.
    indices.reserve(static_cast<std::size_t>(resolution - 1) * (resolution - 1) * 6);
    for (int32_t z = 0; z + 1 < resolution; ++z) {
        for (int32_t x = 0; x + 1 < resolution; ++x) {
            // Samples are numbered row by row along x. With a resolution of 3, the cell at x = 1,
            // z = 1 has corner 4 and gives the triangles 4, 7, 5 and 5, 7, 8, which share the edge
            // from 5 to 7.
            const auto corner = static_cast<uint32_t>(z * resolution + x);
            const auto row = static_cast<uint32_t>(resolution);
            indices.insert(indices.end(),
                           {corner, corner + row, corner + 1, corner + 1, corner + row, corner + row + 1});
        }
    }
    Upload(cached.mesh.vao, cached.mesh.vertexBuffer, cached.mesh.indexBuffer, vertices, indices);
    cached.mesh.indexCount = static_cast<int32_t>(indices.size());
    cached.mesh.version = data->HeightsVersion();
    return &cached.mesh;
}

// Gives the GL id to bind for a texture, or 0 if there is nothing to show, for which the drawing
// code substitutes white. The cache or the target keeps ownership, so callers must not delete the
// id.
uint32_t GlRenderBackend::TextureFor(const std::shared_ptr<Texture>& texture)
{
    if (texture == nullptr) {
        return 0;
    }
    // A render texture's picture is already on the GPU and was drawn with GL's bottom row first,
    // so it needs neither an upload nor the flip below.
    if (const auto* renderTexture = dynamic_cast<const RenderTexture*>(texture.get())) {
        const auto found = m_targets.find(renderTexture);
        return found != m_targets.end() ? found->second.colour : 0;
    }
    const auto* image = dynamic_cast<const Texture2D*>(texture.get());
    if (image == nullptr || image->Width() <= 0 || image->Height() <= 0) {
        return 0;
    }
    CachedTexture& cached = m_textures[texture.get()];
    const glm::ivec2 size(image->Width(), image->Height());
    // The upload is tied to the texture object and its size; the pixel contents take no part in
    // the test.
    if (cached.owner.lock() != texture || cached.size != size) {
        if (cached.texture != 0) {
            glDeleteTextures(1, &cached.texture);
        }
        // Rows run top to bottom in memory and GL's first row is its bottom one, so v is flipped by
        // uploading the rows in reverse.
        std::vector<uint8_t> flipped(image->Pixels().size());
        // Four bytes a pixel, so Pixels() must hold at least width * height * 4 bytes for the row
        // copies to stay inside both buffers.
        const std::size_t row = static_cast<std::size_t>(size.x) * 4;
        // In an image three rows high, row 0 goes to 2, row 1 stays and row 2 goes to 0.
        for (int32_t y = 0; y < size.y; ++y) {
            std::copy_n(image->Pixels().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
        }
        cached.texture = MakeTexture(size, flipped.data());
        cached.owner = texture;
        cached.size = size;
    }
    return cached.texture;
}

// Has to follow the frame's last camera and copy, as the canvases go on top of everything drawn so
// far.
void GlRenderBackend::EndFrame()
{
    DrawCanvases();
    // Shows the frame: the off-screen image, stretched over the window's own framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel, which nearest filtering keeps exact; a lower resolution is
    // smoothed as it is stretched.
    glBlitFramebuffer(0, 0, m_screen.size.x, m_screen.size.y, 0, 0, m_screenSize.x, m_screenSize.y, GL_COLOR_BUFFER_BIT,
                      m_screen.size == m_screenSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++m_frames;
    // Scanning the caches once in 300 frames keeps the cost small; in return, the GPU copy of a
    // dead object can linger for that long.
    if (m_frames % 300 == 0) {
        Prune();
    }
}

// Frees the GPU copies whose source object is gone. The GL objects are deleted before the erase,
// since the entry holds their ids, and erase returns the next entry, so the loops step forward
// themselves only when they keep one.
void GlRenderBackend::Prune()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.owner.expired()) {
            it->second.mesh.Release();
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_terrains.begin(); it != m_terrains.end();) {
        if (it->second.owner.expired()) {
            it->second.mesh.Release();
            it = m_terrains.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the screen image as RGBA bytes with the top row first, at the image's own resolution and
// not the window's. Read after EndFrame, it includes the canvases; the next BeginFrame wipes it.
std::vector<uint8_t> GlRenderBackend::ReadScreen() const
{
    const glm::ivec2 size = m_screen.size;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    // Without an image there is nothing to read, and the zero-filled vector goes back as it is.
    if (m_screen.framebuffer == 0) {
        return pixels;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // GL delivers the bottom row first, so rows are swapped about the middle. Halving rounds down
    // and leaves an odd middle row alone: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int32_t y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    }
    return pixels;
}

namespace {

// One canvas's share of the interface: the graphics of its tree in hierarchy order with the mask
// rectangle each is clipped to, drawn by the canvas's sorting key.
struct UiItem {
    // Borrowed from the scene and used within the one DrawCanvases call that collected it.
    Graphic* graphic;
    // In pixels as (x, y, width, height), counted from the bottom left.
    glm::vec4 clip;
};
// The layer value is compared first and the order second. Within a batch the items are painted as
// collected, parents before their children.
struct UiBatch {
    int32_t layerValue;
    int32_t order;
    std::vector<UiItem> items;
};

// Walks a tree depth first and files its active graphics under batches[batch]. Both `batch` and
// `clip` are passed by value, so a nested canvas or mask changes them for its own subtree and
// leaves its siblings alone. The batch is an index because push_back may move the elements that a
// pointer would refer to.
void Collect(SceneObject& object, std::size_t batch, glm::vec4 clip, bool isRoot, std::vector<UiBatch>& batches)
{
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    Canvas* canvas = object.GetComponent<Canvas>();
    // A nested canvas with its own sorting opens a new batch, while one without stays in its
    // parent's. The root is excluded because DrawCanvases has already made its batch. The clip
    // carries over, so a mask further up still cuts the nested canvas.
    if (!isRoot && canvas != nullptr && canvas->IsEnabled() && canvas->OverrideSorting()) {
        batches.push_back(UiBatch{canvas->SortingLayerValue(), canvas->SortingOrder(), {}});
        batch = batches.size() - 1;
    }
    // Masks are handled in a pass of their own ahead of the graphics, so a mask also clips
    // graphics on its own object whatever the order of the components.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui != nullptr && ui->Kind() == UiKind::RectMask && ui->IsActiveAndEnabled()) {
            if (auto* rect = object.GetComponent<RectangleTransform>()) {
                clip = Intersect(clip, ScreenRectOf(*rect));
            }
        }
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui != nullptr && ui->Kind() == UiKind::Graphic && ui->IsActiveAndEnabled()) {
            batches[batch].items.push_back(UiItem{static_cast<Graphic*>(ui), clip});
        }
    }
    // Children come after the object's own graphics and so are painted over them.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* child = object.Child(i)) {
            Collect(*child, batch, clip, false, batches);
        }
    }
}

}

// Gathers the graphics of the active canvases into batches, sorts these and draws them from back
// to front over the finished scene. World-space canvases are left out. It sets the program,
// blending and scissor state that DrawUiMesh and DrawText rely on.
void GlRenderBackend::DrawCanvases()
{
    CanvasService* service = m_app->FindService<CanvasService>();
    if (service == nullptr) {
        return;
    }
    std::vector<Canvas*> roots;
    service->RootCanvases(roots);
    std::vector<UiBatch> batches;
    const glm::vec4 whole(0.0f, 0.0f, m_screen.size.x, m_screen.size.y);
    for (Canvas* canvas : roots) {
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() ||
            canvas->RenderMode() == CanvasRenderMode::WorldSpace) {
            continue;
        }
        batches.push_back(UiBatch{canvas->SortingLayerValue(), canvas->SortingOrder(), {}});
        Collect(canvas->Owner(), batches.size() - 1, whole, true, batches);
    }
    // Lower keys are drawn first and end up underneath. The sort is stable, so canvases with equal
    // keys keep the order they were collected in and do not flicker between frames.
    std::stable_sort(batches.begin(), batches.end(), [](const UiBatch& a, const UiBatch& b) {
        return a.layerValue != b.layerValue ? a.layerValue < b.layerValue : a.order < b.order;
    });

    glBindFramebuffer(GL_FRAMEBUFFER, m_screen.framebuffer);
    glViewport(0, 0, m_screen.size.x, m_screen.size.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the image's opacity survives: 0.5 over an opaque 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    m_ui.Use();
    m_ui.Set("uScreen", glm::vec2(m_screen.size));
    m_ui.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : batches) {
        for (const UiItem& item : batch.items) {
            if (item.clip.z <= 0.0f || item.clip.w <= 0.0f) {
                continue;
            }
            // The scissor takes whole pixels. It counts y from the bottom, as the interface's
            // coordinates do, so no flip is needed.
            glScissor(static_cast<GLint>(std::floor(item.clip.x)), static_cast<GLint>(std::floor(item.clip.y)),
                      static_cast<GLsizei>(std::ceil(item.clip.z)), static_cast<GLsizei>(std::ceil(item.clip.w)));
            Graphic& graphic = *item.graphic;
            const glm::mat4 toScreen = graphic.Owner().GetTransform().LocalToWorldMatrix();
            // The fades multiply: a group at 0.5 and a renderer alpha of 0.5 leave 0.25. A label's
            // glyphs get the same value as any other graphic.
            const float alpha = CanvasGroup::CombinedAlpha(graphic.Owner()) * graphic.RendererAlpha();
            if (alpha <= 0.0f) {
                continue;
            }
            // A label's own mesh is a mere box for its text, so it must not reach the general mesh
            // drawing below.
            if (auto* label = dynamic_cast<TextLabel*>(&graphic)) {
                DrawText(*label, toScreen, alpha);
                continue;
            }
            // Stays 0 for a graphic without an image, which is then drawn in its plain vertex
            // colours over the white texture.
            uint32_t texture = 0;
            if (auto* image = dynamic_cast<Image*>(&graphic)) {
                texture = image->GetSprite() ? TextureFor(image->GetSprite()->texture) : 0;
            } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
                texture = TextureFor(raw->GetTexture());
            }
            DrawUiMesh(graphic.Mesh(), toScreen, alpha, texture, false);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws one mesh with one call, relying on the state DrawCanvases has set. Positions are moved to
// screen pixels here on the CPU, as the interface's vertex shader takes no model matrix.
void GlRenderBackend::DrawUiMesh(const UiMesh& mesh, const glm::mat4& toScreen, float alpha, uint32_t texture,
                                 bool alphaTexture)
{
    if (mesh.indices.empty()) {
        return;
    }
    // Works on a copy so that the graphic's own mesh stays in local coordinates for the next
    // frame.
    std::vector<UiVertex> vertices = mesh.vertices;
    for (UiVertex& vertex : vertices) {
        vertex.position = glm::vec2(toScreen * glm::vec4(vertex.position, 0.0f, 1.0f));
    }
    glBindVertexArray(m_uiBatch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiBatch.vertexBuffer);
    // Handing over whole new contents for each mesh lets the driver give the buffer fresh storage,
    // so draws still waiting keep their old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiBatch.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : m_whiteTexture);
    m_ui.Set("uAlphaTexture", alphaTexture ? 1 : 0);
    m_ui.Set("uAlpha", alpha);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

// Uses the label's mesh for its bounds and colour alone, lays the text out in screen pixels and
// draws all glyphs as one mesh of quads.
void GlRenderBackend::DrawText(const TextLabel& label, const glm::mat4& toScreen, float alpha)
{
    const UiMesh& box = label.Mesh();
    // An empty mesh has neither bounds nor a first vertex to take the colour from, so this test
    // must come before both uses below.
    if (!m_hasFont || box.vertices.empty() || label.GetText().empty()) {
        return;
    }
    // Starting from the opposite extremes makes the first point replace both bounds.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const UiVertex& vertex : box.vertices) {
        const glm::vec2 point(toScreen * glm::vec4(vertex.position, 0.0f, 1.0f));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // The length of the matrix's x column is the number of pixels per local unit. Glyphs are made
    // at their final size and not stretched: a font size of 14 at a scale of 1.5 asks for 21
    // pixels, and a vanishing scale still asks for 1.
    const float scale = glm::length(glm::vec3(toScreen[0]));
    const int32_t pixelSize = std::max(1, static_cast<int32_t>(std::lround(label.FontSize() * scale)));
    const GlText::Layout layout = m_text.LayOut(label.GetText(), pixelSize, high.x - low.x);
    // The values must run left, centre, right within upper, middle, lower for this split to hold:
    // 5 gives column 5 % 3 = 2, right, and row 5 / 3 = 1, middle.
    const auto alignment = static_cast<int32_t>(label.Alignment());
    const int32_t column = alignment % 3;
    const int32_t row = alignment / 3;
    const glm::vec2 room = high - low;
    // Each line is aligned on its own, so the lines of centred text centre one under another.
    const auto left = [&](int32_t line) {
        const float width = layout.lineWidths[static_cast<std::size_t>(line)];
        return low.x + (column == 0 ? 0.0f : column == 1 ? (room.x - width) * 0.5f : room.x - width);
    };
    // Here y grows upwards, so the free height is taken off the box's top: text 40 high in a box
    // of 100 starts 0, 30 or 60 pixels below it.
    const float top = high.y - (row == 0 ? 0.0f : row == 1 ? (room.y - layout.size.y) * 0.5f : room.y - layout.size.y);
    // The quads' heights are measured from this baseline, which lies one ascent below the top of
    // the text.
    const float baseline = top - layout.ascent;
    UiMesh glyphs;
    // The whole text takes the colour of the box's first vertex.
    const Colour colour = box.vertices.front().colour;
    for (const GlText::Quad& quad : layout.quads) {
        const Rect where{left(quad.line) + quad.min.x, baseline + quad.min.y, quad.max.x - quad.min.x,
                         quad.max.y - quad.min.y};
        const Rect uv{quad.uvMin.x, quad.uvMin.y, quad.uvMax.x - quad.uvMin.x, quad.uvMax.y - quad.uvMin.y};
        glyphs.AddQuad(where, colour, uv);
    }
    // The quads are in screen pixels already, hence the identity matrix. The atlas must be the one
    // for the size used in the layout, since the quads' uv coordinates refer to it, and `true` has
    // its red channel read as coverage.
    DrawUiMesh(glyphs, glm::mat4(1.0f), alpha, m_text.Atlas(pixelSize), true);
}

}
