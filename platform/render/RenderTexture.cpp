/*
 * Models a render target as a size, a format and a created flag, and works out the memory it would
 * take. `Create` and `Release` only flip the flag, which locks the size while set.
 */
#include "platform/render/RenderTexture.h"

namespace Platform {
namespace {

// For example, 1 becomes 16, 17 becomes 24 and 40 becomes 32; negative values become 0.
int32_t NormaliseDepthBits(int32_t bits)
{
    if (bits <= 0) {
        return 0;
    }
    if (bits <= 16) {
        return 16;
    }
    return bits <= 24 ? 24 : 32;
}

bool ValidSize(int32_t width, int32_t height)
{
    return width >= 1 && height >= 1 && width <= RenderTexture::MAX_SIZE && height <= RenderTexture::MAX_SIZE;
}

int64_t ColourBytesPerPixel(RenderTextureFormat format)
{
    switch (format) {
    case RenderTextureFormat::Rgb565:
        return 2;
    case RenderTextureFormat::RgbaHalf:
        return 8;
    case RenderTextureFormat::Depth:
        return 0;
    case RenderTextureFormat::Default:
    case RenderTextureFormat::Rgba32:
        break;
    }
    return 4;
}

}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, RenderTextureFormat format)
    : Texture("RenderTexture", width, height), m_depthBits(NormaliseDepthBits(depthBits)), m_format(format)
{
}

RenderTexture::~RenderTexture()
{
    Release();
}

bool RenderTexture::SetSize(int32_t width, int32_t height)
{
    if (m_created || !ValidSize(width, height)) {
        return false;
    }
    Texture::SetSize(width, height);
    return true;
}

bool RenderTexture::Create()
{
    // The constructor passes its size on unchecked, so the range is enforced here.
    if (!m_created && ValidSize(Width(), Height())) {
        m_created = true;
    }
    return m_created;
}

void RenderTexture::Release()
{
    m_created = false;
}

int64_t RenderTexture::MemoryBytes() const
{
    if (!m_created) {
        return 0;
    }
    // A created 1024 x 1024 target with 4 colour bytes and 24 depth bits takes 1,048,576 * (4 + 3)
    // = 7,340,032 bytes. The 64-bit type matters at the largest size, where 12 bytes per pixel
    // exceed 32 bits.
    const int64_t pixels = static_cast<int64_t>(Width()) * Height();
    return pixels * (ColourBytesPerPixel(m_format) + m_depthBits / 8);
}

}
