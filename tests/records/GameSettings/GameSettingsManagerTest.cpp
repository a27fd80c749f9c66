#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/JSON.h"
#include "backend/Server/ServerEvents.h"
#include "records/GameSettings/SettingsRig.h"

namespace SettingsTest
{
namespace
{

using GorsedaleBackend::ScriptedAnswer;

constexpr std::int64_t DELAY = GameSettingsManager::GAME_SETTINGS_REQUEST_DELAY;

// The first player's creation fetches the settings (cache time-out 0); reads start nothing while a
// fetch is under way or for GAME_SETTINGS_REQUEST_DELAY ms after a success; the first read after
// that refreshes with cache time-out 540000, handing the older cached answer over first.
TEST(GameSettingsManagerTest, RefreshesOnlyAfterTheDelayAndNeverTwiceAtOnce)
{
    SettingsRig rig;
    rig.Boot(true, true);
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::OFFLINE_DEFAULT);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().IsRequestSent(); }));
    EXPECT_EQ(rig.QueuedCacheTimeout(), 0);
    const std::int64_t queued = rig.Client().GetTraffic().requestsQueued;
    rig.SetNow(SettingsRig::START_MS + 100);
    rig.Manager().GetGameSettings();
    rig.Manager().GetGameSettings();
    EXPECT_EQ(rig.Client().GetTraffic().requestsQueued, queued) << "reads during a fetch start nothing";

    ASSERT_TRUE(rig.StepUntilSettled([&] { return !rig.Manager().IsRequestSent(); }));
    EXPECT_EQ(rig.Updated(), 1);
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::FETCHED);
    EXPECT_EQ(rig.Manager().GetLastGameSettingsRequestTime(), SettingsRig::START_MS + 100);
    EXPECT_EQ(rig.AbGroup(), "loopback");

    for (const std::int64_t age : {std::int64_t{100}, DELAY})
    {
        SCOPED_TRACE(age);
        rig.SetNow(SettingsRig::START_MS + 100 + age);
        rig.Manager().GetGameSettings();
        EXPECT_FALSE(rig.Manager().IsRequestSent());
        EXPECT_EQ(rig.QueuedCacheTimeout(), -1);
    }

    rig.SetNow(SettingsRig::START_MS + 100 + DELAY + 1);
    rig.Manager().GetGameSettings();
    ASSERT_TRUE(rig.Manager().IsRequestSent());
    EXPECT_EQ(rig.QueuedCacheTimeout(), GameSettingsManager::GAME_SETTINGS_REQUEST_CACHE_TIME);
    // The cached answer is older than the cache time-out: it takes over without the event.
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::CACHED);
    EXPECT_EQ(rig.Updated(), 1);

    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 2);
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::FETCHED);
    EXPECT_EQ(rig.SettingsRequestsSeen(), 2u);
}

TEST(GameSettingsManagerTest, AFailedFetchLetsTheNextReadTryAtOnce)
{
    SettingsRig rig;
    rig.Boot(true, true);
    ASSERT_TRUE(rig.StepUntilSettled([&] { return rig.Updated() == 1; }));

    rig.Backend().Script("GET", "games-settings", ScriptedAnswer{.status = 404});
    rig.SetNow(SettingsRig::START_MS + DELAY + 1);
    rig.Manager().GetGameSettings();
    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 1);
    EXPECT_EQ(rig.Manager().GetLastGameSettingsRequestTime(), SettingsRig::START_MS);

    rig.Manager().GetGameSettings();
    EXPECT_TRUE(rig.Manager().IsRequestSent());
    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 2);
    EXPECT_EQ(rig.SettingsRequestsSeen(), 3u);
}

// Without a player id the request is neither answered nor queued: the fetch ends at once, and the
// document stays the offline default until the new player fetches it. Asking again before a
// player exists could change nothing, so later reads do not.
TEST(GameSettingsManagerTest, ReadsWithoutAPlayerNeverChangeTheDocumentAndTheNewPlayerFetches)
{
    SettingsRig rig;
    rig.Boot(true, true);
    ASSERT_TRUE(rig.Client().GetAuthDetails().authPlayerId.empty());
    const std::int64_t queued = rig.Client().GetTraffic().requestsQueued;
    for (int read = 1; read <= 2; ++read)
    {
        SCOPED_TRACE(read);
        EXPECT_EQ(rig.AbGroup(), OfflineDefault::AB_GROUP);
        EXPECT_FALSE(rig.Manager().IsRequestSent());
        EXPECT_FALSE(rig.Manager().HasSettings());
        EXPECT_EQ(rig.Client().GetTraffic().requestsQueued, queued + 1);
    }

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Updated() == 1; }));
    EXPECT_EQ(rig.AbGroup(), "loopback");
    EXPECT_EQ(rig.SettingsRequestsSeen(), 1u);
}

