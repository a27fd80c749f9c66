#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace Platform {

// A graphic showing a whole texture (or the part of it in `UvRect`, normalised). Main thread only.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv);

    // The texture's size in pixels times the part shown; zero without a texture.
    glm::vec2 PreferredSize() const override;
    void SetNativeSize();

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}
