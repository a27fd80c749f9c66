/*
 * Chains gzip and Base64 one way and undoes them in reverse order the other way, stopping at the
 * first step that fails.
 */
#include "core/Utils/Compression.h"

#include "core/Utils/Base64.h"
#include "core/Utils/GZip.h"
#include "core/Utils/TextEncoding.h"

namespace QVCore::Utils
{

std::string Compression::CompressStringGZip(std::string_view text)
{
    return Base64::Encode(GZip::Compress(text));
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view base64)
{
    const std::optional<std::string> compressed = Base64::Decode(base64);
    if (!compressed)
    {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = GZip::Decompress(*compressed);
    if (!bytes)
    {
        return std::nullopt;
    }
    // Decoding the text comes last, since a byte-order mark is only visible in the decompressed
    // bytes.
    return TextEncoding::DecodeWithByteOrderMark(*bytes);
}

}
