#pragma once

#include <string>
#include <string_view>

namespace QVCore::Utils
{

// Stateless; any thread.
class Encryption
{
public:
    Encryption() = delete;

    // MD5 of the text's ASCII bytes (see TextEncoding::ToAsciiBytes: each UTF-16 code unit outside
    // 0..127 hashes as '?') as 32 upper-case hexadecimal digits in byte order. MD5 is used here as
    // an identifier, never as a security measure.
    static std::string CalculateMD5Hash(std::string_view text);
};

}
