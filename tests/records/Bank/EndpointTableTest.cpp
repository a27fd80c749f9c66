#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/Bank/Economy.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/Players/PlayerServer.h"

namespace
{

using namespace EconomyTest;
using QVServer::Server::CacheSearchCriteria;

// What one builder must hand the back-end client and what the back-end must receive.
struct Expected
{
    const char* name;
    std::function<std::string()> send;
    const char* method;
    const char* wirePath;
    const char* endpoint;
    std::optional<std::string> object;
    std::optional<std::string> action;
    bool cacheToDisk;
    bool ignoreFrozen;
    int64_t cacheTimeout;
    std::optional<std::string> group;
    bool hitSearch;
    std::size_t helperSearches;
    bool cacheCallback;
    std::string args = R"({"limit":1000,"sort_by":"new"})";
    bool forced = false;
};

TEST(EndpointTableTest, EachBuilderSendsItsRowOfTheTable)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto levels = std::make_shared<GameRequests::LevelServer<TestProjectLevel>>(&delegate);
    auto bank = std::make_shared<QVServer::Requests::BankServer>(&delegate);
    auto inventory = std::make_shared<QVServer::Requests::InventoryServer>(&delegate);
    auto products = std::make_shared<QVServer::Requests::ProductServer>(&delegate);
    auto players = std::make_shared<QVServer::Requests::PlayerServer>(nullptr);
    const std::string playerId = rig.Client().GetAuthDetails().authPlayerId;
    const std::string playerPath = "users/" + playerId;
    auto acquisition = std::make_shared<QVServer::Requests::Player::Acquisition>();
    acquisition->source = "store";
    QVServer::Server::Server& client = rig.Client();
    // The servers' requests carry no key of their own, so the newest queued key is the request.
    const auto lastKey = [&client] { return client.GetQueueOrder().back(); };
    const QVServer::Server::BaseOptions none;

    const Expected rows[] = {
        {"LevelServer.GetLevels",
         [&] {
             levels->GetLevels();
             return lastKey();
         },
         "GET",
         "gorsedale/levels",
         "gorsedale/levels",
         {},
         {},
         true,
         false,
         5000,
         levels->GetRequestGroup(),
         true,
         1,
         true},
        {"BankServer.GetBank",
         [&] {
             bank->GetBank(0);
             return lastKey();
         },
         "GET",
         "bank",
         "bank",
         {},
         {},
         true,
         true,
         0,
         bank->GetRequestGroup(),
         true,
         1,
         true},
        {"BankServer.GetCurrencies",
         [&] {
             bank->GetCurrencies();
             return lastKey();
         },
         "GET",
         "currencies",
         "currencies",
         {},
         {},
         true,
         false,
         0,
         std::nullopt,
         true,
         0,
         true},
        {"InventoryServer.GetInventoryItems",
         [&] {
             inventory->GetInventoryItems(0);
             return lastKey();
         },
         "GET",
         "inventory-items",
         "inventory-items",
         {},
         {},
         true,
         false,
         0,
         inventory->GetRequestGroup(),
         true,
         3,
         true},
        {"InventoryServer.GetInventory",
         [&] {
             inventory->GetInventory(0);
             return lastKey();
         },
         "GET",
         "inventory",
         "inventory",
         {},
         {},
         true,
         true,
         0,
         inventory->GetRequestGroup(),
         true,
         1,
         true},
        {"ProductServer.GetProducts",
         [&] {
             products->GetProducts(0);
             return lastKey();
         },
         "GET",
         "products",
         "products",
         {},
         {},
         true,
         false,
         0,
         products->GetRequestGroup(),
         true,
         1,
         true},
        {"Economy.GetProducts",
         [&] {
             return QVServer::Requests::Economy::GetProducts(none,
                                                             CacheSearchCriteria::Of<QVServer::Requests::Product>(), {},
                                                             {}, [](const Handler&) {});
         },
         "GET",
         "products",
         "products",
         {},
         {},
         true,
         false,
         0,
         std::nullopt,
         true,
         0,
         true},
        {"Economy.RequestPurchase",
         [&] { return QVServer::Requests::Economy::RequestPurchase("paint_red", none, {}, {}); }, "POST",
         "products/paint_red/purchase", "products", "paint_red", "purchase", false, true, 0, std::nullopt, false, 0,
         false},
        {"PlayersRequest.GetUsers",
         [&] {
             players->GetPlayer(client, playerId);
             return lastKey();
         },
         "GET",
         playerPath.c_str(),
         "users",
         playerId,
         {},
         false,
         true,
         0,
         std::nullopt,
         false,
         0,
         false,
         R"({"limit":1000,"sort_by":"new","player_ids":[")" + playerId + R"("]})"},
        {"PlayersRequest.UpdateUser",
         [&] {
             players->UpdatePlayerNotificationToken(playerId, "t");
             return lastKey();
         },
         "PUT",
         playerPath.c_str(),
         "users",
         playerId,
         {},
         false,
         false,
         0,
         std::nullopt,
         false,
         0,
         false,
         R"({"limit":1000,"sort_by":"new","push_notification_token":"t"})"},
        {"PlayersRequest.UpdatePlayerAcquisitionData",
         [&] {
             players->UpdateAcquisition(playerId, acquisition);
             return lastKey();
         },
         "PUT",
         playerPath.c_str(),
         "users",
         playerId,
         {},
         false,
         false,
         0,
         std::nullopt,
         false,
         0,
         false,
         R"({"limit":1000,"sort_by":"new","acquisition":{"status":"","source":"store","source_hash":"",)"
         R"("campaign":"","campaign_hash":""}})"},
    };
    for (const Expected& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::size_t receivedBefore = rig.Backend().Received().size();
        const std::string key = row.send();
        ASSERT_FALSE(key.empty());
        ASSERT_TRUE(client.GetRequestQueue().contains(key));
        const QVServer::Server::QueueItem& item = *client.GetRequestQueue().at(key);
        const QVServer::Server::Request& request = *item.request;
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.endpoint, row.endpoint);
        EXPECT_EQ(request.uriObject, row.object);
        EXPECT_EQ(request.action, row.action);
        EXPECT_EQ(request.cacheToDisk, row.cacheToDisk);
        EXPECT_EQ(request.ignoreFrozenRequestsFlag, row.ignoreFrozen);
        EXPECT_EQ(request.forceDoRequest, row.forced);
        EXPECT_FALSE(request.retryRequestFromDisk);
        EXPECT_FALSE(request.urlOverride);
        EXPECT_EQ(request.hitCacheSearch.has_value(), row.hitSearch);
        if (request.hitCacheSearch)
        {
            EXPECT_FALSE(request.hitCacheSearch->includeInServerResponse);
        }
        EXPECT_EQ(request.helperCacheSearch ? request.helperCacheSearch->size() : 0u, row.helperSearches);
        EXPECT_EQ(item.cacheTimeout, row.cacheTimeout);
        EXPECT_LE(item.responseTimeout, 0.0f);
        ASSERT_FALSE(item.callbacks.empty());
        EXPECT_EQ(item.callbacks.back().group, row.group);
        EXPECT_EQ(static_cast<bool>(item.callbacks.back().cache), row.cacheCallback);

        ASSERT_TRUE(rig.StepUntil(
            [&] { return rig.Backend().Received().size() > receivedBefore && !client.KeyExistsAndIsActive(key); }));
        EXPECT_EQ(rig.LastArgs(row.method, row.wirePath), QVServer::JSON::JsonDecode(row.args));
    }
}

}
