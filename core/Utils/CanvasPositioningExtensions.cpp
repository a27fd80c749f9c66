/*
 * Converts positions to canvas units by way of viewport coordinates: the world and screen
 * conversions first produce a viewport point, then share ViewportToCanvasPosition for the last
 * step. The random point goes the other way, from viewport to world. Where the application, camera
 * or screen size needed is not available, the result is a fixed fallback, not an error.
 */
#include "core/Utils/CanvasPositioningExtensions.h"

#include "platform/engine/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectangleTransform.h"

namespace QVCore::Utils
{

glm::vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const Platform::Canvas& canvas,
                                                                const glm::vec3& viewportPosition)
{
    const glm::vec2 size = canvas.GetRectangleTransform().SizeDelta();
    // Subtracting 0.5 moves the origin from the viewport's corner to its centre. On an 800 x 600
    // canvas, (0.75, 0.5) gives (200, 0, 0).
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0.0f};
}

glm::vec3 CanvasPositioningExtensions::WorldToCanvasPosition(const Platform::Canvas& canvas,
                                                             const glm::vec3& worldPosition,
                                                             const Platform::Camera* camera)
{
    if (camera == nullptr)
    {
        camera = Platform::Camera::Main();
    }
    if (camera == nullptr)
    {
        return glm::vec3(0.0f);
    }
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

glm::vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const Platform::Canvas& canvas,
                                                              const glm::vec3& screenPosition)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const Platform::Screen& screen = app->Service<Platform::Screen>();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // Guards the divisions below; a screen without a size yields the canvas centre.
    if (width <= 0.0f || height <= 0.0f)
    {
        return glm::vec3(0.0f);
    }
    return ViewportToCanvasPosition(canvas, {screenPosition.x / width, screenPosition.y / height, 0.0f});
}

glm::vec3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos)
{
    Platform::Application* app = Platform::Application::Current();
    const Platform::Camera* camera = Platform::Camera::Main();
    if (app == nullptr || camera == nullptr)
    {
        return {0.0f, 0.0f, zPos};
    }
    // x takes the first random value and y the second; swapping them would give other points for
    // the same sequence. The early return above draws nothing.
    const float x = static_cast<float>(app->RandomValue());
    const float y = static_cast<float>(app->RandomValue());
    // On the near plane rather than at depth 0, where a perspective camera would map every
    // viewport point to its own position.
    const glm::vec3 world = camera->ViewportToWorldPoint({x, y, camera->NearClipPlane()});
    return {world.x, world.y, zPos};
}

}
