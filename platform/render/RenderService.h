#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"

namespace Platform {

class Application;
class Camera;
class CameraBrain;
class Light;
class Material;
class RenderTexture;
class RenderBackend;
class Renderer;
class VirtualCamera;

// The application's renderer, with a null backend: it draws nothing, but it walks the frame exactly
// as a real backend would and counts what it would have drawn, so that tests and headless runs can
// see which cameras rendered and what they saw.
//
// Cameras, virtual cameras, camera brains, renderers and lights register themselves while they are
// active and enabled. In the late phase, after every component's late hook, the virtual cameras
// follow and aim at their targets and then each brain drives its camera from the live virtual
// camera, so the real camera sees this frame's final poses. In the render phase every registered
// camera renders, in increasing depth (registration order on equal depth), into its target texture
// (created first when needed) or the screen; then its post-render handlers run.
//
// Made through `Application::Service<RenderService>()`; lives as long as the application. Main thread only.
class RenderService final : public FrameService {
public:
    static constexpr int32_t DEFAULT_GRAPHICS_MEMORY_MB = 2048;

    explicit RenderService(Application& app);
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    // The current application's service, made on first use; null without an application.
    static RenderService* Current();
    // The current application's service only if it has been made.
    static RenderService* Existing();

    Application& App() const { return *m_app; }

    // Registered (active and enabled) objects, in registration order.
    std::vector<Camera*> Cameras() const;
    std::vector<VirtualCamera*> VirtualCameras() const;
    std::vector<Renderer*> Renderers() const;
    std::vector<Light*> Lights() const;

    // The first registered camera whose object carries the tag "MainCamera"; null when none.
    Camera* MainCamera() const;
    // The virtual camera a brain would go live on now: highest priority, then most recently enabled.
    VirtualCamera* HighestPriorityVirtualCamera() const;

    // Render phases run so far, and cameras rendered over all of them.
    int64_t RenderedFrames() const { return m_renderedFrames; }
    int64_t RenderedCameraFrames() const { return m_renderedCameraFrames; }

    // Copies an image to the screen through a material (the null backend only counts the copies).
    // A texture that is not created is not copied.
    void CopyToScreen(const RenderTexture& source, const Material* material);
    int64_t ScreenCopyCount() const { return m_screenCopies; }

    // Memory of the graphics device in megabytes, as the device reports it. Hosts and device profiles
    // set it; values below 0 are taken as 0.
    int32_t GraphicsMemorySizeMb() const { return m_graphicsMemoryMb; }
    void SetGraphicsMemorySizeMb(int32_t megabytes);

    // The backend that draws (not owned; null, the default, draws nothing). Install it before the
    // frames it should draw and remove it before it goes away.
    void SetBackend(RenderBackend* backend) { m_backend = backend; }
    RenderBackend* Backend() const { return m_backend; }

    void LateStep(double deltaSeconds) override;
    void Render() override;

private:
    friend class Camera;
    friend class CameraBrain;
    friend class Light;
    friend class Renderer;
    friend class VirtualCamera;


    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);

    void RenderCamera(Camera& camera, const std::vector<Ref<Renderer>>& renderers);

    Application* m_app;
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Ref<VirtualCamera>> m_virtualCameras;
    std::vector<Ref<CameraBrain>> m_brains;
    std::vector<Ref<Renderer>> m_renderers;
    std::vector<Ref<Light>> m_lights;
    uint64_t m_activationCounter = 0;
    int64_t m_renderedFrames = 0;
    int64_t m_renderedCameraFrames = 0;
    int64_t m_screenCopies = 0;
    int32_t m_graphicsMemoryMb = DEFAULT_GRAPHICS_MEMORY_MB;
    RenderBackend* m_backend = nullptr;
    std::vector<Renderer*> m_drawList;
    std::vector<Ref<Renderer>> m_frameRenderers;
    std::vector<Ref<Camera>> m_frameCameras;
    bool m_rendering = false;
};

}
