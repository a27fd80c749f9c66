#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/render/Texture2D.h"

// The image decoder on arbitrary bytes (downloads and disk copies of web images reach it
// unchecked). A load either succeeds with a size inside the cap and exactly four bytes per pixel,
// or fails and leaves the texture as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::Texture2D texture("Fuzz", 2, 2);
    const std::span<const uint8_t> bytes(data, size);
    if (texture.LoadImage(bytes)) {
        const bool sized = texture.Width() > 0 && texture.Height() > 0 &&
                           texture.Width() <= Platform::Texture2D::MAX_DIMENSION &&
                           texture.Height() <= Platform::Texture2D::MAX_DIMENSION;
        const size_t expected = static_cast<size_t>(texture.Width()) * texture.Height() * 4;
        if (!sized || texture.Pixels().size() != expected) {
            std::abort();
        }
    } else if (texture.Width() != 2 || texture.Height() != 2 || texture.Pixels().size() != 16) {
        std::abort();
    }
    return 0;
}
