#pragma once

#include <span>

namespace Platform {

class Camera;
class Material;
class RenderTexture;
class Renderer;

// What draws the frames the render service walks. The service keeps its counts and events the same
// with or without one; without one nothing is drawn (the headless default). A host that opens a
// window installs its backend with `RenderService::SetBackend` and keeps it alive while installed.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Before the first camera of a render phase, and after the last.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // One camera's view, into its target texture (created already) or the screen. `renderers` are
    // those the camera sees, in registration order; terrains and the like the backend finds itself.
    virtual void DrawCamera(Camera& camera, std::span<Renderer* const> renderers) = 0;
    // A texture copied over the whole screen through a material (null: a plain copy).
    virtual void CopyToScreen(const RenderTexture& source, const Material* material) = 0;
};

}
