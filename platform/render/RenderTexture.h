#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Texture.h"

namespace Platform {

enum class RenderTextureFormat {
    Default, // the target's usual colour format: 8-bit RGBA
    Rgba32,  // 8 bits per channel
    Rgb565,
    RgbaHalf, // 16-bit float per channel
    Depth,    // depth only, no colour
};

// An off-screen image a camera can render into. Its size and format are fixed while it is created;
// `Create` makes the (null) backend's storage and `Release` frees it, after which the size may change
// and it may be created again. A camera renders into a target that has not been created by creating
// it first. Main thread only.
class RenderTexture : public Texture {
public:
    static constexpr int32_t MAX_SIZE = 16384;

    // `depthBits` is 0, 16, 24 or 32; other values are rounded up to the next of those (32 at most).
    RenderTexture(int32_t width, int32_t height, int32_t depthBits = 24,
        RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int32_t DepthBits() const { return m_depthBits; }
    RenderTextureFormat Format() const { return m_format; }

    // False (and nothing changes) while created, or for a size outside 1..MAX_SIZE.
    bool SetSize(int32_t width, int32_t height);

    // True when created; false for a size outside 1..MAX_SIZE. Creating twice does nothing more.
    bool Create();
    // Releasing a texture that is not created does nothing.
    void Release();
    bool IsCreated() const { return m_created; }

    // Bytes the storage takes while created (colour plus depth), 0 otherwise.
    int64_t MemoryBytes() const;

private:
    int32_t m_depthBits = 24;
    RenderTextureFormat m_format = RenderTextureFormat::Default;
    bool m_created = false;
};

}
