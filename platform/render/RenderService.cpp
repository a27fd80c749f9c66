/*
 * Keeps lists of handles to registered render components and works through them in two steps of a
 * frame. `LateStep` updates the virtual cameras, then the brains. `Render` gathers the enabled
 * renderers and cameras, sorts the cameras by depth and hands each to `RenderCamera`, which picks
 * what that camera sees, updates the counters, calls the backend if there is one and then runs the
 * post-render handlers. Those handlers may change the lists or start another render, so handles
 * are checked again just before use.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/RefList.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {

RenderService::RenderService(Application& app) : m_app(&app)
{
}

RenderService::~RenderService() = default;

RenderService* RenderService::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? &app->Service<RenderService>() : nullptr;
}

RenderService* RenderService::Existing()
{
    Application* app = Application::Current();
    return app != nullptr ? app->FindService<RenderService>() : nullptr;
}

std::vector<Camera*> RenderService::Cameras() const
{
    return LiveTargets(m_cameras);
}

std::vector<VirtualCamera*> RenderService::VirtualCameras() const
{
    return LiveTargets(m_virtualCameras);
}

std::vector<Renderer*> RenderService::Renderers() const
{
    return LiveTargets(m_renderers);
}

std::vector<Light*> RenderService::Lights() const
{
    return LiveTargets(m_lights);
}

// Nothing is cached: each call walks the registered cameras, so a changed tag shows at the next
// call.
Camera* RenderService::MainCamera() const
{
    for (Camera* camera : LiveTargets(m_cameras)) {
        if (camera->Owner().CompareTag(Camera::MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

VirtualCamera* RenderService::HighestPriorityVirtualCamera() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : LiveTargets(m_virtualCameras)) {
        // With (priority, stamp) pairs of (10, 3), (10, 5) and (5, 9), the second replaces the
        // first on its later stamp, and the third loses on priority although its stamp is the
        // highest.
        if (best == nullptr || candidate->Priority() > best->Priority() ||
            (candidate->Priority() == best->Priority() && candidate->ActivationStamp() > best->ActivationStamp())) {
            best = candidate;
        }
    }
    return best;
}

void RenderService::Register(Camera& camera)
{
    AddRef(m_cameras, camera);
}

void RenderService::Unregister(Camera& camera)
{
    RemoveRef(m_cameras, camera);
}

void RenderService::Register(CameraBrain& brain)
{
    AddRef(m_brains, brain);
}

void RenderService::Unregister(CameraBrain& brain)
{
    RemoveRef(m_brains, brain);
}

void RenderService::Register(Renderer& renderer)
{
    AddRef(m_renderers, renderer);
}

void RenderService::Unregister(Renderer& renderer)
{
    RemoveRef(m_renderers, renderer);
}

void RenderService::Register(Light& light)
{
    AddRef(m_lights, light);
}

void RenderService::Unregister(Light& light)
{
    RemoveRef(m_lights, light);
}

void RenderService::Unregister(VirtualCamera& camera)
{
    RemoveRef(m_virtualCameras, camera);
}

void RenderService::Register(VirtualCamera& camera)
{
    // The stamp rises with every registration, so a virtual camera that is switched off and on
    // again wins over others of equal priority.
    camera.m_activationStamp = ++m_activationCounter;
    AddRef(m_virtualCameras, camera);
}

void RenderService::CopyToScreen(const RenderTexture& source, const Material* material)
{
    // An uncreated source leaves the copy count unchanged as well.
    if (source.IsCreated()) {
        ++m_screenCopies;
        if (m_backend != nullptr) {
            m_backend->CopyToScreen(source, material);
        }
    }
}

void RenderService::SetGraphicsMemorySizeMb(int32_t megabytes)
{
    m_graphicsMemoryMb = std::max(megabytes, 0);
}

void RenderService::LateStep(double deltaSeconds)
{
    const auto delta = static_cast<float>(deltaSeconds);
    // Walk snapshots: a handler reached from here may enable or disable cameras.
    for (VirtualCamera* camera : LiveTargets(m_virtualCameras)) {
        camera->UpdateCameraState(delta);
    }
    // Copying handles keeps the loop valid if an update changes `m_brains`, and lets a brain
    // disabled or destroyed by an earlier one be skipped at its turn.
    for (const Ref<CameraBrain>& handle : std::vector<Ref<CameraBrain>>(m_brains)) {
        CameraBrain* brain = handle.Get();
        if (brain != nullptr && brain->IsActiveAndEnabled()) {
            brain->UpdateBrain(delta);
        }
    }
}

void RenderService::Render()
{
    // A render started from a post-render handler counts as a frame of its own.
    ++m_renderedFrames;
    // The frame's lists reuse the service's buffers, unless a post-render handler renders again
    // from inside this walk.
    std::vector<Ref<Renderer>> ownRenderers;
    std::vector<Ref<Camera>> ownOrder;
    // True only when an outer `Render` is still on the stack. Its loops are walking the member
    // buffers, so clearing those here would break them; the inner call fills its local lists
    // instead.
    const bool nested = m_rendering;
    std::vector<Ref<Renderer>>& renderers = nested ? ownRenderers : m_frameRenderers;
    std::vector<Ref<Camera>>& order = nested ? ownOrder : m_frameCameras;
    m_rendering = true;
    // Handles, not pointers: a post-render handler may destroy a renderer before the next camera runs.
    renderers.clear();
    for (const Ref<Renderer>& handle : m_renderers) {
        Renderer* renderer = handle.Get();
        if (renderer != nullptr && renderer->IsActiveAndEnabled()) {
            // Cleared once per phase, before the first camera; any camera that draws the renderer
            // sets it again in `RenderCamera`.
            renderer->m_visible = false;
            renderers.push_back(handle);
        }
    }
    order.clear();
    for (const Ref<Camera>& handle : m_cameras) {
        Camera* camera = handle.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled()) {
            order.push_back(handle);
        }
    }
    // Cameras A, B and C with depths 1, 0 and 1 render as B, A, C. The comparison needs no null
    // check because the loop above kept only live handles and no handler runs in between.
    std::stable_sort(
        order.begin(), order.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    // Sent even when no camera is enabled. A nested render sends its own begin and end pair inside
    // the outer one.
    if (m_backend != nullptr) {
        m_backend->BeginFrame();
    }
    for (const Ref<Camera>& handle : order) {
        // A post-render handler of an earlier camera may have switched this one off or destroyed it.
        Camera* camera = handle.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled()) {
            RenderCamera(*camera, renderers);
        }
    }
    if (m_backend != nullptr) {
        m_backend->EndFrame();
    }
    // Only the outermost call sets this back to false; a nested one leaves it true for the walk
    // still running.
    m_rendering = nested;
}

void RenderService::RenderCamera(Camera& camera, const std::vector<Ref<Renderer>>& renderers)
{
    if (const std::shared_ptr<RenderTexture>& target = camera.GetTargetTexture()) {
        // When the target can't be created, the camera is skipped entirely: its counters keep
        // their old values and its post-render handlers don't run.
        if (!target->Create()) {
            return;
        }
    }
    int32_t drawn = 0;
    // One list serves nested renders too, since it is needed only until `DrawCamera` returns and
    // the handlers run after that.
    m_drawList.clear();
    for (const Ref<Renderer>& handle : renderers) {
        Renderer* renderer = handle.Get();
        if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
            continue;
        }
        // Layer 5 gives 1 << 5 = 32, so a culling mask of 33 (bits 0 and 5) sees it. The layer
        // must lie in 0 to 31, as a wider shift of a 32-bit value is undefined.
        const uint32_t layerBit = 1u << static_cast<uint32_t>(renderer->Owner().Layer());
        if ((camera.CullingMask() & layerBit) == 0 || !renderer->HasGeometry() || renderer->MaterialCount() == 0) {
            continue;
        }
        // Layer, geometry and material count alone decide this. `WorldBounds` isn't tested against
        // the camera's view, so a renderer behind the camera also counts as drawn.
        renderer->m_visible = true;
        ++renderer->m_drawCount;
        ++drawn;
        if (m_backend != nullptr) {
            m_drawList.push_back(renderer);
        }
    }
    if (m_backend != nullptr) {
        m_backend->DrawCamera(camera, m_drawList);
    }
    // The counters are updated before the handlers run, so a handler reads values that include
    // this render.
    camera.m_lastDrawCount = drawn;
    ++camera.m_renderedFrames;
    ++m_renderedCameraFrames;
    camera.PostRender().Send(camera);
}

}
