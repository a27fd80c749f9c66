#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Queue/Request.h"
#include "backend/Queue/Server.h"
#include "core/Utils/Application.h"
#include "core/Utils/CoroutineHelper.h"
#include "platform/device/Reachability.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestApp.h"

namespace {

using QVServer::Server::QueueStatus;
using QVServer::Server::Request;
using QVServer::Server::Server;

// A client that never reaches a network: the device reports no connection, so checks send nothing.
class ServerQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
        m_server->Initialise(nullptr);
    }

    std::shared_ptr<Request> Get(std::string endpoint, Dynamic::Table args = {})
    {
        auto request = std::make_shared<Request>();
        request->endpoint = std::move(endpoint);
        request->forceDoRequest = true;
        request->requestData.args = std::move(args);
        return request;
    }

    TestSupport::TestApp m_app;
    std::shared_ptr<Server> m_server = std::make_shared<Server>();
};

TEST(ServerEscapingTest, QueryEscapingFollowsTheWireTable)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"x y", "x+y"},
        {R"({"a":"x y"})", "%7b%22a%22%3a%22x+y%22%7d"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"az-_.~*()09", "az-_.~*()09"},
        {"\t\x7f", "%09%7f"},
        {"\xc3\xa9", "%c3%a9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Server::EscapeQueryText(c.text), c.escaped) << c.text;
    }
    Dynamic::Table payload;
    payload.Set("utc_offset", Dynamic(int64_t{-5000}));
    payload.Set("auth_resource_variant", Dynamic(""));
    payload.Set("none", Dynamic());
    EXPECT_EQ(Server::SerializePayload(payload), "utc_offset=-5000&auth_resource_variant=&none=null");
}

TEST_F(ServerQueueTest, FirstStartStoresLiveEnvironmentAndANewIdentity)
{
    Platform::PreferenceStore& store = m_app->Service<Platform::PreferenceStore>();
    EXPECT_EQ(store.GetInt(Server::CURRENT_SERVER_ENVIROMENT_KEY), 3);
    EXPECT_TRUE(m_server->IsCurrentEnvironmentLive());
    EXPECT_EQ(m_server->GetAuthDetails().authInstallId.size(), 44u);
    EXPECT_EQ(m_server->GetAuthDetails().authGameEditionId, "android");
    EXPECT_EQ(store.GetString(Server::INSTALLED_ON_VERSION_KEY), QVCore::Utils::Application::GetApplicationVersion());
    EXPECT_TRUE(m_server->IsNewInstallation());
    EXPECT_TRUE(m_server->IsNewVersion());
    EXPECT_EQ(m_server->GetBaseURI(), QVServer::Server::ServerSettings::Load().live);
}

TEST(ServerEnvironmentTest, StoredUatStartsOnTheTestAddress)
{
    TestSupport::TestApp app;
    app->Service<Platform::PreferenceStore>().SetInt(Server::CURRENT_SERVER_ENVIROMENT_KEY, 2);
    auto server = std::make_shared<Server>();
    server->Initialise(nullptr);
    EXPECT_EQ(server->GetCurrentEnviroment(), Server::ServerEnviromentID::UAT);
    EXPECT_EQ(server->GetBaseURI(), QVServer::Server::ServerSettings::Load().test);
}

