/*
 * Supplies the camera's view and projection matrices, converts points between world, viewport and
 * screen space, and registers the camera with the render service on enable. The render target's
 * size feeds GetPixelRect, whose shape gives the aspect that the projection and the world
 * conversions share. Nothing is cached, so a moved object or resized target shows in the next
 * call. Screen conversions to and from world pass through viewport space. The matrices and the
 * point conversions work out the same mapping separately, so a change to one has to be made in the
 * other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace Platform {
namespace {

constexpr float MIN_FIELD_OF_VIEW = 0.01f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;
constexpr float MIN_SIZE = 1e-5f;
// Points exactly on the camera plane have no perspective projection; they are treated as lying this
// far in front so that the answer stays finite.
constexpr float MIN_DEPTH = 1e-6f;

// Keeps the sign, so a point just behind the plane stays behind it; exactly 0 counts as in front.
float SafeDepth(float z)
{
    return std::fabs(z) < MIN_DEPTH ? (z < 0.0f ? -MIN_DEPTH : MIN_DEPTH) : z;
}

}

Camera* Camera::Main()
{
    RenderService* service = RenderService::Existing();
    return service != nullptr ? service->MainCamera() : nullptr;
}

// NaN passes through std::clamp unchanged and would spoil every later projection, so it is dropped
// and the old angle stays.
void Camera::SetFieldOfView(float degrees)
{
    if (!std::isnan(degrees)) {
        m_fieldOfView = std::clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    }
}

void Camera::SetOrthographicSize(float halfHeight)
{
    if (!std::isnan(halfHeight)) {
        m_orthographicSize = std::max(halfHeight, MIN_SIZE);
    }
}

void Camera::SetNearClipPlane(float metres)
{
    if (!std::isnan(metres)) {
        m_nearClip = std::max(metres, MIN_SIZE);
        // Raising near past far drags far along, while SetFarClipPlane leaves near alone and lifts
        // the requested value instead. The result of setting both therefore depends on the order.
        m_farClip = std::max(m_farClip, m_nearClip + MIN_SIZE);
    }
}

void Camera::SetFarClipPlane(float metres)
{
    if (!std::isnan(metres)) {
        m_farClip = std::max(metres, m_nearClip + MIN_SIZE);
    }
}

glm::vec2 Camera::TargetSize() const
{
    if (m_targetTexture != nullptr) {
        return glm::vec2(m_targetTexture->Width(), m_targetTexture->Height());
    }
    Application* app = Application::Current();
    if (app == nullptr) {
        return glm::vec2(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    const Screen& screen = app->Service<Screen>();
    return glm::vec2(screen.Width(), screen.Height());
}

// Clamps the edges rather than the size, so a rectangle hanging over the target loses only the
// part outside. With x = -0.25 and width 0.5 on a target 800 wide, the edges become 0 and 0.25,
// giving x 0 and width 200. A negative width or height comes out as 0.
PixelRect Camera::GetPixelRect() const
{
    const glm::vec2 size = TargetSize();
    const float x0 = std::clamp(m_rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(m_rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(m_rect.x + m_rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(m_rect.y + m_rect.height, 0.0f, 1.0f);
    return PixelRect{x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

int32_t Camera::PixelWidth() const
{
    return static_cast<int32_t>(std::lround(GetPixelRect().width));
}

int32_t Camera::PixelHeight() const
{
    return static_cast<int32_t>(std::lround(GetPixelRect().height));
}

float Camera::Aspect() const
{
    const PixelRect rect = GetPixelRect();
    // The fallback of 1 keeps the divisions by aspect finite when the viewport is empty.
    return rect.width > 0.0f && rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    // The inverse of the pose without its scale: the translation applies first, then the
    // conjugate, which undoes a unit rotation.
    return glm::mat4_cast(glm::conjugate(transform.Rotation())) *
        glm::translate(glm::mat4(1.0f), -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    if (IsOrthographic()) {
        const float halfWidth = m_orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -m_orthographicSize, m_orthographicSize, m_nearClip, m_farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), aspect, m_nearClip, m_farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const
{
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::conjugate(transform.Rotation()) * (worldPoint - transform.Position());
    const float aspect = Aspect();
    glm::vec2 ndc;
    if (IsOrthographic()) {
        ndc = glm::vec2(local.x / (m_orthographicSize * aspect), local.y / m_orthographicSize);
    } else {
        // Half the height of the view at the point's depth. At 60 degrees and depth 10 it is about
        // 5.77, so a point 5.77 up lands on the top edge, viewport y = 1. Behind the camera it
        // turns negative and mirrors x and y.
        const float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f) * SafeDepth(local.z);
        ndc = glm::vec2(local.x / (halfHeight * aspect), local.y / halfHeight);
    }
    // Returns the true depth, not the adjusted one, so callers can tell from a negative z that the
    // point is behind the camera.
    return glm::vec3((ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z);
}

// Inverse of WorldToViewportPoint, with z as the depth to place the point at. In perspective a
// depth of 0 gives the camera's own position whatever x and y are; in orthographic view depth does
// not affect the spread.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const
{
    const float aspect = Aspect();
    const glm::vec2 ndc(viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f);
    const float depth = viewportPoint.z;
    const float halfHeight =
        IsOrthographic() ? m_orthographicSize : std::tan(glm::radians(m_fieldOfView) * 0.5f) * depth;
    const glm::vec3 local(ndc.x * halfHeight * aspect, ndc.y * halfHeight, depth);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screenPoint) const
{
    const PixelRect rect = GetPixelRect();
    // An empty viewport has no inverse mapping, so the coordinate becomes 0 instead of dividing by
    // zero.
    const float x = rect.width > 0.0f ? (screenPoint.x - rect.x) / rect.width : 0.0f;
    const float y = rect.height > 0.0f ? (screenPoint.y - rect.y) / rect.height : 0.0f;
    return glm::vec3(x, y, screenPoint.z);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewportPoint) const
{
    const PixelRect rect = GetPixelRect();
    return glm::vec3(rect.x + viewportPoint.x * rect.width, rect.y + viewportPoint.y * rect.height, viewportPoint.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const
{
    const glm::vec3 origin = ViewportToWorldPoint(glm::vec3(viewportPoint.x, viewportPoint.y, m_nearClip));
    const Transform& transform = GetTransform();
    const glm::vec3 forward = transform.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    if (IsOrthographic()) {
        return Ray{origin, forward};
    }
    const glm::vec3 direction = origin - transform.Position();
    const float length = glm::length(direction);
    // Far from the world origin a small near distance can vanish in float rounding, leaving origin
    // equal to the camera position; forward then stands in for the undefined direction.
    return Ray{origin, length > 0.0f ? direction / length : forward};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

void Camera::OnEnabled()
{
    if (RenderService* service = RenderService::Current()) {
        service->Register(*this);
    }
}

void Camera::OnDisabled()
{
    if (RenderService* service = RenderService::Existing()) {
        service->Unregister(*this);
    }
}

}
