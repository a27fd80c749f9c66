/*
 * Builds the quad for a sprite or plain colour, optionally fitted to the sprite's proportions and
 * cut down to a filled part. The setters store a value and mark the vertices; the mesh itself is
 * made later, when the base class's Rebuild calls OnPopulateMesh. Sizes taken from the sprite also
 * depend on the canvas above the object.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite == m_sprite) {
        return;
    }
    m_sprite = std::move(sprite);
    SetVerticesDirty();
    SetMaterialDirty();
}

void Image::SetType(ImageType type)
{
    m_type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int32_t origin)
{
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    if (!std::isfinite(amount)) {
        return;
    }
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped == m_fillAmount) {
        return;
    }
    m_fillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

glm::vec2 Image::PreferredSize() const
{
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones, before the division below.
    if (m_sprite == nullptr || !(m_sprite->pixelsPerUnit > 0.0f)) {
        return glm::vec2(0.0f);
    }
    const Canvas* canvas = GetCanvas();
    const float referencePixelsPerUnit = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // A sprite 64 pixels wide at 50 pixels per unit, with a reference of 100, is 64 * (100 / 50) =
    // 128 canvas units wide.
    return m_sprite->rect.Size() * (referencePixelsPerUnit / m_sprite->pixelsPerUnit);
}

void Image::SetNativeSize()
{
    const glm::vec2 size = PreferredSize();
    RectangleTransform& rect = GetRectangleTransform();
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const
{
    Rect drawn = rect;
    if (m_preserveAspect && m_sprite != nullptr && m_sprite->rect.width > 0.0f && m_sprite->rect.height > 0.0f &&
        rect.width > 0.0f && rect.height > 0.0f) {
        const float spriteAspect = m_sprite->rect.width / m_sprite->rect.height;
        const float rectAspect = rect.width / rect.height;
        // The largest centred rectangle with the sprite's proportions: a 200 by 100 sprite in a
        // 100 by 100 rectangle at y -50 is drawn 50 high from y -25.
        if (spriteAspect > rectAspect) {
            drawn.height = rect.width / spriteAspect;
            drawn.y = rect.y + (rect.height - drawn.height) * 0.5f;
        } else {
            drawn.width = rect.height * spriteAspect;
            drawn.x = rect.x + (rect.width - drawn.width) * 0.5f;
        }
    }
    if (m_type != ImageType::Filled) {
        mesh.AddQuad(drawn, DrawColour());
        return;
    }
    if (m_fillAmount <= 0.0f) {
        return;
    }
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (m_fillMethod == FillMethod::Horizontal) {
        const float width = drawn.width * m_fillAmount;
        // Position and texture coordinates are cut alike, so the sprite is revealed rather than
        // squeezed. A quarter fill from the right of a rectangle 100 wide at x -50 draws 25 units
        // from x 25, with uv.x 0.75 and uv.width 0.25.
        if (m_fillOrigin == 1) {
            drawn.x += drawn.width - width;
            uv.x = 1.0f - m_fillAmount;
        }
        drawn.width = width;
        uv.width = m_fillAmount;
    } else if (m_fillMethod == FillMethod::Vertical) {
        const float height = drawn.height * m_fillAmount;
        if (m_fillOrigin == 1) {
            drawn.y += drawn.height - height;
            uv.y = 1.0f - m_fillAmount;
        }
        drawn.height = height;
        uv.height = m_fillAmount;
    }
    mesh.AddQuad(drawn, DrawColour(), uv);
}

}
