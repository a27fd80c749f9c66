/*
 * Encrypts short strings with AES-256-GCM and turns them into text that can be opened again. Seal
 * loads or makes the key, encrypts into one buffer laid out as nonce, cipher text and tag, and
 * Base64-encodes that behind the marker. Open undoes the same layout and gives out text only after
 * the tag has been checked. Both get the key through LoadKey, which caches it in m_key, and only
 * Seal lets it make a new one. Exceptions, such as a failed allocation, end inside Seal and Open
 * as their empty results.
 */
#include "platform/storage/SecretStore.h"

#include "platform/storage/FileSystem.h"
#include "platform/storage/WriteStream.h"
#include "platform/storage/detail/PosixFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <system_error>

namespace Platform
{

namespace
{

// Seal puts this in front of the Base64; Open and IsSealed turn away text without it before
// decoding. Changing it makes values that are already stored impossible to open.
constexpr std::string_view MARKER = "qvs1:";
// The key length of AES-256. LoadKey treats a key file of another size as unusable.
constexpr size_t KEY_BYTES = 32;
// The default nonce length of GCM in OpenSSL, which is why neither Seal nor Open sets a length on
// the context.
constexpr size_t NONCE_BYTES = 12;
constexpr size_t TAG_BYTES = 16;
// The suffix a key file that cannot be used is moved aside to, so that it is kept for inspection
// and a fresh key can take its place.
constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into a 24-bit group and writes it as four 6-bit digits; a short last group is
// filled with zero bits and padded. "A" (0x41) gives the group 0x410000, the digits 16, 16 and so
// "QQ==".
std::string EncodeBase64(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 28 bytes need 30 / 3 * 4 = 40 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t left = bytes.size() - i;
        // Without the cast to uint8_t, a char above 0x7F could be negative and its sign bits would
        // spill over the rest of the group.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (left > 1)
        {
            group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        if (left > 2)
        {
            group |= static_cast<uint8_t>(bytes[i + 2]);
        }
        text += BASE64_ALPHABET[(group >> 18) & 63];
        text += BASE64_ALPHABET[(group >> 12) & 63];
        text += left > 1 ? BASE64_ALPHABET[(group >> 6) & 63] : '=';
        text += left > 2 ? BASE64_ALPHABET[group & 63] : '=';
    }
    return text;
}

// The inverse of BASE64_ALPHABET, with -1 for other characters. That includes '=', which
// DecodeBase64 has to recognise before it calls this.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

// Strict: padded, no whitespace, padding only at the end, unused bits zero.
std::optional<std::string> DecodeBase64(std::string_view text)
{
    // Empty text passes and decodes to an empty string; Open and IsSealed then refuse it by its
    // length.
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j)
        {
            const char c = text[i + j];
            // '=' counts as padding only in the last two places of the last group. Anywhere else
            // it goes on to Base64Value and is refused there.
            if (c == '=' && last && j >= 2)
            {
                values[j] = 0;
                ++padding;
                continue;
            }
            // A digit after padding, as in "QQ=A", is malformed.
            if (padding > 0)
            {
                return std::nullopt;
            }
            values[j] = Base64Value(c);
            if (values[j] < 0)
            {
                return std::nullopt;
            }
        }
        // Only the canonical form is accepted, so no two texts open to the same value.
        if ((padding == 1 && (values[2] & 3) != 0) || (padding == 2 && (values[1] & 15) != 0))
        {
            // "QR==" ends here: R is 17, and 17 & 15 is 1. Its one byte would be the same "A" that
            // "QQ==" gives.
            return std::nullopt;
        }
        const uint32_t group = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        bytes += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2)
        {
            bytes += static_cast<char>((group >> 8) & 0xFF);
        }
        if (padding < 1)
        {
            bytes += static_cast<char>(group & 0xFF);
        }
    }
    return bytes;
}

// Lets the early returns in Seal and Open release the OpenSSL context without a cleanup step of
// their own.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The pointer leads into the string's own storage, so the string must not be resized while it is
// in use.
unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

// The owner alone may read the key; a file found with wider permissions is narrowed.
void RestrictToOwner(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    // The comparison is for equality, so a narrower mode such as 0400 is also set to 0600.
    if (!error && status.permissions() != ownerOnly)
    {
        std::filesystem::permissions(path, ownerOnly, std::filesystem::perm_options::replace, error);
    }
}

// Writes the key through the storage layer's atomic replace. The temporary file is narrowed to
// the owner before the key goes into it, so the key never sits in a file that others may read.
bool WriteKeyFile(const std::filesystem::path& path, std::string_view key)
{
    if (!FileSystem::CreateDirectory(detail::ParentOf(path)))
    {
        return false;
    }
    WriteStream stream(path, WriteMode::AtomicReplace);
    if (!stream.IsOpen())
    {
        return false;
    }
    // The temporary file exists only once the stream above has opened it, so the permissions
    // cannot be set any earlier.
    const std::filesystem::path temporary = WriteStream::TemporaryPathFor(path);
    std::error_code error;
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    // Returning without a Commit makes the stream's destructor remove the temporary file and leave
    // the old key file alone.
    if (error)
    {
        return false;
    }
    // The result needs no check: the stream keeps its first failure and Commit returns it.
    stream.Write(key);
    return stream.Commit().Ok();
}

}

// Touches no file; the key is read at the first Seal or Open that needs it.
SecretStore::SecretStore(std::filesystem::path keyFile) : m_keyFile(std::move(keyFile)) {}

