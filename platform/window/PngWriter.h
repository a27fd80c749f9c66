#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Platform {

// Writes width x height RGBA8 pixels (rows top to bottom) as a PNG file, through a temporary file
// renamed into place so that a reader never sees half an image. False, with `error` set, when the
// size does not match the pixels or the file cannot be written.
bool WritePng(const std::filesystem::path& path, int32_t width, int32_t height, std::span<const uint8_t> rgba,
              std::string& error);

}
