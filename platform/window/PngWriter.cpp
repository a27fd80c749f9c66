/*
 * Encodes RGBA pixels with libpng's simplified API into a sibling file, then renames that over the
 * target. Each failure fills the error text and returns false before the next step runs.
 */
#include "platform/window/PngWriter.h"

#include <png.h>

#include <system_error>

namespace Platform {

bool WritePng(const std::filesystem::path& path, int32_t width, int32_t height, std::span<const uint8_t> rgba,
              std::string& error)
{
    // The sign tests come first, so the cast sees only positive widths; a 2 x 3 image must bring
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "the image size does not match its pixels";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Appending to the full name keeps the file in the target's directory: shot.png is written as
    // shot.png.part.
    std::filesystem::path temporary = path;
    temporary += ".part";
    const std::string name = temporary.string();
    if (png_image_write_to_file(&image, name.c_str(), 0, rgba.data(), width * 4, nullptr) == 0) {
        error = std::string("cannot write ") + name + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        error = "cannot move the image into place: " + failed.message();
        // The message is already built, so the error code can be reused here to keep a failed
        // removal from throwing.
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}
