#pragma once

#include <cstdint>
#include <vector>

#include <png.h>

namespace Texture2DTest {

// The RGBA8 pixels of a width x height picture in which every pixel differs from its neighbours:
// red counts columns, green counts rows, blue mixes both, alpha is opaque.
inline std::vector<uint8_t> PatternPixels(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint8_t>(x * 7));
            pixels.push_back(static_cast<uint8_t>(y * 13));
            pixels.push_back(static_cast<uint8_t>((x + y) * 29));
            pixels.push_back(255);
        }
    }
    return pixels;
}

// The PNG file of the pattern, encoded by libpng; `format` is libpng's pixel layout of the file
// (PNG_FORMAT_RGBA, PNG_FORMAT_GRAY, ...), converted from the RGBA pattern.
inline std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, uint32_t format = PNG_FORMAT_RGBA)
{
    std::vector<uint8_t> rgba = PatternPixels(width, height);
    std::vector<uint8_t> pixels = rgba;
    if (format == PNG_FORMAT_GRAY) {
        pixels.clear();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            pixels.push_back(rgba[i]);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    std::vector<uint8_t> file(size);
    if (png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    file.resize(size);
    return file;
}

}