// While requests are frozen and nothing is stored, the fetch is neither answered nor queued; it
// ends there, so the first read after the freeze lifts fetches.
TEST(GameSettingsManagerTest, AFetchHeldByTheFreezeEndsAndALaterReadFetches)
{
    SettingsRig rig;
    rig.Boot(true, true);
    ASSERT_TRUE(rig.StepUntilSettled([&] { return rig.Updated() == 1; }));
    rig.Client().NukeLocalCache();
    rig.Client().GetAuthPlayer().freezeRequests = true;

    rig.SetNow(SettingsRig::START_MS + DELAY + 1);
    rig.Manager().GetGameSettings();
    EXPECT_FALSE(rig.Manager().IsRequestSent());
    EXPECT_EQ(rig.QueuedCacheTimeout(), -1);

    rig.Client().GetAuthPlayer().freezeRequests = false;
    rig.Manager().GetGameSettings();
    ASSERT_TRUE(rig.Manager().IsRequestSent());
    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 2);
    EXPECT_EQ(rig.SettingsRequestsSeen(), 2u);
}

// NewPlayer starts again without settings: cache time-out 0, so even a young cached answer only
// reaches the cache path and the request goes out.
TEST(GameSettingsManagerTest, ANewPlayerFetchesAgainWithCacheTimeoutZero)
{
    SettingsRig rig;
    rig.Boot(true, true);
    ASSERT_TRUE(rig.StepUntilSettled([&] { return rig.Updated() == 1; }));

    rig.SetNow(SettingsRig::START_MS + 1000);
    QVServer::Server::ServerEvents::SendNewPlayerEvent(nullptr);
    EXPECT_EQ(rig.Manager().GetLastGameSettingsRequestTime(), 0);
    ASSERT_TRUE(rig.Manager().IsRequestSent());
    EXPECT_EQ(rig.QueuedCacheTimeout(), 0);
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::CACHED);
    EXPECT_EQ(rig.Updated(), 1);

    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 2);
    EXPECT_EQ(rig.SettingsRequestsSeen(), 2u);
}

// A restart without a reachable back-end starts on the document the last fetch cached.
TEST(GameSettingsManagerTest, TheNextStartReadsTheCachedDocument)
{
    SettingsRig rig;
    rig.Boot(true, true);
    ASSERT_TRUE(rig.StepUntilSettled([&] { return rig.Updated() == 1; }));
    rig.Backend().Stop();

    rig.SetNow(SettingsRig::START_MS + 3600000);
    rig.Boot(false);
    EXPECT_EQ(rig.AbGroup(), "loopback");
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::CACHED);
    EXPECT_TRUE(rig.Manager().HasSettings());
    ASSERT_TRUE(rig.StepUntilFetchEnds());
    EXPECT_EQ(rig.Updated(), 0);
    EXPECT_EQ(rig.Manager().GetSettingsSource(), Source::CACHED);
}

std::shared_ptr<QVServer::Server::ResponseObjectHandler> Answer(SettingsRig& rig, const char* resourcesJson)
{
    bool ok = false;
    Dynamic resources = QVServer::JSON::JsonDecode(resourcesJson, ok);
    EXPECT_TRUE(ok && resources.IsTable());
    return std::make_shared<QVServer::Server::ResponseObjectHandler>(*resources.AsTable(),
                                                                     rig.Client().GetServerCache());
}

// What an answer holds decides the document: a helper object of the document's class before the
// hit "settings"; an answer without either still counts as a fetch; the cache path takes only the
// hit and never raises the event.
TEST(GameSettingsManagerTest, TheAnswerDecidesWhichDocumentIsInForce)
{
    SettingsRig rig;
    rig.Boot(false, true);
    GameSettingsManager& manager = rig.Manager();

    manager.GetGameSettingsCache(Answer(rig, R"({"hits": {}, "order": []})"));
    EXPECT_EQ(manager.GetSettingsSource(), Source::OFFLINE_DEFAULT);
    EXPECT_TRUE(manager.HasSettings());

    manager.GetGameSettingsCache(Answer(rig, R"({"hits": {"settings": {"object_id": "settings",
        "object_type": "game", "gameID": "gorsedale", "abGroup": "cached"}}, "order": ["settings"]})"));
    EXPECT_EQ(rig.AbGroup(), "cached");
    EXPECT_EQ(rig.Updated(), 0);

    rig.SetNow(SettingsRig::START_MS + 5);
    manager.GetGameSettingsSuccess(Answer(rig, R"({"hits": {}, "order": []})"));
    EXPECT_EQ(rig.AbGroup(), "cached");
    EXPECT_EQ(manager.GetLastGameSettingsRequestTime(), SettingsRig::START_MS + 5);
    EXPECT_EQ(rig.Updated(), 0);

    manager.GetGameSettingsSuccess(Answer(rig, R"({
        "hits": {"settings": {"object_id": "settings", "object_type": "game", "gameID": "gorsedale",
                              "abGroup": "hit"}},
        "order": ["settings"],
        "helper_objects": {"other": {"object_id": "other", "object_type": "game", "gameID": "gorsedale",
                                     "abGroup": "helper"}}})"));
    EXPECT_EQ(rig.AbGroup(), "helper");
    EXPECT_EQ(manager.GetSettingsSource(), Source::FETCHED);
    EXPECT_EQ(rig.Updated(), 1);

    manager.InvalidateSettings();
    EXPECT_FALSE(manager.HasSettings());
    EXPECT_EQ(manager.GetLastGameSettingsRequestTime(), 0);
}

}
}
