/*
 * Turns encoded PNG or JPEG bytes into RGBA8 pixels held in memory. LoadImage checks the input's
 * size, picks a decoder by the leading bytes and lets it fill a temporary image; the texture's own
 * pixels and size are replaced after the decoder has succeeded. Both decoders test the dimensions
 * from the header before they allocate, so the largest buffer is 4096 x 4096 x 4 = 67,108,864
 * bytes.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <new>
#include <utility>

#include <png.h>

#if defined(QV_HAVE_JPEG)
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
#endif

namespace Platform {

namespace {

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// Takes 64-bit values so that the unsigned header fields of both libraries arrive without
// wrapping. 4096 x 1 passes; 4097 x 1 and 0 x 10 do not.
bool FitsLimits(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width <= Texture2D::MAX_DIMENSION && height <= Texture2D::MAX_DIMENSION;
}

bool LooksLikePng(std::span<const uint8_t> bytes)
{
    // The length test comes first because png_sig_cmp reads all eight signature bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

[[maybe_unused]] bool LooksLikeJpeg(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The simplified libpng interface keeps its error jumps inside libpng, so no C++ frame is skipped.
bool DecodePng(std::span<const uint8_t> bytes, DecodedImage& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return false;
    }
    if (!FitsLimits(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert any source layout, such as palette or greyscale, to four 8-bit
    // channels. PNG_IMAGE_SIZE depends on this format, so it has to be set before the resize.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return false;
    }
    // Frees the image's decoder whatever the outcome.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return false;
    }
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

#if defined(QV_HAVE_JPEG)

struct JpegErrorHandler {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorHandler*>(info->err)->jump, 1);
}

// Warnings stay silent, except a stream that ends early: the decoder would pad the rest of the
// picture with grey, and a half-downloaded image is no image.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        OnJpegError(info);
    }
}

// Every object this function owns is set up before the jump point and is trivially destructible
// or outlives the jump, so leaving libjpeg by longjmp skips no destructor.
bool DecodeJpeg(std::span<const uint8_t> bytes, DecodedImage& out)
{
    jpeg_decompress_struct info{};
    JpegErrorHandler errors{};
    std::vector<uint8_t> pixels;
    info.err = jpeg_std_error(&errors.base);
    // libjpeg's default error_exit ends the process, so it is replaced, after jpeg_std_error has
    // filled the table and could no longer overwrite it.
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Reads straight from the caller's bytes without a copy, so the span has to stay valid until
    // decoding ends.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !FitsLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Has to come after the header is read, which picks a default colour space, and before
    // decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * Texture2D::BYTES_PER_PIXEL;
    bool allocated = true;
    // Caught here rather than left to LoadImage, so that the decompressor is destroyed before
    // leaving.
    try {
        pixels.resize(rowBytes * info.output_height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated || info.output_components != Texture2D::BYTES_PER_PIXEL) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline itself and the row address follows it: with 100 pixels
        // per row, row 3 starts at byte 1200.
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    out.width = static_cast<int32_t>(info.output_width);
    out.height = static_cast<int32_t>(info.output_height);
    jpeg_destroy_decompress(&info);
    out.pixels = std::move(pixels);
    return true;
}

#endif

}

// The base class is built first, so Width() and Height() already give the clamped sides when the
// pixel buffer is sized.
Texture2D::Texture2D(std::string name, int32_t width, int32_t height, bool mipChain)
    : Texture(std::move(name), std::clamp(width, 0, MAX_DIMENSION), std::clamp(height, 0, MAX_DIMENSION)),
      m_mipChain(mipChain), m_pixels(static_cast<std::size_t>(Width()) * Height() * BYTES_PER_PIXEL, 0)
{}

bool Texture2D::SupportsJpeg()
{
#if defined(QV_HAVE_JPEG)
    return true;
#else
    return false;
#endif
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > MAX_ENCODED_BYTES) {
        return false;
    }
    DecodedImage decoded;
    bool ok = false;
    try {
        if (LooksLikePng(bytes)) {
            ok = DecodePng(bytes, decoded);
        }
#if defined(QV_HAVE_JPEG)
        else if (LooksLikeJpeg(bytes)) {
            ok = DecodeJpeg(bytes, decoded);
        }
#endif
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        return false;
    }
    m_pixels = std::move(decoded.pixels);
    SetSize(decoded.width, decoded.height);
    return true;
}

}