TEST_F(ServerQueueTest, UrlAndKeyDependOnAddressAndArgumentTextOnly)
{
    EXPECT_EQ(m_server->CreateAuthURLPrefix("users", std::string("abc"), std::string("consent")),
              m_server->GetBaseURI() + "users/abc/consent");
    EXPECT_EQ(m_server->CreateAuthURLPrefix("users", std::string(), std::nullopt), m_server->GetBaseURI() + "users");

    Dynamic::Table args;
    args.Set("a", Dynamic(1));
    const std::string first = m_server->QueueRequest(Get("users", args), std::nullopt, {}, {});
    const std::string same = m_server->QueueRequest(Get("users", args), std::nullopt, {}, {});
    const std::string otherUrl = m_server->QueueRequest(Get("games", args), std::nullopt, {}, {});
    Dynamic::Table otherArgs;
    otherArgs.Set("a", Dynamic(2));
    const std::string otherText = m_server->QueueRequest(Get("users", otherArgs), std::nullopt, {}, {});
    auto withBody = Get("users", otherArgs);
    withBody->requestData.argsString = R"({"a":1})";  // replaces args in the key
    const std::string bodyKey = m_server->QueueRequest(withBody, std::nullopt, {}, {});

    EXPECT_EQ(first.size(), 44u);
    EXPECT_EQ(first, same);
    EXPECT_EQ(first, bodyKey);
    EXPECT_NE(first, otherUrl);
    EXPECT_NE(first, otherText);
    // Identical requests share one item: three items for five requests, the first with three callers.
    EXPECT_EQ(m_server->GetRequestQueue().size(), 3u);
    EXPECT_EQ(m_server->GetRequestQueue().at(first)->callbacks.size(), 3u);
}

TEST_F(ServerQueueTest, RequestsWaitWithoutPlayerOrWhileFrozen)
{
    auto unforced = Get("users");
    unforced->forceDoRequest = false;
    m_server->QueueRequest(unforced, std::nullopt, {}, {});
    EXPECT_TRUE(m_server->GetRequestQueue().empty());

    m_server->GetAuthPlayer().freezeRequests = true;
    m_server->QueueRequest(Get("games"), std::nullopt, {}, {});
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
    auto ignoring = Get("users");
    ignoring->ignoreFrozenRequestsFlag = true;
    m_server->QueueRequest(ignoring, std::nullopt, {}, {});
    EXPECT_EQ(m_server->GetRequestQueue().size(), 1u);
}

