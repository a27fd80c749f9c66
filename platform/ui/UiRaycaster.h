#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;
class Graphic;
class SceneObject;

// One raycast target under a screen point.
struct UiRaycastHit {
    Graphic* graphic = nullptr;  // valid until the hierarchy next changes; keep a Ref across that
    SceneObject* object = nullptr;
    int32_t sortingLayerValue = 0;  // of the canvas it draws in
    int32_t sortingOrder = 0;
    int32_t depth = 0;              // draw position among all targets of the snapshot, later = in front
    glm::vec2 screenPosition{0.0f};
};

// Hit tests screen points against the raycast targets of screen-space canvases. `Build` takes a
// snapshot of the targets (graphics that are active, enabled, raycast targets, on an enabled
// canvas, not below a canvas group that stops raycasts) with their places, masks and draw order;
// it brings rectangle transforms up to date on the way. Queries then test the snapshot, which
// stays valid until the hierarchy or a layout changes. A point hits a target inside its rectangle
// (rotation and scale included), inside every active rect mask above it, where the graphic accepts
// it. Front to back means: canvases by (sorting-layer value, sorting order), later enabled in
// front on ties; within one, later in the hierarchy in front. Main thread only.
class UiRaycaster {
public:
    // `rootCanvases` in enable order; world-space canvases among them are skipped.
    void Build(const std::vector<Canvas*>& rootCanvases);
    void Clear();

    // Every target under the point, front first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out) const;
    // The front-most target under the point.
    std::optional<UiRaycastHit> Raycast(glm::vec2 screenPoint) const;

    std::size_t TargetCount() const { return m_targets.size(); }

private:
    struct Mask {
        glm::mat4 worldToLocal{1.0f};
        Rect rect;
        int32_t parent = -1;
    };
    struct Target {
        Graphic* graphic = nullptr;
        glm::mat4 worldToLocal{1.0f};
        Rect rect;
        int32_t mask = -1;
        int32_t batch = 0;
        int32_t depth = 0;
    };
    struct Batch {
        int32_t layerValue = 0;
        int32_t order = 0;
        int32_t rank = 0;  // place in back-to-front order
    };
    struct WalkState {
        glm::mat4 parentWorldToLocal{1.0f};
        const Rect* parentRect = nullptr;
        bool blocksRaycasts = true;
        int32_t mask = -1;
        int32_t batch = 0;
        bool isRoot = false;
    };

    void Walk(SceneObject& object, const WalkState& state);
    int32_t AddBatch(Canvas& canvas);
    bool Hits(const Target& target, glm::vec2 screenPoint) const;
    UiRaycastHit MakeHit(const Target& target, glm::vec2 screenPoint) const;

    std::vector<Mask> m_masks;
    std::vector<Target> m_targets;
    std::vector<Batch> m_batches;
    int32_t m_depth = 0;
};

}
