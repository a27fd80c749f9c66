#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// Text compressed for storage in the preference store: gzip of the UTF-8 bytes, then Base64.
// Stateless; any thread.
class Compression
{
public:
    Compression() = delete;

    // Base64 (standard alphabet, padded, no line breaks) of a gzip stream holding the text's UTF-8
    // bytes, without a byte-order mark.
    static std::string CompressStringGZip(std::string_view text);

    // The text back, or nullopt when the input is not Base64 or does not hold a complete gzip
    // stream; callers treat that as "no stored value" rather than as empty text. The decompressed
    // bytes are read as UTF-8 unless a leading byte-order mark selects another encoding (the mark
    // itself is dropped).
    static std::optional<std::string> DecompressStringGZip(std::string_view base64);
};

}
