/*
 * Holds the colour, alpha and cached mesh of a drawable element. Setters that change the look mark
 * the vertices, and the next Rebuild refills the mesh through the virtual OnPopulateMesh.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

Graphic::Graphic() : UiBehaviour(UiKind::Graphic)
{
    RectangleTransform::Ensure(Owner());
}

void Graphic::SetColour(const Colour& colour)
{
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    SetVerticesDirty();
}

void Graphic::SetRendererAlpha(float alpha)
{
    // NaN would pass through the clamp, so non-finite values are ignored and the old alpha stays.
    if (!std::isfinite(alpha)) {
        return;
    }
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    if (clamped == m_rendererAlpha) {
        return;
    }
    m_rendererAlpha = clamped;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const
{
    return Owner().GetComponentInParent<Canvas>(true);
}

RectangleTransform& Graphic::GetRectangleTransform() const
{
    return RectangleTransform::Ensure(Owner());
}

void Graphic::OnEnabled()
{
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Rebuild(const Rect& rect)
{
    // m_hasBuilt forces the first build even when the rectangle equals the default m_builtRect.
    // The marks are cleared below whether or not the mesh was refilled.
    if (m_verticesDirty || !m_hasBuilt || rect != m_builtRect) {
        m_mesh.Clear();
        OnPopulateMesh(m_mesh, rect);
        m_builtRect = rect;
        m_hasBuilt = true;
    }
    m_verticesDirty = false;
    m_materialDirty = false;
}

void Graphic::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const
{
    mesh.AddQuad(rect, DrawColour());
}

Colour Graphic::DrawColour() const
{
    Colour colour = m_colour;
    colour.a *= m_rendererAlpha;
    return colour;
}

}
