/*
 * Checks how a texture takes its size and RGBA pixels from encoded images, and that a refused load
 * changes nothing. Images are encoded in memory from a known pattern or a flat colour, passed to
 * LoadImage, and the decoded pixels are compared with the source. The refusal tests first load a
 * good picture, so that any damage to it would show. The JPEG test is built when QV_HAVE_JPEG is
 * defined.
 */
#include "platform/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Texture2DTestImages.h"

#if defined(QV_HAVE_JPEG)
#include <cstdio>

#include <jpeglib.h>
#endif

namespace Platform {
namespace {

using Texture2DTest::EncodePng;
using Texture2DTest::PatternPixels;

TEST(Texture2D, StartsTransparentAtItsClampedSize)
{
    // A width of 3 is within range and kept; the height is 50 over the cap and comes back as
    // MAX_DIMENSION.
    Texture2D texture("Banner", 3, Texture2D::MAX_DIMENSION + 50, true);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), Texture2D::MAX_DIMENSION);
    EXPECT_TRUE(texture.HasMipChain());
    // Four zero bytes per pixel: alpha 0 is what makes the new texture transparent.
    EXPECT_EQ(texture.Pixels(), std::vector<uint8_t>(3u * Texture2D::MAX_DIMENSION * 4, 0));
}

TEST(Texture2D, PngTakesTheImagesSizeAndRgbaPixels)
{
    Texture2D texture("Banner", 2, 2);
    ASSERT_TRUE(texture.LoadImage(EncodePng(5, 3)));
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.Height(), 3);
    EXPECT_EQ(texture.Pixels(), PatternPixels(5, 3));
}

TEST(Texture2D, GreyPngWidensToOpaqueRgba)
{
    Texture2D texture("Banner", 2, 2);
    ASSERT_TRUE(texture.LoadImage(EncodePng(4, 2, PNG_FORMAT_GRAY)));
    const std::vector<uint8_t> pattern = PatternPixels(4, 2);
    ASSERT_EQ(texture.Pixels().size(), pattern.size());
    // The grey file holds just the red byte of each pattern pixel. That one value must therefore
    // return in red, green and blue, with alpha filled in as 255.
    for (std::size_t i = 0; i < pattern.size(); i += 4) {
        EXPECT_EQ(texture.Pixels()[i], pattern[i]);
        EXPECT_EQ(texture.Pixels()[i + 1], pattern[i]);
        EXPECT_EQ(texture.Pixels()[i + 2], pattern[i]);
        EXPECT_EQ(texture.Pixels()[i + 3], 255);
    }
}

TEST(Texture2D, SidesUpToTheCapAreTakenLongerOnesRefused)
{
    struct Case {
        uint32_t width;
        uint32_t height;
        bool accepted;
    };
    const uint32_t cap = Texture2D::MAX_DIMENSION;
    // One side sits at the cap or one past it while the other stays 1, which tests each axis by
    // itself and keeps the images small. A refused image leaves the constructor's 2 x 2 size.
    for (const Case& c : {Case{cap, 1, true}, Case{1, cap, true}, Case{cap + 1, 1, false}, Case{1, cap + 1, false}}) {
        Texture2D texture("Banner", 2, 2);
        EXPECT_EQ(texture.LoadImage(EncodePng(c.width, c.height)), c.accepted) << c.width << " x " << c.height;
        EXPECT_EQ(texture.Width(), c.accepted ? static_cast<int32_t>(c.width) : 2);
        EXPECT_EQ(texture.Height(), c.accepted ? static_cast<int32_t>(c.height) : 2);
    }
}

// What a failed load must never do is change a texture already on show.
TEST(Texture2D, RefusedBytesLeaveTheTextureAsItWas)
{
    const std::vector<uint8_t> png = EncodePng(6, 4);
    ASSERT_FALSE(png.empty());

    // Two thirds of the file keep the signature and header but lose the end, so decoding can start
    // and must then fail.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * 2 / 3));
    std::vector<uint8_t> badChecksum = png;
    // The closing PNG chunk takes 12 bytes and the checksum before it 4, so 20 bytes from the end
    // is still inside the compressed data.
    badChecksum[png.size() - 20] ^= 0x5A;  // inside the image data
    std::vector<uint8_t> signatureOnly(png.begin(), png.begin() + 8);
    std::vector<uint8_t> signatureThenJunk = signatureOnly;
    signatureThenJunk.insert(signatureThenJunk.end(), 64, 0xAB);
    std::vector<uint8_t> oversized = png;
    // The file still begins with a complete, valid PNG; zeros pad it to one byte over the limit,
    // so its length is the reason to refuse it.
    oversized.resize(Texture2D::MAX_ENCODED_BYTES + 1, 0);
    const std::string text = "<html>404 Not Found</html>";

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"truncated", truncated},
        {"bad checksum", badChecksum},
        {"signature only", signatureOnly},
        {"signature then junk", signatureThenJunk},
        {"jpeg marker then junk", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00}},
        {"over the byte cap", oversized},
    };
    for (const Case& c : cases) {
        Texture2D texture("Banner", 2, 2);
        // The 3 x 3 picture differs from the constructor's 2 x 2, so a refused load that reset the
        // texture would be noticed as well as one that overwrote it.
        ASSERT_TRUE(texture.LoadImage(EncodePng(3, 3)));
        EXPECT_FALSE(texture.LoadImage(c.bytes)) << c.name;
        EXPECT_EQ(texture.Width(), 3) << c.name;
        EXPECT_EQ(texture.Height(), 3) << c.name;
        EXPECT_EQ(texture.Pixels(), PatternPixels(3, 3)) << c.name;
    }
}

#if defined(QV_HAVE_JPEG)

// Encodes a picture of one flat colour. The standard libjpeg error manager ends the process on a
// fatal error, so there is no failure result to test for.
std::vector<uint8_t> EncodeJpeg(uint32_t width, uint32_t height, const uint8_t rgb[3])
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself, and the caller has to
    // free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (uint32_t x = 0; x < width; ++x) {
        std::copy(rgb, rgb + 3, row.begin() + x * 3);
    }
    // The same row is written for every line; jpeg_write_scanlines advances next_scanline, which
    // ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The copy has to wait for jpeg_finish_compress, which flushes the last bytes and sets the
    // final buffer and size. Destroying the compressor does not release the buffer, hence the
    // separate free.
    std::vector<uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

TEST(Texture2D, JpegDecodesToOpaqueRgbaAndATruncatedOneIsRefused)
{
    const uint8_t orange[3] = {240, 120, 16};
    const std::vector<uint8_t> jpeg = EncodeJpeg(16, 8, orange);
    Texture2D texture("Banner", 2, 2);
    ASSERT_TRUE(texture.LoadImage(jpeg));
    ASSERT_EQ(texture.Width(), 16);
    ASSERT_EQ(texture.Height(), 8);
    for (std::size_t i = 0; i < texture.Pixels().size(); i += 4) {
        for (int channel = 0; channel < 3; ++channel) {
            // JPEG is lossy even at quality 100, so colours may be off by up to 3. Alpha is not
            // stored in the file and must be exactly 255.
            EXPECT_NEAR(texture.Pixels()[i + channel], orange[channel], 3);
        }
        EXPECT_EQ(texture.Pixels()[i + 3], 255);
    }

    const std::vector<uint8_t> before = texture.Pixels();
    const std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
    EXPECT_FALSE(texture.LoadImage(truncated));
    EXPECT_EQ(texture.Pixels(), before);
}

#endif

}
}
