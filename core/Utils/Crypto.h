#pragma once

#include <string>
#include <string_view>

namespace QVCore::Utils
{

// Stateless; any thread.
class Crypto
{
public:
    Crypto() = delete;

    // HMAC-SHA256 of requestData keyed with authCreationKey, both taken as ASCII bytes (each
    // UTF-16 code unit outside 0..127 becomes '?'), as 44 characters of padded standard Base64.
    // The key is secret: it is never logged. Empty only if the crypto library fails.
    static std::string GetHMAC(std::string_view authCreationKey, std::string_view requestData);
};

}