// m_key is either empty or a full key, because it is set only from a 32-byte file or after a new
// key was written. A failed call leaves it empty, so the next call tries again.
bool SecretStore::LoadKey(bool makeWhenMissing)
{
    if (m_key.size() == KEY_BYTES)
    {
        return true;
    }
    FileResult readError;
    std::optional<std::string> stored = FileSystem::ReadAllText(m_keyFile, &readError, KEY_BYTES + 1);
    // A file of 31 or 33 bytes takes the same path below as one that could not be read.
    if (stored && stored->size() == KEY_BYTES)
    {
        RestrictToOwner(m_keyFile);
        m_key = std::move(*stored);
        return true;
    }
    // Open stops here: a fresh key could not open a value sealed earlier, so making one would gain
    // nothing.
    if (!makeWhenMissing)
    {
        return false;
    }
    if (FileSystem::Exists(m_keyFile))
    {
        // Values sealed under a key that cannot be read are lost whatever happens; setting the
        // file aside lets new values be kept without destroying what is there.
        std::filesystem::path aside = m_keyFile;
        // += extends the file name itself, so "key" becomes "key.damaged" in the same directory.
        aside += DAMAGED_SUFFIX;
        if (!FileSystem::Move(m_keyFile, aside, true))
        {
            return false;
        }
    }
    std::string key(KEY_BYTES, '\0');
    // On failure the string must not be used as a key, since it may still hold its zero fill.
    if (RAND_bytes(Bytes(key), static_cast<int>(key.size())) != 1)
    {
        return false;
    }
    // A key that could not be kept would seal values that no later start could open.
    if (!WriteKeyFile(m_keyFile, key))
    {
        return false;
    }
    m_key = std::move(key);
    return true;
}

// Each call draws a new nonce, so sealing the same text twice gives different results and sealed
// values cannot be compared for equality. Five plain bytes become 12 + 5 + 16 = 33 bytes, then 44
// Base64 characters, and 49 with the marker.
std::string SecretStore::Seal(std::string_view plain)
{
    try
    {
        if (!LoadKey(true))
        {
            return {};
        }
        // GCM does not pad, so the cipher text is as long as the plain text and the full size is
        // known here. The three pointers below stay valid because the string is not resized
        // afterwards.
        std::string sealed(NONCE_BYTES + plain.size() + TAG_BYTES, '\0');
        unsigned char* nonce = Bytes(sealed);
        unsigned char* cipher = nonce + NONCE_BYTES;
        unsigned char* tag = cipher + plain.size();
        // GCM loses its protection when a nonce repeats under the same key, so no value is sealed
        // without fresh random bytes.
        if (RAND_bytes(nonce, NONCE_BYTES) != 1)
        {
            return {};
        }
        CipherContext context(EVP_CIPHER_CTX_new());
        int written = 0;
        int finalWritten = 0;
        // The || chain runs the steps in order and stops at the first failure. The tag can be
        // fetched only after EVP_EncryptFinal_ex.
        if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), nonce) != 1 ||
            EVP_EncryptUpdate(context.get(), cipher, &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
            EVP_EncryptFinal_ex(context.get(), cipher + written, &finalWritten) != 1 ||
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, tag) != 1)
        {
            return {};
        }
        return std::string(MARKER) + EncodeBase64(sealed);
    }
    catch (...)
    {
        return {};
    }
}

std::optional<std::string> SecretStore::Open(std::string_view sealed)
{
    try
    {
        if (!sealed.starts_with(MARKER))
        {
            return std::nullopt;
        }
        std::optional<std::string> raw = DecodeBase64(sealed.substr(MARKER.size()));
        // The length test guards the subtraction below, which would wrap for fewer than 28 bytes;
        // exactly 28 is a sealed empty string. LoadKey comes last, so malformed text causes no
        // file access.
        if (!raw || raw->size() < NONCE_BYTES + TAG_BYTES || !LoadKey(false))
        {
            return std::nullopt;
        }
        const size_t cipherBytes = raw->size() - NONCE_BYTES - TAG_BYTES;
        unsigned char* nonce = Bytes(*raw);
        unsigned char* cipher = nonce + NONCE_BYTES;
        unsigned char* tag = cipher + cipherBytes;
        std::string plain(cipherBytes, '\0');
        CipherContext context(EVP_CIPHER_CTX_new());
        int written = 0;
        int finalWritten = 0;
        // The tag must be set before EVP_DecryptFinal_ex, which compares it and fails when the
        // key, nonce, cipher text or tag does not match. Until then `plain` holds unverified
        // bytes, so a failure returns none of them.
        if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), nonce) != 1 ||
            EVP_DecryptUpdate(context.get(), Bytes(plain), &written, cipher, static_cast<int>(cipherBytes)) != 1 ||
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, tag) != 1 ||
            EVP_DecryptFinal_ex(context.get(), Bytes(plain) + written, &finalWritten) != 1)
        {
            return std::nullopt;
        }
        return plain;
    }
    catch (...)
    {
        return std::nullopt;
    }
}

// Looks at the form alone and needs no key, so a true result does not promise that Open will
// succeed.
bool SecretStore::IsSealed(std::string_view text)
{
    if (!text.starts_with(MARKER))
    {
        return false;
    }
    std::optional<std::string> raw = DecodeBase64(text.substr(MARKER.size()));
    return raw && raw->size() >= NONCE_BYTES + TAG_BYTES;
}

}
