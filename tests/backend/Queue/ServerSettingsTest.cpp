#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/Queue/ServerSettings.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace {

using QVServer::Server::ServerSettings;

// The override is process-wide: every test leaves it cleared.
struct OverrideGuard {
    ~OverrideGuard() { ServerSettings::SetBaseAddressOverride(std::nullopt); }
};

TEST(ServerSettingsTest, AddressesAreHttpsOrLoopbackHttpAndEndInSlash)
{
    const struct {
        const char* address;
        std::optional<std::string> expected;
    } cases[] = {
        {"https://api.example.test/v1/", "https://api.example.test/v1/"},
        {"https://api.example.test:8443", "https://api.example.test:8443/"},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000/"},
        {"http://localhost:5000/base/", "http://localhost:5000/base/"},
        {"http://[::1]:5000/", "http://[::1]:5000/"},
        {"http://api.example.test/", std::nullopt},        // plain http off the machine
        {"http://127.0.0.1.example.test/", std::nullopt},  // a look-alike host
        {"https://user:secret@api.example.test/", std::nullopt},
        {"https://api.example.test/?q=1", std::nullopt},
        {"ftp://api.example.test/", std::nullopt},
        {"", std::nullopt},
        {"https:///", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerSettings::NormaliseAddress(c.address), c.expected) << c.address;
    }
}

TEST(ServerSettingsTest, AssetGivesBothAddressesAndOverrideReplacesThem)
{
    OverrideGuard guard;
    TestSupport::TestApp app;
    const QVServer::Server::ServerAddresses shipped = ServerSettings::Load();
    EXPECT_EQ(shipped.live.rfind("https://", 0), 0u);
    EXPECT_EQ(shipped.test.rfind("https://", 0), 0u);
    EXPECT_NE(shipped.live, shipped.test);

    EXPECT_FALSE(ServerSettings::SetBaseAddressOverride("http://backend.example.test/"));
    EXPECT_EQ(ServerSettings::Load().live, shipped.live);

    ASSERT_TRUE(ServerSettings::SetBaseAddressOverride("http://127.0.0.1:4100"));
    const QVServer::Server::ServerAddresses overridden = ServerSettings::Load();
    EXPECT_EQ(overridden.live, "http://127.0.0.1:4100/");
    EXPECT_EQ(overridden.test, "http://127.0.0.1:4100/");

    ASSERT_TRUE(ServerSettings::SetBaseAddressOverride(std::nullopt));
    EXPECT_EQ(ServerSettings::Load().live, shipped.live);
}

TEST(ServerSettingsTest, RefusedAssetEntryFallsBackPerEntry)
{
    TestSupport::TempDirectory assets;
    std::filesystem::create_directories(assets.Path() / "Configs");
    std::ofstream(assets.Path() / "Configs" / "ServerSettings.json")
        << R"({"live": "http://plain.example.test/", "test": "https://test.example.test:9000"})";
    Platform::ApplicationConfig config;
    config.assetsDir = assets.Path();
    TestSupport::TestApp app(std::move(config));
    const QVServer::Server::ServerAddresses addresses = ServerSettings::Load();
    EXPECT_EQ(addresses.test, "https://test.example.test:9000/");
    EXPECT_EQ(addresses.live.rfind("https://", 0), 0u);
}

}
