/*
 * Hashes text by reducing it to ASCII bytes, digesting those with OpenSSL and spelling the digest
 * in hexadecimal.
 */
#include "core/Utils/Encryption.h"

#include "core/Utils/TextEncoding.h"

#include <openssl/evp.h>

#include <array>

namespace QVCore::Utils
{

std::string Encryption::CalculateMD5Hash(std::string_view text)
{
    const std::string ascii = TextEncoding::ToAsciiBytes(text);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
    {
        // An empty string marks a failed digest; a successful one is never empty.
        return {};
    }
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        // High nibble first: 0x3A appends '3', then 'A'.
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 0x0F]);
    }
    return out;
}

}
