/*
 * Moves the install's back-end identity between memory and the preference store. Plain properties
 * are copied directly, while the two secrets pass through LoadSecret and SaveSecret, which open
 * and seal them with the key file. SaveAuth replaces the player's identity and writes everything
 * back at once.
 */
#include "backend/Queue/AuthDetails.h"

#include <utility>

#include "core/Debugging/Debugger.h"
#include "core/Utils/Crypto.h"
#include "core/Utils/TimeUtils.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SecretStore.h"

namespace QVServer::Server {
namespace {

Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app == nullptr ? nullptr : &app->Service<Platform::PreferenceStore>();
}

}

// Loading and saving must resolve to the same path, since a value sealed with one key file is
// opened with the file found here. Without a configured directory, a relative "data" folder is
// used.
std::filesystem::path AuthDetails::KeyFile()
{
    Platform::Application* app = Platform::Application::Current();
    std::filesystem::path dataDir = app != nullptr ? app->Config().dataDir : std::filesystem::path();
    if (dataDir.empty()) {
        dataDir = "data";
    }
    return dataDir / SECRET_KEY_FILE;
}

std::string AuthDetails::LoadSecret(Platform::PreferenceStore& store, std::string_view key)
{
    const std::string stored = store.GetString(key, "");
    if (stored.empty()) {
        return {};
    }
    Platform::SecretStore secrets(KeyFile());
    if (Platform::SecretStore::IsSealed(stored)) {
        if (std::optional<std::string> plain = secrets.Open(stored)) {
            return *plain;
        }
        // The sealed text stays in the store for now, but the property is empty in memory, so the
        // next full save overwrites it with an empty string.
        QVCore::Debugging::Debugger::Warning("A sealed back-end secret could not be opened; it is dropped.");
        return {};
    }
    // An older install kept it in the clear: seal it now.
    SaveSecret(store, key, stored);
    return stored;
}

void AuthDetails::SaveSecret(Platform::PreferenceStore& store, std::string_view key, const std::string& value)
{
    // Clearing needs no sealing; LoadSecret reads an empty string back as no secret.
    if (value.empty()) {
        store.SetString(key, "");
        return;
    }
    Platform::SecretStore secrets(KeyFile());
    std::string sealed = secrets.Seal(value);
    if (sealed.empty()) {
        // Never written in the clear; the stored value stays as it was.
        QVCore::Debugging::Debugger::Warning("A back-end secret could not be sealed and was not stored.");
        return;
    }
    store.SetString(key, std::move(sealed));
}

void AuthDetails::LoadFromPlayerPreferences()
{
    Platform::PreferenceStore* store = Store();
    if (store == nullptr) {
        return;
    }
    authCreationKey = LoadSecret(*store, AUTH_CREATION_KEY);
    authPlayerId = store->GetString(AUTH_PLAYER_ID, "");
    authInstallId = store->GetString(AUTH_INSTALL_ID, "");
    authGameEditionId = store->GetString(AUTH_GAME_EDITION_ID, "");
    authGameEditionVersion = store->GetString(AUTH_GAME_EDITION_VERSION, "");
    facebookAccessToken = LoadSecret(*store, FACEBOOK_ACCESS_TOKEN);
    authResourceVariant = store->GetString(AUTH_RESOURCE_VARIANT, "");
    // Only a stored 1 freezes requests; a missing key, 0 or 2 reads as false.
    freezeRequests = store->GetInt(FREEZE_REQUESTS, 0) == 1;
}

void AuthDetails::SaveToPlayerPreferences()
{
    Platform::PreferenceStore* store = Store();
    if (store == nullptr) {
        return;
    }
    SaveSecret(*store, AUTH_CREATION_KEY, authCreationKey);
    store->SetString(AUTH_PLAYER_ID, authPlayerId);
    store->SetString(AUTH_INSTALL_ID, authInstallId);
    store->SetString(AUTH_GAME_EDITION_ID, authGameEditionId);
    store->SetString(AUTH_GAME_EDITION_VERSION, authGameEditionVersion);
    SaveSecret(*store, FACEBOOK_ACCESS_TOKEN, facebookAccessToken);
    store->SetInt(FREEZE_REQUESTS, freezeRequests ? 1 : 0);
    store->Save();
}

void AuthDetails::initAuthInstallId(int64_t seed)
{
    authInstallId = QVCore::Utils::Crypto::GetHMAC(std::to_string(QVCore::Utils::TimeUtils::GetEpochTimeMills()),
                                                   std::to_string(seed));
}

void AuthDetails::SaveAuth(std::string playerId, std::optional<std::string> creationKey)
{
    authPlayerId = std::move(playerId);
    // Without a creation key the old one is cleared, so the new player's requests are not signed
    // with a previous player's key.
    authCreationKey = creationKey.value_or(std::string());
    // SaveToPlayerPreferences does not write the resource variant, so the store holds the current
    // value and memory is refreshed from it.
    if (Platform::PreferenceStore* store = Store()) {
        authResourceVariant = store->GetString(AUTH_RESOURCE_VARIANT, "");
    }
    SaveToPlayerPreferences();
}

}
