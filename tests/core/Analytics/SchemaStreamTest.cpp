/*
 * Follows logged events to the requests that carry them. The rig collects posts in m_posts instead
 * of sending them, so a test can log events, decode the body and call the error callback by hand.
 * Events gather until countToSend is reached or a pause flushes them, and the player id and stored
 * events are added when the post is made. Settings changed in the middle of a test reach the
 * running manager, apart from the enabled switch, which counts at start.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Analytics/Schemas/OpenSchemas.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/sdk/CrashReporter.h"
#include "tests/core/Analytics/SchemaTestRig.h"

namespace
{

using namespace QVAnalytics::Analytics;
using SchemaTest::SchemaRig;

class SchemaStreamTest : public SchemaRig
{
protected:
    SchemaStreamTest()
    {
        // Most cases start past the install event, so that only their own events are posted.
        m_saveData->SetBool(QVCore::SaveData::BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, {}, true);
    }

    // The level serves as a marker by which a test can recognise the event in a body. Unless a
    // test raises countToSend, one call outside a suspend makes one post.
    static void Log(AnalyticsManager& manager, std::int32_t level)
    {
        GameLevelProgressSchema event(level, 0, GameLevelProgressSchema::ProgressState::START);
        manager.LogEvent(event);
    }

    // The objects of one body, split where one ends and the next begins.
    static std::vector<Dynamic::Table> Objects(const std::string& body)
    {
        std::vector<Dynamic::Table> objects;
        std::size_t start = 0;
        // Example: in {"a":1}{"b":2} the pair "}{" is found at 6, so the first piece ends at 7 and
        // the next starts there; no further pair is found, so the second piece runs to the end at
        // 14. An empty body never enters the loop. The split goes by text alone, so logged values
        // must not contain "}{" themselves.
        for (std::size_t at = body.find("}{"); start < body.size(); at = body.find("}{", start))
        {
            const std::size_t end = at == std::string::npos ? body.size() : at + 1;
            Dynamic decoded =
                QVCore::Utils::JsonSerializer::JsonDecode(std::string_view(body).substr(start, end - start));
            // A piece that does not decode to a table fails the test but does not stop the loop,
            // so the remaining objects are still collected.
            EXPECT_TRUE(decoded.IsTable()) << body.substr(start, end - start);
            if (decoded.IsTable())
            {
                objects.push_back(*decoded.AsTable());
            }
            start = end;
        }
        return objects;
    }

    // A request without arguments reads as an empty body and so as no objects, while asking for a
    // post that was not made throws.
    std::string Body(std::size_t post) const { return m_posts.at(post).request->requestData.argsString.value_or(""); }
};

TEST_F(SchemaStreamTest, BatchesOfCountToSendArePostedAsConcatenatedObjects)
{
    m_settings->countToSend = 5;
    auto manager = StartManager();
    for (std::int32_t level = 1; level <= 4; ++level)
    {
        Log(*manager, level);
    }
    // Four events are one short of the batch size, so nothing may go out yet. The fifth sends all
    // five in a single post, in the order they were logged.
    EXPECT_TRUE(m_posts.empty());
    Log(*manager, 5);
    ASSERT_EQ(m_posts.size(), 1u);

    const QVServer::Server::Request& request = *m_posts[0].request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.urlOverride, "https://stream.example.test/events");
    EXPECT_TRUE(request.saveRequestOnExit && request.forceDoRequest && request.retryRequestFromDisk &&
                request.ignoreFrozenRequestsFlag);
    const std::vector<Dynamic::Table> objects = Objects(Body(0));
    ASSERT_EQ(objects.size(), 5u);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(objects[i].Find("game_level_value")->AsInt32(), i + 1);
    }
}

TEST_F(SchemaStreamTest, EventsOfAPauseWaitForItsFlushAndOpenEventsGoWithIt)
{
    auto manager = StartManager();
    auto open = std::make_shared<GenericEvent>("stage");
    manager->AddOpenEvent(open);
    manager->AppSuspendHasBegun(true);
    Log(*manager, 1);
    // Outside a suspend this one event would have been posted at once. Here it waits, so that it
    // travels in the same post as the session end and the open event.
    EXPECT_TRUE(m_posts.empty());
    manager->DoOnApplicationPause(true);
    ASSERT_EQ(m_posts.size(), 1u);
    std::vector<std::string> types;
    for (const Dynamic::Table& object : Objects(Body(0)))
    {
        types.emplace_back(Text(object, "event_info_type"));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"game_level_progress", "app_session", "stage"}));
}

TEST_F(SchemaStreamTest, OnlyTheLiveEnvironmentAndAnHttpsAddressReceiveBatches)
{
    struct Case
    {
        const char* name;
        bool live;
        std::optional<std::string> apiEndPoint;
        bool posted;
    };
    const std::vector<Case> cases = {
        {"live https", true, "https://stream.example.test/events", true},
        {"not live", false, "https://stream.example.test/events", false},
        {"plain http", true, "http://stream.example.test/events", false},
        {"no address", true, std::nullopt, false},
        {"empty address", true, "", false},
    };
    // One manager serves all rows, so the live flag and the address have to be read for each batch
    // and not remembered from the start.
    auto manager = StartManager();
    for (const Case& c : cases)
    {
        m_posts.clear();
        m_live = c.live;
        m_settings->apiEndPoint = c.apiEndPoint;
        Log(*manager, 1);
        EXPECT_EQ(m_posts.size(), c.posted ? 1u : 0u) << c.name;
        // A batch that is not posted is discarded, never kept for later.
        m_live = true;
        m_settings->apiEndPoint = "https://stream.example.test/events";
        m_posts.clear();
        Log(*manager, 2);
        ASSERT_EQ(m_posts.size(), 1u) << c.name;
        // A kept event from the refused batch would appear here as a second object.
        EXPECT_EQ(Objects(Body(0)).size(), 1u) << c.name;
    }
}

TEST_F(SchemaStreamTest, StreamHasNoSinksUnlessEnabledAtStart)
{
    m_settings->enabled = false;
    auto manager = StartManager();
    // The sinks are chosen when the manager starts, so switching the setting on afterwards adds
    // none and even a flush posts nothing.
    m_settings->enabled = true;
    Log(*manager, 1);
    manager->FlushSession();
    EXPECT_TRUE(manager->Providers().empty());
    EXPECT_TRUE(m_posts.empty());

    // A missing settings block has to act like a disabled one.
    m_settings.reset();
    AnalyticsManager withoutBlock(Environment());
    withoutBlock.Initialize();
    EXPECT_TRUE(withoutBlock.Providers().empty());
}

TEST_F(SchemaStreamTest, PostsCarryThePlayerIdKnownAtPostingAndStoredEvents)
{
    // Left by an earlier installation.
    AnalyticProviderLocalStorage storage;
    storage.Initialise();
    Dynamic::Table stored;
    stored.Set("event_info_type", Dynamic("stored_event"));
    storage.SaveEvents({stored});

    // With a batch size of 2 the first event waits while the player id is still unknown, and the
    // second one triggers the post after the id is set. The stored event does not count towards
    // the two; it is appended behind them, which makes three objects, and all of them carry the id
    // known at that moment.
    m_settings->countToSend = 2;
    auto manager = StartManager();
    Log(*manager, 1);
    m_playerId = "player-7";
    Log(*manager, 2);
    ASSERT_EQ(m_posts.size(), 1u);
    const std::vector<Dynamic::Table> objects = Objects(Body(0));
    ASSERT_EQ(objects.size(), 3u);
    for (const Dynamic::Table& object : objects)
    {
        EXPECT_EQ(Text(object, "game_player_id"), "player-7");
    }
    EXPECT_EQ(Text(objects[2], "event_info_type"), "stored_event");
    // The default of -1 tells a count that was reset to 0 from one that was never written.
    EXPECT_EQ(m_saveData->GetInt(QVCore::SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, {}, -1), 0);
}

TEST_F(SchemaStreamTest, FailedPostIsReportedToTheCrashReporter)
{
    auto manager = StartManager();
    Log(*manager, 1);
    ASSERT_EQ(m_posts.size(), 1u);
    // Announced before the callback runs, because that call is what raises the error.
    m_app.ExpectError("EventErrorCallback");
    Dynamic::Table error;
    error.Set("code", Dynamic(std::int32_t{503}));
    // The failure is played by calling the callback kept with the post; its table holds the status
    // under "code".
    m_posts[0].errorCallback(error);
    const Platform::CrashReporter& crash = m_app->Service<Platform::CrashReporter>();
    ASSERT_FALSE(crash.LogLines().empty());
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test; the vendor id that follows is not compared.
    EXPECT_EQ(crash.LogLines().back().rfind("EventErrorCallback statusCode: 503, vendorID: ", 0), 0u);
}

}
