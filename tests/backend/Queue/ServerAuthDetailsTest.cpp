#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "backend/Queue/AuthDetails.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SecretStore.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace {

using QVServer::Server::AuthDetails;

constexpr const char* CREATION_KEY = "per-player-secret-0123456789";
constexpr const char* TOKEN = "access-token-abcdef";

Platform::ApplicationConfig ConfigIn(const TestSupport::TempDirectory& root)
{
    Platform::ApplicationConfig config;
    config.dataDir = root.Path() / "data";
    config.cacheDir = root.Path() / "cache";
    return config;
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ServerAuthDetailsTest, SecretsAreSealedAtRestAndReadBackAfterRestart)
{
    TestSupport::TempDirectory root;
    std::filesystem::path storeFile;
    {
        TestSupport::TestApp app(ConfigIn(root));
        AuthDetails details;
        details.authInstallId = "install";
        details.authGameEditionId = "android";
        details.SaveAuth("player-1", std::string(CREATION_KEY));
        details.facebookAccessToken = TOKEN;
        details.freezeRequests = true;
        details.SaveToPlayerPreferences();

        Platform::PreferenceStore& store = app->Service<Platform::PreferenceStore>();
        storeFile = store.FilePath();
        EXPECT_TRUE(Platform::SecretStore::IsSealed(store.GetString(AuthDetails::AUTH_CREATION_KEY)));
        EXPECT_TRUE(Platform::SecretStore::IsSealed(store.GetString(AuthDetails::FACEBOOK_ACCESS_TOKEN)));
        EXPECT_EQ(store.GetString(AuthDetails::AUTH_PLAYER_ID), "player-1");
        EXPECT_EQ(store.GetInt(AuthDetails::FREEZE_REQUESTS), 1);
    }
    const std::string onDisk = FileText(storeFile);
    EXPECT_EQ(onDisk.find(CREATION_KEY), std::string::npos);
    EXPECT_EQ(onDisk.find(TOKEN), std::string::npos);

    TestSupport::TestApp again(ConfigIn(root));
    AuthDetails loaded;
    loaded.LoadFromPlayerPreferences();
    EXPECT_EQ(loaded.authCreationKey, CREATION_KEY);
    EXPECT_EQ(loaded.facebookAccessToken, TOKEN);
    EXPECT_EQ(loaded.authPlayerId, "player-1");
    EXPECT_EQ(loaded.authInstallId, "install");
    EXPECT_TRUE(loaded.freezeRequests);
}

TEST(ServerAuthDetailsTest, ValueFoundInTheClearIsReadAndStoredSealed)
{
    TestSupport::TestApp app;
    Platform::PreferenceStore& store = app->Service<Platform::PreferenceStore>();
    store.SetString(AuthDetails::AUTH_CREATION_KEY, CREATION_KEY);
    store.SetInt(AuthDetails::FREEZE_REQUESTS, 2);  // only 1 means frozen

    AuthDetails details;
    details.LoadFromPlayerPreferences();
    EXPECT_EQ(details.authCreationKey, CREATION_KEY);
    EXPECT_FALSE(details.freezeRequests);
    EXPECT_TRUE(Platform::SecretStore::IsSealed(store.GetString(AuthDetails::AUTH_CREATION_KEY)));
}

TEST(ServerAuthDetailsTest, SealedValueUnderAnotherKeyIsDroppedNotTrusted)
{
    TestSupport::TestApp app;
    Platform::SecretStore other(app.Root() / "other.key");
    app->Service<Platform::PreferenceStore>().SetString(AuthDetails::AUTH_CREATION_KEY, other.Seal(CREATION_KEY));
    AuthDetails details;
    details.LoadFromPlayerPreferences();
    EXPECT_TRUE(details.authCreationKey.empty());
}

TEST(ServerAuthDetailsTest, InstallIdIsBase64HmacOfTheSeed)
{
    TestSupport::TestApp app;
    AuthDetails first;
    first.initAuthInstallId(42);
    AuthDetails second;
    second.initAuthInstallId(43);
    EXPECT_EQ(first.authInstallId.size(), 44u);
    EXPECT_NE(first.authInstallId, second.authInstallId);
}

}
