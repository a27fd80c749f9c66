/*
 * Computes the checksum a byte at a time, using a 256-entry table built at compile time.
 */
#include "platform/storage/Crc32.h"

#include <array>

namespace Platform
{
namespace
{

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> TABLE = MakeTable();

}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc)
{
    // Undoes the final inversion of a previous result so that pieces chain; a start of 0 becomes
    // all ones.
    crc = ~crc;
    for (std::uint8_t b : bytes)
    {
        crc = TABLE[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

}
