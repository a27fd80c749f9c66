#pragma once

#include <cstdint>
#include <span>

namespace Platform
{

// CRC-32 as used by gzip and PNG (reflected polynomial 0xEDB88320, initial and final XOR
// 0xFFFFFFFF). Pass the previous result as `crc` to continue over several pieces; start with 0.
// Detects every single-bit and burst error up to 32 bits, which is what torn or damaged save files
// look like. Any thread.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}
