/*
 * Shows a texture region as one quad. A new texture dirties only the material and a new UV
 * rectangle only the vertices; the object's size changes only through SetNativeSize.
 */
#include "platform/ui/RawImage.h"

#include <utility>

#include "platform/ui/RectangleTransform.h"

namespace Platform {

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    if (texture == m_texture) {
        return;
    }
    m_texture = std::move(texture);
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uv)
{
    if (uv == m_uvRect) {
        return;
    }
    m_uvRect = uv;
    SetVerticesDirty();
}

glm::vec2 RawImage::PreferredSize() const
{
    if (m_texture == nullptr) {
        return glm::vec2(0.0f);
    }
    // A 256 by 128 texture with a UV width of 0.5 and height of 1 prefers 128 by 128.
    return glm::vec2(static_cast<float>(m_texture->Width()) * m_uvRect.width,
                     static_cast<float>(m_texture->Height()) * m_uvRect.height);
}

// Without a texture this collapses the rectangle to zero size.
void RawImage::SetNativeSize()
{
    const glm::vec2 size = PreferredSize();
    RectangleTransform& rect = GetRectangleTransform();
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

void RawImage::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const
{
    mesh.AddQuad(rect, DrawColour(), m_uvRect);
}

}
