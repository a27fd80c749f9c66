#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Platform {

class Transform;

// Draws a flat picture (a sprite: a named region of a texture) in the object's x-y plane, centred
// on its object and tinted by a colour. The picture is `size` world units before the object's
// scale. The headless build keeps the state only; a sprite without a name or texture still counts
// as geometry so that a tinted placeholder draws. Main thread only.
class SpriteRenderer : public Renderer {
public:
    const std::string& SpriteName() const { return m_spriteName; }
    const std::shared_ptr<Texture>& SpriteTexture() const { return m_texture; }
    // Sets the picture; `size` is in world units, negative axes taken as 0.
    void SetSprite(std::string name, std::shared_ptr<Texture> texture, glm::vec2 size = glm::vec2(1.0f));
    glm::vec2 Size() const { return m_size; }

    // Multiplies the picture's colours; opaque white by default.
    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // The box around the object's quad of `Size()`, in world space.
    Bounds WorldBounds() const override;

private:
    std::string m_spriteName;
    std::shared_ptr<Texture> m_texture;
    glm::vec2 m_size{1.0f};
    Colour m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_flipX = false;
    bool m_flipY = false;
};

// World-space box around a quad of `size` centred on the origin of `owner`'s x-y plane.
Bounds PlaneQuadWorldBounds(const Transform& owner, glm::vec2 size, glm::vec2 centre = glm::vec2(0.0f));

}
