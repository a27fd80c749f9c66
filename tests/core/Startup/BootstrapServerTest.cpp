#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/Player/ClientABTestScriptable.h"
#include "backend/Queue/Request.h"
#include "backend/Queue/ServerInterface.h"
#include "core/Bootstrap.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Bootstrap;
using QVCore::Zazoruze;

// Start-up with a server interface whose one client A/B test always draws its second group; the
// device has no connection, so what start-up queues stays in the queue.
class BootstrapServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
        Platform::SceneObject* startUp = Platform::SceneObject::Create("StartUp");
        startUp->SetActive(false);  // alive once its references are set, as a scene builder leaves it
        auto* serverInterface = startUp->AddComponent<QVServer::Interface::ServerInterface>();
        auto asset = std::make_shared<QVServer::Server::ClientABTestScriptable>();
        asset->clientABTests.push_back({true, "first_test", {{"control", 0.0f}, {"variant", 1.0f}}});
        serverInterface->SetClientAB(asset);
        auto* bootstrap = startUp->AddComponent<Bootstrap>();
        bootstrap->SetServerInterface(serverInterface);
        startUp->SetActive(true);
    }

    CoreTest::TestApp m_app;
};

TEST_F(BootstrapServerTest, BackEndStepFillsTheHubAndQueuesThePlayerCreation)
{
    QVCore::ServerAccess* server = Zazoruze::Server();
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->GetIsLiveEnvironment());
    EXPECT_EQ(server->GetInstallID().size(), 44u);
    EXPECT_FALSE(server->GetHasAuthPlayer());
    EXPECT_EQ(server->GetPlayerID(), "");
    // The player handler drew the group while queueing the creation request; the remote settings'
    // reads during start-up asked too.
    EXPECT_EQ(server->GetClientABGroupIDFromTestID("first_test"), "variant");
    ASSERT_NE(Zazoruze::GameSettings(), nullptr);
    const std::int64_t settingsFetches =
        static_cast<std::int64_t>(Zazoruze::GameSettings()->GetGameSettingsManager()->GetFetchCount());
    // The market asks for bank, currencies, inventory items, inventory and products at start-up,
    // and cross-promotion for its campaigns.
    constexpr std::int64_t MARKET_START_UP_REQUESTS = 5;
    constexpr std::int64_t CROSS_PROMOTION_START_UP_REQUESTS = 1;
    EXPECT_EQ(server->GetTraffic().requestsQueued,
              1 + settingsFetches + MARKET_START_UP_REQUESTS + CROSS_PROMOTION_START_UP_REQUESTS);

    // Without a player id only forced requests enter the queue.
    auto request = std::make_shared<QVServer::Server::Request>();
    request->endpoint = "games";
    EXPECT_FALSE(server->AddRequest(request, std::nullopt, {}, {}).empty());
    EXPECT_EQ(server->GetTraffic().requestsQueued,
              2 + settingsFetches + MARKET_START_UP_REQUESTS + CROSS_PROMOTION_START_UP_REQUESTS);
    EXPECT_EQ(server->GetTraffic().requestsSent, 0);
}

TEST_F(BootstrapServerTest, PauseWritesTheCacheFileAndQuitIsSafe)
{
    m_app->SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(m_app->Config().dataDir / "tarnic_cache.dat.gz1"));
    m_app->SetPaused(false);
    m_app->Quit();
}

}
