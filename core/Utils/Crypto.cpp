/*
 * Computes a keyed hash with OpenSSL over ASCII copies of both inputs and returns it as Base64
 * text.
 */
#include "core/Utils/Crypto.h"

#include "core/Utils/Base64.h"
#include "core/Utils/TextEncoding.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace QVCore::Utils
{

std::string Crypto::GetHMAC(std::string_view authCreationKey, std::string_view requestData)
{
    std::string key = TextEncoding::ToAsciiBytes(authCreationKey);
    const std::string data = TextEncoding::ToAsciiBytes(requestData);
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    std::size_t length = 0;
    const unsigned char* result =
        EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                  reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac.data(), mac.size(), &length);
    // Wipes the local key copy before the result is checked, so that the failure path clears it
    // too. The copy is not const because this writes to it.
    OPENSSL_cleanse(key.data(), key.size());
    if (result == nullptr)
    {
        return {};
    }
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(mac.data()), length));
}

}
