#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Player/PlayerHandler.h"
#include "backend/Queue/Server.h"
#include "backend/Server/ServerEvents.h"
#include "core/Utils/Encryption.h"
#include "core/Zazoruze.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/Reachability.h"
#include "records/Players/Player.h"
#include "support/TestApp.h"

namespace {

using QVServer::Requests::Player;
using QVServer::Server::PlayerHandler;

constexpr const char* IDENTIFIER = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::string HashOf(const std::string& identifier)
{
    std::string upper = identifier;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return QVCore::Utils::Encryption::CalculateMD5Hash(upper);
}

// A handler over a client with a known player that sends nothing (no connection): what it asks of
// the back-end stays in the queue to be read.
class PlayerHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
        m_app->Service<Platform::AdvertisingIdentifier>().SetIdentifier(IDENTIFIER);
        m_server->Initialise(nullptr);
        m_server->GetAuthPlayer().authPlayerId = "p1";
        QVCore::Zazoruze::InitialiseServerZazoruze(m_server, nullptr, m_handler);
        m_handler->Initialise(m_server, {}, nullptr);
    }

    // The arguments of every queued PUT, in queue order.
    std::vector<Dynamic> Updates() const
    {
        std::vector<Dynamic> updates;
        for (const std::string& key : m_server->GetQueueOrder()) {
            const auto& item = m_server->GetRequestQueue().at(key);
            if (item->request->method == "PUT") {
                updates.emplace_back(*item->request->requestData.args);
            }
        }
        return updates;
    }

    std::shared_ptr<Player> PlayerWith(std::string advertisingID, std::string token = "")
    {
        auto player = std::make_shared<Player>();
        player->objectID = "p1";
        player->advertisingID = std::move(advertisingID);
        player->pushNotificationToken = std::move(token);
        return player;
    }

    TestSupport::TestApp m_app;
    std::shared_ptr<QVServer::Server::Server> m_server = std::make_shared<QVServer::Server::Server>();
    std::shared_ptr<PlayerHandler> m_handler = std::make_shared<PlayerHandler>();
};

TEST_F(PlayerHandlerTest, KnownPlayerIsFetchedNotCreated)
{
    ASSERT_EQ(m_server->GetQueueOrder().size(), 1u);
    const auto& item = m_server->GetRequestQueue().at(m_server->GetQueueOrder()[0]);
    EXPECT_EQ(item->request->method, "GET");
    EXPECT_EQ(item->request->uriObject, "p1");
    EXPECT_TRUE(item->request->ignoreFrozenRequestsFlag);
}

TEST_F(PlayerHandlerTest, AdvertisingIdentifierIsSentOnlyWhenItsHashChanged)
{
    // Before any player record only the event goes out.
    m_handler->GotAdvertisingIdentifier(std::string(IDENTIFIER), true, std::nullopt);
    EXPECT_EQ(m_handler->GetSentAdvertisingHashes(), std::vector<std::string>{HashOf(IDENTIFIER)});
    EXPECT_TRUE(Updates().empty());

    // The first player record asks the platform once; an equal stored hash sends nothing.
    m_handler->SetPlayer(PlayerWith(HashOf(IDENTIFIER)));
    m_app.Step(2);
    EXPECT_EQ(m_handler->GetSentAdvertisingHashes().size(), 1u);
    EXPECT_TRUE(Updates().empty());

    // A changed identifier updates the player and sends the event; a missing one does nothing.
    m_handler->GotAdvertisingIdentifier(std::string("other"), true, std::nullopt);
    m_handler->GotAdvertisingIdentifier(std::nullopt, false, std::string("no identifier"));
    ASSERT_EQ(Updates().size(), 1u);
    EXPECT_EQ(Updates()[0]["advertising_id"].AsString(), HashOf("other"));
    EXPECT_EQ(m_handler->GetSentAdvertisingHashes().back(), HashOf("other"));
    EXPECT_EQ(m_handler->GetSentAdvertisingHashes().size(), 2u);
}

TEST_F(PlayerHandlerTest, TrackingDisabledReportsTheAllZeroIdentifier)
{
    m_app->Service<Platform::AdvertisingIdentifier>().SetTrackingEnabled(false);
    m_handler->SetPlayer(PlayerWith(""));
    m_app.Step(2);
    ASSERT_EQ(Updates().size(), 1u);
    EXPECT_EQ(Updates()[0]["advertising_id"].AsString(), HashOf(Platform::AdvertisingIdentifier::ZERO_IDENTIFIER));
}

TEST_F(PlayerHandlerTest, NotificationTokenIsSentWhenItDiffers)
{
    m_handler->GotNotificationToken("t");  // no player record yet
    EXPECT_TRUE(Updates().empty());
    m_handler->SetPlayer(PlayerWith(HashOf(IDENTIFIER), "t"));
    m_handler->GotNotificationToken("t");
    EXPECT_TRUE(Updates().empty());
    m_handler->GotNotificationToken("u");
    ASSERT_EQ(Updates().size(), 1u);
    EXPECT_EQ(Updates()[0],
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","push_notification_token":"u"})"));
    EXPECT_EQ(m_server->GetRequestQueue().at(m_server->GetQueueOrder().back())->request->uriObject, "p1");
}

TEST_F(PlayerHandlerTest, SegmentsComeFromWellFormedExtraDataOnly)
{
    const struct {
        const char* extraData;
        std::optional<std::vector<std::string>> segments;
    } steps[] = {
        {R"({"other": 1})", std::nullopt},
        {R"({"segment_ids": ["a", "b"]})", std::vector<std::string>{"a", "b"}},
        {R"({"other": 1})", std::vector<std::string>{"a", "b"}},
        {R"({"segment_ids": "a"})", std::vector<std::string>{"a", "b"}},
        {R"({"segment_ids": ["c", 1]})", std::vector<std::string>{"a", "b"}},
        {R"({"segment_ids": null})", std::vector<std::string>{"a", "b"}},
        {R"({"segment_ids": []})", std::vector<std::string>{}},
    };
    for (const auto& step : steps) {
        QVServer::Server::ServerEvents::SendExtraDataEvent(*QVServer::JSON::JsonDecode(step.extraData).AsTable());
        EXPECT_EQ(m_handler->GetSegmentIDs(), step.segments) << step.extraData;
    }
}

}
