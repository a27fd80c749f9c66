#pragma once

#include <glm/vec2.hpp>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiMesh.h"

namespace Platform {

class Canvas;
class RectangleTransform;

// Base of the UI elements a canvas draws: a colour, whether the element takes touches (is a raycast
// target), and the mesh it gives the canvas. The canvas update (late phase) asks a graphic for its
// mesh when the graphic has marked its vertices for rebuilding or its rectangle changed; headless
// runs draw nothing from it. Subclasses decide the mesh in `OnPopulateMesh` and may refuse touches
// at some points in `IsRaycastLocationValid`. The object gets a rectangle transform with the
// graphic. Main thread only.
class Graphic : public UiBehaviour {
public:
    Graphic();

    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    // The drawn alpha multiplier of the element (toggles fade their mark with it), [0, 1]; it does
    // not change what takes touches.
    float RendererAlpha() const { return m_rendererAlpha; }
    void SetRendererAlpha(float alpha);

    // The nearest canvas on the object or above it; null when there is none.
    Canvas* GetCanvas() const;
    RectangleTransform& GetRectangleTransform() const;

    virtual void SetVerticesDirty() { m_verticesDirty = true; }
    virtual void SetMaterialDirty() { m_materialDirty = true; }
    bool IsVerticesDirty() const { return m_verticesDirty; }
    bool IsMaterialDirty() const { return m_materialDirty; }

    // Rebuilds the mesh for the rectangle when it is marked or the rectangle changed, and clears
    // the marks. Called by the canvas update.
    void Rebuild(const Rect& rect);
    const UiMesh& Mesh() const { return m_mesh; }

    // Whether a touch at this point of the graphic's own space (inside its rectangle) counts.
    virtual bool IsRaycastLocationValid(glm::vec2 localPoint) const { return true; }
    // The size a layout group gives the element when it controls its size, canvas units.
    virtual glm::vec2 PreferredSize() const { return glm::vec2(0.0f); }

    void OnEnabled() override;

protected:
    // Fills `mesh` (empty on entry) for `rect`, the graphic's rectangle in its own space. The
    // default is one quad in the colour.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const;
    // The colour with the renderer alpha applied, for meshes.
    Colour DrawColour() const;
    // For graphics that never ask for a rebuild: drops the marks a new graphic starts with.
    void ClearDirtyMarks()
    {
        m_verticesDirty = false;
        m_materialDirty = false;
    }

private:
    Colour m_colour = Colours::WHITE;
    bool m_raycastTarget = true;
    float m_rendererAlpha = 1.0f;
    bool m_verticesDirty = true;
    bool m_materialDirty = true;
    bool m_hasBuilt = false;
    Rect m_builtRect;
    UiMesh m_mesh;
};

}
