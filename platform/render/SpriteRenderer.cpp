/*
 * Stores a sprite's name, shared texture and size, and works out the world-space box around its
 * flat quad. The box function takes any size and centre, so text blocks can use it too.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/common.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Platform {

void SpriteRenderer::SetSprite(std::string name, std::shared_ptr<Texture> texture, glm::vec2 size)
{
    m_spriteName = std::move(name);
    m_texture = std::move(texture);
    m_size = glm::max(size, glm::vec2(0.0f));
}

Bounds SpriteRenderer::WorldBounds() const
{
    return PlaneQuadWorldBounds(Owner().GetTransform(), m_size);
}

Bounds PlaneQuadWorldBounds(const Transform& owner, glm::vec2 size, glm::vec2 centre)
{
    const glm::vec2 half = size * 0.5f;
    // The quad's own centre adds nothing beyond the corners; starting at the world origin would
    // stretch the box to it.
    Bounds bounds{owner.TransformPoint(glm::vec3(centre, 0.0f)), glm::vec3(0.0f)};
    for (const glm::vec2 corner :
         {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(-1.0f, 1.0f), glm::vec2(1.0f, 1.0f)}) {
        bounds.Encapsulate(owner.TransformPoint(glm::vec3(centre + corner * half, 0.0f)));
    }
    return bounds;
}

}
