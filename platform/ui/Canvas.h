#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class RectangleTransform;

enum class CanvasRenderMode : uint8_t {
    // Drawn over everything, in screen pixels; takes touches.
    ScreenSpaceOverlay,
    // Laid out and hit-tested like an overlay (the camera only decides where the headless host
    // would draw it).
    ScreenSpaceCamera,
    // A rectangle in the world like any other object; not sized by the screen and takes no touches.
    WorldSpace,
};

// The root of a tree of UI elements, which it draws (and hit-tests) in hierarchy order, later
// siblings over earlier ones. A root canvas on the screen drives its own rectangle transform: its
// pivot sits at the screen's centre, its size is the screen's size divided by the scale factor
// (from a `CanvasScaler` on the same object, else `ScaleFactor()`), so one canvas unit is that many
// pixels. Root canvases, and nested ones that override sorting, are drawn in increasing order of
// (sorting-layer value, sorting order); equal ones in the order they were enabled. A nested canvas
// that does not override sorting draws in its parent's order. A disabled canvas hides its tree.
//
// The object gets a rectangle transform with the canvas. Enabling a canvas makes the event system
// of its application, so its elements take touches. Main thread only.
class Canvas final : public UiBehaviour {
public:
    Canvas();

    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode);

    int32_t SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) { m_sortingOrder = order; }
    // The sorting layer by id (see SortingLayers); 0 is "Default".
    int32_t SortingLayerId() const { return m_sortingLayerId; }
    void SetSortingLayerId(int32_t id) { m_sortingLayerId = id; }
    // The layer's name, or "" when the id names no layer.
    std::string SortingLayerName() const;
    // False (nothing changes) when no layer has that name.
    bool SetSortingLayerName(const std::string& name);
    // The draw-order value of the canvas's sorting layer; 0 when the id names no layer.
    int32_t SortingLayerValue() const;
    // Only for nested canvases: sort by this canvas's own layer and order instead of its parent's.
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_overrideSorting = overrideSorting; }

    // Screen pixels per canvas unit; kept above 0. A canvas scaler on the object sets it.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixelsPerUnit);

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas();
    // The canvas whose layer and order this one draws in: itself when root or overriding sorting,
    // else the sorting canvas of its parent canvas.
    Canvas* SortingCanvas();
    // A root screen-space canvas: its rectangle follows the screen.
    bool DrivesRootRectangle() const;
    // The screen area it covers, pixels (its world rectangle).
    Rect PixelRect();

    RectangleTransform& GetRectangleTransform() const;

    // For root screen-space canvases: places and sizes the rectangle from the screen and the scaler.
    // Runs when the canvas is enabled, when the screen's resolution or the canvas's scaling changes,
    // in the canvas update of each frame and before hit tests.
    void UpdateRootPose();

    // Runs the UI update now (root poses, layout groups, meshes) for every canvas of the current
    // application, as the late phase of each frame does.
    static void ForceUpdateCanvases();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Held while enabled; a member, so the screen never calls a destroyed canvas.
    EventConnection m_resolutionChanged;
    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int32_t m_sortingOrder = 0;
    int32_t m_sortingLayerId = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}
