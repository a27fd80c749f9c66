#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class PreferenceStore;
}

namespace QVServer::Server {

// The back-end identity this install keeps in the preference store, one property per key. The
// per-player secret ("authCreationKey") and the access token ("facebookAccessToken") are kept under
// their keys sealed by the platform's secret store (key file in the data directory); a value found
// in the clear is read and stored again sealed. Neither secret is ever logged. Without a current
// application loading and saving do nothing. Main thread only.
class AuthDetails {
public:
    static constexpr std::string_view AUTH_CREATION_KEY = "authCreationKey";
    static constexpr std::string_view AUTH_PLAYER_ID = "authPlayerId";
    static constexpr std::string_view AUTH_INSTALL_ID = "authInstallId";
    static constexpr std::string_view AUTH_GAME_EDITION_ID = "authGameEditionId";
    static constexpr std::string_view AUTH_GAME_EDITION_VERSION = "authGameEditionVersion";
    static constexpr std::string_view FACEBOOK_ACCESS_TOKEN = "facebookAccessToken";
    static constexpr std::string_view AUTH_RESOURCE_VARIANT = "authResourceVariant";
    static constexpr std::string_view FREEZE_REQUESTS = "freezeRequests";
    // The secret store's key file, inside the persistent data directory.
    static constexpr std::string_view SECRET_KEY_FILE = "auth_secret.key";

    std::string authCreationKey;
    std::string authPlayerId;
    std::string authInstallId;
    std::string authGameEditionId;
    std::string authGameEditionVersion;
    std::string facebookAccessToken;
    std::string authResourceVariant;
    bool freezeRequests = false;

    // Every property from its key; texts default to empty, the flag is true exactly when 1 is stored.
    void LoadFromPlayerPreferences();
    // Every text property but the resource variant, the flag as 1 or 0, then the store is flushed.
    void SaveToPlayerPreferences();
    // The install id: HMAC-SHA256 (Base64) keyed by the current epoch milliseconds over the seed.
    void initAuthInstallId(int64_t seed);
    // A created player: its id and creation key are kept, the resource variant read again, all saved.
    void SaveAuth(std::string playerId, std::optional<std::string> creationKey);

private:
    static std::filesystem::path KeyFile();
    static std::string LoadSecret(Platform::PreferenceStore& store, std::string_view key);
    static void SaveSecret(Platform::PreferenceStore& store, std::string_view key, const std::string& value);
};

}
