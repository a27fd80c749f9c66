/*
 * Keeps a texture's name and pixel size, raising negative sides to 0 at construction and at each
 * later resize.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <utility>

namespace Platform {

Texture::Texture(std::string name, int32_t width, int32_t height)
    : m_name(std::move(name)), m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
}

void Texture::SetSize(int32_t width, int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

}