TEST_F(ServerQueueTest, AuthPayloadSignsOnceWithTheCreationKey)
{
    m_server->GetAuthPlayer().authCreationKey = "secret";
    m_server->GetAuthPlayer().authPlayerId = "p1";
    Request request;
    request.requestData.time = 1234;
    const Dynamic::Table payload = m_server->CreateAuthPayload(request, "https://h/users");
    const Dynamic& requestData = *payload.Find("request_data");
    EXPECT_EQ(QVServer::JSON::JsonDecode(requestData.AsString()),
              QVServer::JSON::JsonDecode(R"({"args":{},"time":1234,"uri":"https://h/users"})"));
    ASSERT_TRUE(request.requestHash);
    EXPECT_EQ(payload.Find("request_data_hash")->AsString(), *request.requestHash);
    EXPECT_EQ(payload.Find("auth_player_id")->AsString(), "p1");
    EXPECT_EQ(payload.Find("game_id")->AsString(), "gorsedale");
    EXPECT_TRUE(payload.Find("utc_offset")->IsInt64());

    // A resend keeps the signature made for the first send.
    m_server->GetAuthPlayer().authCreationKey = "other";
    const Dynamic::Table again = m_server->CreateAuthPayload(request, "https://h/users");
    EXPECT_EQ(again.Find("request_data_hash")->AsString(), *request.requestHash);

    m_server->GetAuthPlayer().authCreationKey.clear();
    Request unsigned_;
    EXPECT_EQ(m_server->CreateAuthPayload(unsigned_, "u").Find("request_data_hash"), nullptr);
}

TEST_F(ServerQueueTest, ErrorCallbacksAreGuardedOneByOne)
{
    std::vector<int> calls;
    m_server->QueueRequest(Get("users"), std::nullopt,
                           [&](const Dynamic::Table&) {
                               calls.push_back(1);
                               throw std::runtime_error("caller failed");
                           },
                           {});
    const std::string key =
        m_server->QueueRequest(Get("users"), std::nullopt,
                               [&](const Dynamic::Table& error) { calls.push_back(error.Find("code")->AsInt32()); },
                               {});
    QVServer::Server::QueueItem& item = *m_server->GetRequestQueue().at(key);
    m_server->RetryQueueItem(item, false);
    m_server->RetryQueueItem(item, false);
    EXPECT_EQ(item.status, QueueStatus::REPEAT);
    EXPECT_TRUE(calls.empty());
    m_server->RetryQueueItem(item, false);  // the third is past MAX_RETRIES
    EXPECT_EQ(item.status, QueueStatus::ERROR);
    EXPECT_EQ(calls, (std::vector<int>{1, Server::NETWORK_LOSS}));
}

TEST_F(ServerQueueTest, RedirectStepsDownAndIsRemembered)
{
    // A waiting request signed for the live address is signed again for the new one.
    m_server->GetAuthPlayer().authCreationKey = "secret";
    auto waiting = Get("users");
    m_server->QueueRequest(waiting, std::nullopt, {}, {});
    const Dynamic::Table livePayload = m_server->CreateAuthPayload(*waiting, m_server->GetBaseURI() + "users");
    const std::string liveHash = *waiting->requestHash;

    m_server->ProcessRedirect();
    EXPECT_EQ(m_server->GetCurrentEnviroment(), Server::ServerEnviromentID::UAT);
    EXPECT_EQ(m_server->GetBaseURI(), QVServer::Server::ServerSettings::Load().test);
    EXPECT_FALSE(waiting->requestHash);
    const Dynamic::Table testPayload = m_server->CreateAuthPayload(*waiting, m_server->GetBaseURI() + "users");
    EXPECT_NE(testPayload.Find("request_data_hash")->AsString(), liveHash);
    EXPECT_NE(testPayload.Find("request_data")->AsString(), livePayload.Find("request_data")->AsString());
    m_server->ProcessRedirect();
    EXPECT_EQ(m_server->GetCurrentEnviroment(), Server::ServerEnviromentID::STAGING);
    m_server->ProcessRedirect();
    EXPECT_EQ(m_server->GetCurrentEnviroment(), Server::ServerEnviromentID::STAGING);
    EXPECT_FALSE(m_server->IsQueuePaused());
    EXPECT_EQ(m_app->Service<Platform::PreferenceStore>().GetInt(Server::CURRENT_SERVER_ENVIROMENT_KEY), 1);
}

TEST_F(ServerQueueTest, FreezeFollowsPresenceOfTheKey)
{
    Dynamic withFalse = QVServer::JSON::JsonDecode(R"({"freeze_requests": false})");
    EXPECT_TRUE(m_server->ShouldFreezeRequests(&withFalse));
    Dynamic without = QVServer::JSON::JsonDecode(R"({"other": 1})");
    EXPECT_FALSE(m_server->ShouldFreezeRequests(&without));
    EXPECT_TRUE(m_server->ShouldFreezeRequests(&withFalse));
    EXPECT_FALSE(m_server->ShouldFreezeRequests(nullptr));
}

TEST_F(ServerQueueTest, UnsignableRequestGetsOneErrorAndLeavesTheQueue)
{
    // Deeper than the codec writes: its request data can never be encoded, so never signed.
    Dynamic deep = Dynamic::MakeTable();
    for (int i = 0; i < QVServer::JSON::MAX_DEPTH + 10; ++i) {
        Dynamic outer = Dynamic::MakeTable();
        outer.Set("n", std::move(deep));
        deep = std::move(outer);
    }
    auto request = Get("users");
    request->method = "POST";
    request->requestData.args = *deep.AsTable();
    std::vector<Dynamic::Table> errors;
    m_server->QueueRequest(request, std::nullopt, [&](const Dynamic::Table& error) { errors.push_back(error); }, {});
    ASSERT_EQ(m_server->GetRequestQueue().size(), 1u);

    m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::Wifi);
    m_server->FlushQueue();
    m_server->FlushQueue();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Find("code")->AsInt32(), Server::NO_CODE_RETURNED);
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
    EXPECT_EQ(m_server->GetTraffic().requestsSent, 0);
}

}
