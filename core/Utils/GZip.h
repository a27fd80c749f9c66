#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// gzip streams (RFC 1952) in memory, over bytes held in std::string. Stateless; any thread.
class GZip
{
public:
    // zlib's default level; the header carries no name, no time stamp and the Unix OS code, so
    // equal input always gives equal bytes.
    static constexpr int DEFAULT_LEVEL = -1;
    // Decompression stops with a failure beyond this output size, so that a corrupt or hostile
    // stream cannot exhaust memory.
    static constexpr std::size_t DEFAULT_MAX_OUTPUT_BYTES = std::size_t{256} * 1024 * 1024;

    GZip() = delete;

    // One complete gzip member holding `bytes`. `level` is zlib's 0..9 or DEFAULT_LEVEL (values
    // outside are clamped). Empty only if zlib cannot allocate its state.
    static std::string Compress(std::string_view bytes, int level = DEFAULT_LEVEL);

    // The decompressed bytes of one or more concatenated gzip members, or nullopt when the input is
    // empty, is not gzip, is truncated, fails its checksum or length check, carries bytes after the
    // last member that are not a further member, or would exceed `maxOutputBytes`.
    static std::optional<std::string> Decompress(std::string_view gzip,
                                                 std::size_t maxOutputBytes = DEFAULT_MAX_OUTPUT_BYTES);
};

}
