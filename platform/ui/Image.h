#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform {

enum class ImageType : uint8_t {
    Simple,
    Sliced,
    Tiled,
    Filled,
};

enum class FillMethod : uint8_t {
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

// A graphic showing a sprite (or a plain colour without one). Filled images show the part of
// themselves given by the fill amount, from the fill origin: for horizontal fills 0 is the left
// and 1 the right edge, for vertical fills 0 the bottom and 1 the top. Headless meshes draw radial
// fills as the whole rectangle while any of it is filled. The fill never changes what takes
// touches. Main thread only.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    int32_t FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int32_t origin);
    // Kept within [0, 1].
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // The sprite's size in canvas units (its pixels scaled by the canvas's reference pixels per
    // unit over the sprite's); zero without a sprite.
    glm::vec2 PreferredSize() const override;
    // Gives the rectangle the preferred size, keeping its anchors.
    void SetNativeSize();

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;

private:
    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int32_t m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}
