#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// Keeps small secrets (tokens, per-player keys) encrypted at rest: AES-256-GCM with a random nonce per
// value, under a key held in an owner-only file (mode 0600) that is made on first use. A sealed value
// is text (a short marker prefix, then Base64 of nonce, cipher text and tag), so it fits a string
// preference. Never logs a value. Main thread only; never throws.
class SecretStore
{
public:
    // `keyFile`: where the key lives, normally inside the persistent data directory.
    explicit SecretStore(std::filesystem::path keyFile);

    // The sealed text, or empty when no key could be made or read (nothing is stored in the clear
    // by this class; the caller decides what to do).
    std::string Seal(std::string_view plain);
    // The plain text of a sealed value; none when it is not sealed, was sealed under another key or
    // is damaged.
    std::optional<std::string> Open(std::string_view sealed);
    // True when the text has the sealed form (a value found in the clear does not).
    static bool IsSealed(std::string_view text);

    const std::filesystem::path& KeyFile() const { return m_keyFile; }

private:
    // Reads the key file; when it is missing or unusable and `makeWhenMissing`, sets an unusable
    // one aside ("<keyFile>.damaged") and makes a new key, which is used only once it is on disk.
    bool LoadKey(bool makeWhenMissing);

    std::filesystem::path m_keyFile;
    std::string m_key;  // 32 bytes once loaded
};

}
