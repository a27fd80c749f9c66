#pragma once

#include <glm/vec3.hpp>

namespace Platform
{
class Camera;
class Canvas;
}

namespace QVCore::Utils
{

// Positions on a UI canvas, relative to its centre in canvas units, from viewport, world and
// screen positions. Main thread only.
class CanvasPositioningExtensions
{
public:
    CanvasPositioningExtensions() = delete;

    // ((x - 0.5) x width, (y - 0.5) x height, 0) over the size of the canvas's own rectangle; the
    // viewport z plays no part.
    static glm::vec3 ViewportToCanvasPosition(const Platform::Canvas& canvas, const glm::vec3& viewportPosition);
    // Through `camera`, or the main camera when null; the canvas centre when there is neither.
    static glm::vec3 WorldToCanvasPosition(const Platform::Canvas& canvas, const glm::vec3& worldPosition,
                                           const Platform::Camera* camera = nullptr);
    // Screen pixels over the screen's size in pixels.
    static glm::vec3 ScreenToCanvasPosition(const Platform::Canvas& canvas, const glm::vec3& screenPosition);
    // A random point of the main camera's view (x drawn first, then y, on the near plane) with z
    // replaced by `zPos`; (0, 0, zPos) without a main camera.
    static glm::vec3 GetRandomVisableWorldPoint(float zPos);
};

}
