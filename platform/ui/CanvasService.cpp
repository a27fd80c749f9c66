/*
 * Keeps the list of enabled canvases and, in each late step, brings their object trees up to date.
 * LateStep leads to UpdateCanvases, which poses each active root canvas and hands its object to
 * UpdateTree; that method recurses down the hierarchy, passing each object's rectangle to its
 * children as their parent rectangle. The list holds Ref handles, so entries can go dead in place:
 * the list queries skip them, and Register and Unregister sweep them out.
 */
#include "platform/ui/CanvasService.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

CanvasService::CanvasService(Application&) {}

// Registering a canvas twice keeps its first entry, and with it the canvas's place in the order.
void CanvasService::Register(Canvas& canvas)
{
    const Ref<Canvas> handle(canvas);
    std::erase_if(m_canvases, [](const Ref<Canvas>& entry) { return !entry; });
    if (std::find(m_canvases.begin(), m_canvases.end(), handle) == m_canvases.end()) {
        m_canvases.push_back(handle);
    }
}

void CanvasService::Unregister(Canvas& canvas)
{
    const ObjectId id = canvas.Id();
    std::erase_if(m_canvases, [id](const Ref<Canvas>& entry) { return !entry || entry.Id() == id; });
}

std::vector<Canvas*> CanvasService::Canvases() const
{
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& entry : m_canvases) {
        if (Canvas* canvas = entry.Get()) {
            out.push_back(canvas);
        }
    }
    return out;
}

void CanvasService::RootCanvases(std::vector<Canvas*>& out) const
{
    out.clear();
    for (const Ref<Canvas>& entry : m_canvases) {
        Canvas* canvas = entry.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            out.push_back(canvas);
        }
    }
}

// The index is a position in the list, so it shifts down when an earlier entry is removed: with
// canvases at 0, 1 and 2, unregistering the first moves the others to 0 and 1.
int32_t CanvasService::EnableIndex(const Canvas& canvas) const
{
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        if (m_canvases[i].Id() == canvas.Id()) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CanvasService::LateStep(double)
{
    UpdateCanvases();
}

void CanvasService::UpdateCanvases()
{
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    for (Canvas* canvas : roots) {
        const Ref<Canvas> handle(canvas);
        if (!handle) {
            continue;
        }
        // Must come before the tree walk, which does not sync the root's own rectangle and reads
        // its size as it stands.
        canvas->UpdateRootPose();
        UpdateTree(canvas->Owner(), nullptr, true);
    }
}

void CanvasService::UpdateTree(SceneObject& object, const Rect* parentRect, bool isRoot)
{
    RectangleTransform* rect = nullptr;
    bool hasLayout = false;
    bool hasGraphic = false;
    // One pass finds the first rectangle transform and notes whether the layout and graphic passes
    // are needed at all.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui == nullptr) {
            continue;
        }
        switch (ui->Kind()) {
        case UiKind::RectangleTransform:
            rect = rect != nullptr ? rect : static_cast<RectangleTransform*>(ui);
            break;
        case UiKind::Canvas:
            // A disabled nested canvas hides its tree.
            if (!isRoot && !ui->IsEnabled()) {
                return;
            }
            break;
        case UiKind::LayoutGroup:
            hasLayout = true;
            break;
        case UiKind::Graphic:
            hasGraphic = true;
            break;
        default:
            break;
        }
    }
    Rect own;
    if (rect != nullptr) {
        if (!isRoot) {
            rect->Sync(parentRect);
        }
        const glm::vec2 size = rect->SizeIn(isRoot ? nullptr : parentRect);
        // The object's rectangle in its own space, with the pivot at the origin: size 100 by 40
        // and pivot (0.5, 0.5) give x -50 and y -20.
        own = Rect{-rect->Pivot().x * size.x, -rect->Pivot().y * size.y, size.x, size.y};
    }

    // Layout first, so that this object's graphics and its children see the sizes it sets. The
    // components are looked up again as a layout may change the object.
    for (std::size_t i = 0; hasLayout && i < object.ComponentCount(); ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui != nullptr && ui->Kind() == UiKind::LayoutGroup && ui->IsActiveAndEnabled()) {
            static_cast<LayoutGroup*>(ui)->ApplyLayout();
        }
    }
    for (std::size_t i = 0; hasGraphic && i < object.ComponentCount(); ++i) {
        UiBehaviour* ui = UiBehaviour::Cast(object.ComponentAt(i));
        if (ui != nullptr && ui->Kind() == UiKind::Graphic && ui->IsActiveAndEnabled()) {
            static_cast<Graphic*>(ui)->Rebuild(own);
        }
    }

    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child != nullptr && child->IsActiveInHierarchy()) {
            // Runs after the layout pass, so a child syncs from what the group has just set. An
            // object without a rectangle transform passes null, and its children are then measured
            // without a parent.
            UpdateTree(*child, rect != nullptr ? &own : nullptr, false);
        }
    }
}

}
