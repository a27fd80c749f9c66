#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/render/RenderTypes.h"

namespace Platform {

class RenderTexture;

enum class CameraProjection {
    Perspective,
    Orthographic,
};

enum class CameraClearFlags {
    Sky,
    SolidColour,
    DepthOnly,
    Nothing,
};

// A camera on a scene object: it looks along its object's forward axis (+Z) with +Y up and renders,
// while active and enabled, once per frame into its target texture or, without one, the screen.
//
// Units and conventions of the conversions:
// - world points in metres;
// - viewport points: x and y normalised over the camera's viewport rectangle, (0, 0) bottom-left and
//   (1, 1) top-right; z is the distance in front of the camera along its forward axis (metres);
// - screen points: x and y in pixels of the render target, (0, 0) its bottom-left corner; z as above.
//   The render target is the target texture when one is set (so screen points then count that
//   texture's pixels, not the display's), else the display (`Screen`).
// The pose used is the object's world position and rotation at the moment of the call; scale is
// ignored. Main thread only.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr float DEFAULT_NEAR_CLIP = 0.3f;
    static constexpr float DEFAULT_FAR_CLIP = 1000.0f;

    // The active and enabled camera tagged "MainCamera" of the current application; null when none.
    static Camera* Main();

    CameraProjection Projection() const { return m_projection; }
    void SetProjection(CameraProjection projection) { m_projection = projection; }
    bool IsOrthographic() const { return m_projection == CameraProjection::Orthographic; }
    // Vertical field of view in degrees, kept within [0.01, 179].
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the vertical size of the orthographic view, metres; kept above 0.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    // Clip planes in metres in front of the camera; near is kept above 0 and far beyond near.
    float NearClipPlane() const { return m_nearClip; }
    void SetNearClipPlane(float metres);
    float FarClipPlane() const { return m_farClip; }
    void SetFarClipPlane(float metres);

    // Part of the render target the camera draws into, normalised; clipped to the target on use.
    const ViewportRect& Rect() const { return m_rect; }
    void SetRect(const ViewportRect& rect) { m_rect = rect; }
    // The viewport rectangle in pixels of the render target.
    PixelRect GetPixelRect() const;
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    // Width over height of the pixel rectangle; 1 when it is empty.
    float Aspect() const;

    // Cameras render in increasing depth; a later camera draws over an earlier one.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Colour& BackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(const Colour& colour) { m_backgroundColour = colour; }
    // Bit n set: renderers on layer n are drawn.
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }

    // Null renders to the screen. The texture is shared with whoever made it.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    // World to camera space (+Z forward, left-handed) and camera space to clip space (depth -1..1).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;
    // Ray from the near plane through the point (z is ignored), pointing away from the camera.
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;

    // Frames this camera has rendered, and renderers it drew in the last of them.
    int64_t RenderedFrameCount() const { return m_renderedFrames; }
    int32_t LastDrawCount() const { return m_lastDrawCount; }

    // Sent after the camera has rendered each frame, with this camera.
    Event<Camera&>& PostRender() { return m_postRender; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderService;

    glm::vec2 TargetSize() const;

    CameraProjection m_projection = CameraProjection::Perspective;
    float m_fieldOfView = DEFAULT_FIELD_OF_VIEW;
    float m_orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    float m_nearClip = DEFAULT_NEAR_CLIP;
    float m_farClip = DEFAULT_FAR_CLIP;
    ViewportRect m_rect;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Sky;
    Colour m_backgroundColour{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> m_targetTexture;
    int64_t m_renderedFrames = 0;
    int32_t m_lastDrawCount = 0;
    Event<Camera&> m_postRender;
};

}
