/*
 * Checks the player records without a back end: which arguments the request options produce, the
 * text made for a failed player creation, and how a player is read from a decoded answer. Expected
 * arguments are written as JSON and decoded, so both sides are compared as values and the order of
 * keys in the text is no concern of the tests.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/Players/Player.h"
#include "records/Players/PlayerServer.h"
#include "records/Players/PlayersRequest.h"

namespace
{

using QVServer::Requests::Player;
using QVServer::Requests::PlayerServer;
using QVServer::Requests::PlayersRequest;

// Collects what the options write into an empty table, then wraps it so that it can be compared
// with decoded JSON.
Dynamic ArgsOf(const QVServer::Server::BaseOptions& options)
{
    Dynamic::Table args;
    options.UpdateArgs(args);
    return Dynamic(args);
}

TEST(PlayerRecordsTest, UpdateOptionsSendOnlyTheSetValues)
{
    // The limit and sort_by entries appear although no test sets them: they come with the options
    // themselves, so each expected table has to list them.
    PlayersRequest::UpdateOptions token;
    token.m_notificationToken = "t";
    EXPECT_EQ(ArgsOf(token),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","push_notification_token":"t"})"));

    PlayersRequest::UpdateOptions emptyAdvertisingId;
    // An empty string counts as not set, so the key is left out instead of being sent with an
    // empty value.
    emptyAdvertisingId.m_advertisingID = "";
    EXPECT_EQ(ArgsOf(emptyAdvertisingId), QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new"})"));

    // Nine string arguments in a row are easy to mix up, so each has a value of its own: a swapped
    // pair would show as a value under the wrong key. Note that "business" comes third and "fb"
    // only fifth.
    const PlayersRequest::UpdateOptions all("GB", "code", "business", "name", "fb", "tok", "ad", "vendor", "adjust");
    EXPECT_EQ(ArgsOf(all), QVServer::JSON::JsonDecode(
                               R"({"limit":1000,"sort_by":"new","country":"GB","facebook_auth_code":"code",)"
                               R"("facebook_id":"fb","facebook_business_token":"business","name":"name",)"
                               R"("push_notification_token":"tok","advertising_id":"ad","vendor_id":"vendor",)"
                               R"("adjust_id":"adjust"})"));

    PlayersRequest::UsersOptions users;
    users.m_playerIDs = {"p1"};
    EXPECT_EQ(ArgsOf(users), QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","player_ids":["p1"]})"));
}

TEST(PlayerRecordsTest, NewPlayerErrorText)
{
    Dynamic::Table conflict;
    conflict.Set("code", Dynamic(409));
    conflict.Set("status", Dynamic("Conflict"));
    EXPECT_EQ(PlayerServer::NewPlayerErrorText(conflict), "NewPlayerError code: 409, status: Conflict");
    // An error without a code or status still gives a full text, with -2 and "none" in their
    // places.
    EXPECT_EQ(PlayerServer::NewPlayerErrorText(Dynamic::Table()), "NewPlayerError code: -2, status: none");
}

TEST(PlayerRecordsTest, PlayerParsesItsKeysAndAcquisitionEntries)
{
    const Dynamic table = QVServer::JSON::JsonDecode(
        R"({"object_id": "p1", "object_type": "player", "updated_on": 5, "country": "GB",)"
        R"( "push_notification_token": "tok", "last_active": 1700000000000, "advertising_id": "HASH",)"
        R"( "record_analytics": true, "acquisition": [{"source": "store", "campaign_hash": "c1"}, null]})");
    auto player = std::make_shared<Player>();
    player->ParseResponse(std::make_shared<const Dynamic::Table>(*table.AsTable()), true);
    EXPECT_EQ(player->objectID, "p1");
    EXPECT_EQ(player->updatedOn, 5);
    EXPECT_EQ(player->country, "GB");
    EXPECT_EQ(player->pushNotificationToken, "tok");
    // This value does not fit into 32 bits, so the check also catches a field or parse step that
    // narrows it.
    EXPECT_EQ(player->lastActive, 1700000000000);
    EXPECT_EQ(player->advertisingID, "HASH");
    EXPECT_TRUE(player->recordAnalytics);
    // The null entry keeps its place, so the count is 2 and later entries would keep their index.
    ASSERT_EQ(player->acquisition.size(), 2u);
    ASSERT_TRUE(player->acquisition[0]);
    EXPECT_EQ(player->acquisition[0]->source, "store");
    EXPECT_EQ(player->acquisition[0]->campaignHash, "c1");
    ASSERT_TRUE(player->acquisition[1]);  // a null entry becomes a default record
    EXPECT_TRUE(player->acquisition[1]->source.empty());
}

}
