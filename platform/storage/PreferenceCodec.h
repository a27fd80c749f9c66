#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Platform
{

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The byte form of a preference file. All integers little-endian:
//
//   "QVPF"  u32 format version (1)  u32 record count
//   records, in key order: u8 kind (1 int, 2 float, 3 string), u32 key length, key bytes,
//     then a 4-byte int, the float's 4-byte bit pattern, or u32 length and the string's bytes
//   u32 CRC-32 of every byte before it
//
// Decode accepts exactly that and nothing else, so a file cut short, padded, or damaged anywhere
// reads as corrupt rather than as partial or wrong values. Floats round-trip bit for bit, NaN
// payloads included. Any thread.
class PreferenceCodec
{
public:
    static constexpr std::uint32_t FORMAT_VERSION = 1;

    // Nullopt only when a key or string is too long for its 32-bit length.
    static std::optional<std::vector<std::uint8_t>> Encode(const PreferenceMap& values);
    static std::optional<PreferenceMap> Decode(std::span<const std::uint8_t> bytes);
};

}
