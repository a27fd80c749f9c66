#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Stateless; any thread.
class Base64
{
public:
    Base64() = delete;

    static std::string Encode(std::string_view bytes);

    // The decoded bytes, or nullopt when the text is not padded Base64: after dropping spaces, tabs
    // and line breaks, a length that is not a multiple of four, a character outside the alphabet,
    // or padding anywhere but the end. Bits left over in the last group are ignored.
    static std::optional<std::string> Decode(std::string_view text);
};

}
