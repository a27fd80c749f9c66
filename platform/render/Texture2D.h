#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace Platform {

// A texture whose pixels live in memory as RGBA8 (four bytes per pixel, rows top to bottom), made
// at a size and then filled by decoding an encoded image. Main thread only.
//
// Decoding contract (`LoadImage`):
// - PNG is always understood; JPEG when the build has a JPEG decoder (`SupportsJpeg`).
// - Images wider or taller than MAX_DIMENSION pixels, and inputs of more than MAX_ENCODED_BYTES,
//   are refused before any pixel memory is taken.
// - On any refusal or decode error the texture keeps its size and pixels and false comes back; on
//   success the texture takes the image's size and pixels. Never throws.
class Texture2D : public Texture {
public:
    // Pixels per side, > 0.
    static constexpr int32_t MAX_DIMENSION = 4096;
    // Bytes of one encoded image.
    static constexpr std::size_t MAX_ENCODED_BYTES = 32u * 1024u * 1024u;
    static constexpr int32_t BYTES_PER_PIXEL = 4;

    // A texture of width x height pixels (each side clamped to 0..MAX_DIMENSION), transparent black.
    // `mipChain` is only recorded: a headless texture keeps its top level alone.
    Texture2D(std::string name, int32_t width, int32_t height, bool mipChain = false);

    bool LoadImage(std::span<const uint8_t> bytes);

    // width x height x 4 bytes.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    bool HasMipChain() const { return m_mipChain; }

    static bool SupportsJpeg();

private:
    bool m_mipChain = false;
    std::vector<uint8_t> m_pixels;
};

}
