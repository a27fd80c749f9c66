#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Application;
class Canvas;
class SceneObject;

// The application's enabled canvases, and the UI update of each frame (late phase, after the
// components' late hooks): root canvases follow the screen, layout groups place their children
// (parents first), rectangle transforms pass their layout to the objects' transforms, and graphics
// rebuild their meshes where needed. Made through `Application::Service<CanvasService>()`; canvases
// register themselves while enabled. Main thread only.
class CanvasService final : public FrameService {
public:
    explicit CanvasService(Application& app);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The enabled canvases, in the order they were enabled.
    std::vector<Canvas*> Canvases() const;
    // The enabled root canvases whose tree is active, in the order they were enabled.
    void RootCanvases(std::vector<Canvas*>& out) const;
    // The place of a canvas in the enable order; -1 when it is not registered.
    int32_t EnableIndex(const Canvas& canvas) const;

    // Runs the UI update now.
    void UpdateCanvases();

    void LateStep(double deltaSeconds) override;

private:
    void UpdateTree(SceneObject& object, const Rect* parentRect, bool isRoot);

    std::vector<Ref<Canvas>> m_canvases;
};

}
