/*
 * Runs the real back-end client over the network against a loopback back-end and checks three
 * sides of each exchange: what callers heard, what the back-end counted and what the client
 * stored. A test owns one `BackendRig`, boots it, queues requests with callbacks that write into
 * locals or an `Outcome`, and steps frames until those locals change. Special answers are scripted
 * only once a first boot has made the player, so they meet the request under test and not the
 * player's creation. Request counts are compared with a number taken earlier, or start from the
 * fresh back-end that each rig brings.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Integration/BackendRig.h"
#include "backend/Queue/AuthDetails.h"
#include "backend/Server/ServerEvents.h"
#include "backend/UI/PopupForceUpgrade.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SecretStore.h"
#include "records/Players/Player.h"

namespace {

using BackendTest::BackendRig;
using BackendTest::Outcome;
using GorsedaleBackend::ScriptedAnswer;
using GorsedaleBackend::ScriptedFault;
using QVServer::Server::QueueStatus;
using QVServer::Server::Server;

// One A/B test whose result is certain: with 0 for "short" and 1 for "long" the draw can only land
// on the second group. That is why the first-boot test can expect the letter "B" from a draw.
std::shared_ptr<const QVServer::Server::ClientABTestScriptable> OneTest()
{
    auto asset = std::make_shared<QVServer::Server::ClientABTestScriptable>();
    QVServer::Server::ClientABTest test;
    test.plimsettID = "onboarding";
    test.groups = {{"short", 0.0f}, {"long", 1.0f}};
    asset->clientABTests.push_back(test);
    return asset;
}

// Both boots run on one rig, so the second app finds the data directory and the back-end's player
// as the first app left them. The two lists live outside the boots and collect events from both.
TEST(ServerIntegrationTest, FirstBootCreatesThePlayerSecondBootFetchesIt)
{
    BackendRig rig;
    std::vector<std::string> newPlayers;
    std::vector<std::string> gotPlayers;
    // Connected before `Boot`, so that nothing raised during start-up is missed. A null player is
    // noted as "null", which fails the comparison with the id further down instead of crashing
    // inside the callback.
    Platform::EventConnection onNew = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [&](const std::shared_ptr<QVServer::Requests::Player>& player) {
            newPlayers.push_back(player ? player->objectID.value_or("") : "null");
        });
    Platform::EventConnection onGot = QVServer::Server::ServerEvents::GotPlayer.Connect(
        [&](const std::shared_ptr<QVServer::Requests::Player>& player) {
            gotPlayers.push_back(player ? player->objectID.value_or("") : "null");
        });

    rig.Boot(true, OneTest());
    ASSERT_TRUE(rig.StepUntil([&] { return !newPlayers.empty(); }));
    const std::string playerId = rig.Client().GetAuthDetails().authPlayerId;
    // Comparing whole lists checks the id and also that the event came exactly once.
    EXPECT_EQ(newPlayers, std::vector<std::string>{playerId});
    EXPECT_TRUE(gotPlayers.empty());
    EXPECT_EQ(rig.Backend().RequestCount("POST", "users"), 1u);

    // The back-end stored the drawn group's letter; the identity is sealed in the preferences.
    std::optional<GorsedaleBackend::StoredPlayer> stored = rig.Backend().Store()->FindPlayer(playerId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->clientABGroups["onboarding"].AsString(), "B");
    Platform::PreferenceStore& prefs = rig.App().Service<Platform::PreferenceStore>();
    // The stored form must be sealed, while the key held in memory must equal the one the back-end
    // keeps, because both sides compute the signature from it.
    EXPECT_TRUE(Platform::SecretStore::IsSealed(prefs.GetString(QVServer::Server::AuthDetails::AUTH_CREATION_KEY)));
    EXPECT_EQ(rig.Client().GetAuthDetails().authCreationKey, stored->creationKey);

    // A later request is signed with the new key: the back-end's HMAC check lets it through.
    Outcome signedGet;
    rig.Client().QueueRequest(rig.PlayerGet(), std::nullopt, signedGet.OnError(), signedGet.OnFinished());
    ASSERT_TRUE(rig.StepUntil([&] { return signedGet.Total() > 0; }));
    ASSERT_EQ(signedGet.finished.size(), 1u)
        << (signedGet.errors.empty() ? "" : "code " + std::to_string(signedGet.Code()));
    EXPECT_EQ(signedGet.finished[0]->GetHitFromIndex<QVServer::Requests::Player>(0)->objectID, playerId);

    // `Boot` shuts the running app down first, which saves its data; the new client can know the
    // player only from what was stored.
    rig.Boot(true, OneTest());
    ASSERT_TRUE(rig.StepUntil([&] { return !gotPlayers.empty(); }));
    EXPECT_EQ(gotPlayers, std::vector<std::string>{playerId});
    // Still 1 over both boots: the stored identity was used and no second player was made.
    EXPECT_EQ(newPlayers.size(), 1u);
    EXPECT_EQ(rig.Backend().RequestCount("POST", "users"), 1u);
    EXPECT_EQ(rig.Client().GetAuthDetails().authPlayerId, playerId);
}

// Three cases in a row on one client: two equal requests in flight, a stored answer that is still
// fresh, and a stored answer that counts as stale. The GET count goes from `before` to +1, stays
// there, and ends at +2.
TEST(ServerIntegrationTest, IdenticalRequestsShareOneSendAndAFreshAnswerSkipsTheNetwork)
{
    BackendRig rig;
    rig.BootWithPlayer();
    // A baseline, so that a GET sent during the boot does not disturb the counts below.
    const std::size_t before = rig.Backend().RequestCount("GET", "users");
    std::vector<int> order;
    auto first = rig.PlayerGet();
    auto second = rig.PlayerGet();
    // The two requests are made one after the other, so their times could differ; copying the time
    // keeps them identical in full.
    second->requestData.time = first->requestData.time;
    rig.Client().QueueRequest(
        first, std::nullopt, {}, [&](auto) { order.push_back(1); }, {}, 60000);
    rig.Client().QueueRequest(
        second, std::nullopt, {}, [&](auto) { order.push_back(2); }, {}, 60000);
    ASSERT_TRUE(rig.StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.Backend().RequestCount("GET", "users"), before + 1);

    // Within its cache time-out the stored answer finishes the request at once, with no send.
    bool answered = false;
    rig.Client().QueueRequest(
        rig.PlayerGet(), std::nullopt, {}, [&](auto handler) { answered = handler != nullptr; }, {}, 60000);
    // No frame has been stepped since the request was queued, so the callback must have run inside
    // `QueueRequest`.
    EXPECT_TRUE(answered);
    // 1.0 s is 50 frames of 0.02 s, which gives a send that should not happen the chance to show
    // up in the count.
    rig.StepFor(1.0);
    EXPECT_EQ(rig.Backend().RequestCount("GET", "users"), before + 1);

    // With a time-out of 0 the stale answer goes to the cache callback first, then the network.
    bool early = false;
    Outcome fresh;
    rig.Client().QueueRequest(
        rig.PlayerGet(), std::nullopt, fresh.OnError(), fresh.OnFinished(), [&](auto) { early = true; }, 0);
    EXPECT_TRUE(early);
    ASSERT_TRUE(rig.StepUntil([&] { return fresh.Total() > 0; }));
    EXPECT_EQ(fresh.finished.size(), 1u);
    EXPECT_EQ(rig.Backend().RequestCount("GET", "users"), before + 2);
}

// Each of these statuses pauses the queue and leaves the caller waiting. They differ in how the
// item is left: marked for repeat, or still in progress.
TEST(ServerIntegrationTest, StatusesThatSteerTheQueue)
{
    const struct {
        int status;
        QueueStatus after;
        bool pausedAfter;
    } cases[] = {
        {202, QueueStatus::REPEAT, true}, {426, QueueStatus::IN_PROGRESS, true}, {428, QueueStatus::REPEAT, true},
        {503, QueueStatus::REPEAT, true}, {423, QueueStatus::IN_PROGRESS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A new rig for each status, since the case before leaves its client paused.
        BackendRig rig;
        rig.BootWithPlayer();
        rig.Backend().Script("GET", "users", ScriptedAnswer{.status = c.status});
        Outcome outcome;
        const std::string key =
            rig.Client().QueueRequest(rig.PlayerGet(), std::nullopt, outcome.OnError(), outcome.OnFinished());
        // Taken from the queue before the first step, while the request is sure to be there under
        // its key; the item's status is read from it after the answer.
        auto item = rig.Client().GetRequestQueue().at(key);
        ASSERT_TRUE(rig.StepUntil([&] { return rig.Client().IsQueuePaused(); }));
        EXPECT_EQ(item->status, c.after);
        EXPECT_EQ(outcome.Total(), 0);
        // Paused: nothing more is sent for a while.
        const std::size_t sent = rig.Backend().RequestCount("GET", "users");
        // 250 frames of 0.02 s with a sleep of 300 microseconds each: five seconds for the
        // client's frame clock but far less real time, so the 30 s pause after a 202 is still
        // running.
        rig.StepFor(5.0);
        EXPECT_EQ(rig.Backend().RequestCount("GET", "users"), sent);
        if (c.status == 202) {
            // The processing pause ends after 30 s of real time and the item is sent again.
            ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }, 60.0));
            EXPECT_FALSE(rig.Client().IsQueuePaused());
            EXPECT_EQ(outcome.finished.size(), 1u);
        }
    }
}

// A 421 moves the client to another environment and the request is sent again there. The rig
// overrides the base address, so the resend reaches the same back-end, which has then counted two
// GETs: the redirected one and the one that succeeded.
TEST(ServerIntegrationTest, RedirectStepsDownAndTheResendIsSignedAgain)
{
    BackendRig rig;
    rig.BootWithPlayer();
    rig.Backend().Script("GET", "users", ScriptedAnswer{.status = 421});
    Outcome outcome;
    auto request = rig.PlayerGet();
    rig.Client().QueueRequest(request, std::nullopt, outcome.OnError(), outcome.OnFinished());
    ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }));
    EXPECT_EQ(outcome.finished.size(), 1u) << "code " << outcome.Code();
    EXPECT_EQ(rig.Client().GetCurrentEnviroment(), Server::ServerEnviromentID::UAT);
    // The step down is stored in the preferences as well as held by the running client.
    EXPECT_EQ(rig.App().Service<Platform::PreferenceStore>().GetInt(Server::CURRENT_SERVER_ENVIROMENT_KEY), 2);
    EXPECT_EQ(rig.Backend().RequestCount("GET", "users"), 2u);
}

// Two callers share each broken request, and each must hear one error and no success. `times` is
// how many requests get the scripted answer, and a `code` of 0 leaves the exact code open, so that
// only agreement between the callers is checked.
TEST(ServerIntegrationTest, EachBrokenAnswerEndsWithOneErrorPerCaller)
{
    const struct {
        const char* name;
        ScriptedAnswer answer;
        int times;
        float responseTimeout;
        int code;
    } cases[] = {
        {"malformed body", ScriptedAnswer{.status = 200, .fault = ScriptedFault::Malformed}, 1, -1.0f, 200},
        {"truncated body", ScriptedAnswer{.status = 200, .fault = ScriptedFault::Truncate}, 10, -1.0f, 0},
        // The transport may retry a dropped connection itself, so every attempt is dropped.
        {"dropped connection", ScriptedAnswer{.fault = ScriptedFault::Drop}, 10, -1.0f, Server::NETWORK_LOSS},
        {"stalled transfer", ScriptedAnswer{.fault = ScriptedFault::Stall, .stallFor = std::chrono::seconds(20)}, 1,
         1.0f, Server::REQUEST_TIMEOUT},
        {"late answer", ScriptedAnswer{.delay = std::chrono::milliseconds(2500)}, 1, 1.0f, Server::REQUEST_TIMEOUT},
        {"error answer", ScriptedAnswer{.status = 404}, 1, -1.0f, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackendRig rig;
        rig.BootWithPlayer();
        rig.Backend().Script("GET", "users", c.answer, c.times);
        Outcome first;
        Outcome second;
        auto a = rig.PlayerGet();
        auto b = rig.PlayerGet();
        b->requestData.time = a->requestData.time;
        // The cache time-out of 0 keeps a stored answer from finishing the request, so the
        // scripted answer is really met.
        rig.Client().QueueRequest(a, std::nullopt, first.OnError(), first.OnFinished(), {}, 0, c.responseTimeout);
        rig.Client().QueueRequest(b, std::nullopt, second.OnError(), second.OnFinished(), {}, 0, c.responseTimeout);
        ASSERT_TRUE(rig.StepUntil([&] { return first.Total() > 0 && second.Total() > 0; }, 30.0));
        // A late answer or a second failure must not reach the callers again.
        rig.StepFor(4.0);
        ASSERT_EQ(first.errors.size(), 1u) << rig.Backend().RequestCount("GET", "users") << " sends seen";
        ASSERT_EQ(second.errors.size(), 1u);
        EXPECT_TRUE(first.finished.empty());
        if (c.code != 0) {
            EXPECT_EQ(first.Code(), c.code);
        }
        EXPECT_EQ(first.Code(), second.Code());
    }
}

// The throwing caller is queued first, and callbacks run in queue order, so the second is reached
// only if the exception is caught between the two.
TEST(ServerIntegrationTest, ThrowingFinishedCallbackDoesNotStopTheOthers)
{
    BackendRig rig;
    rig.BootWithPlayer();
    int reached = 0;
    auto a = rig.PlayerGet();
    auto b = rig.PlayerGet();
    b->requestData.time = a->requestData.time;
    rig.Client().QueueRequest(a, std::nullopt, {}, [](auto) { throw std::runtime_error("caller bug"); });
    rig.Client().QueueRequest(b, std::nullopt, {}, [&](auto) { ++reached; });
    ASSERT_TRUE(rig.StepUntil([&] { return reached > 0; }));
    EXPECT_EQ(reached, 1);
    // A lower bound, because traffic from the boot may be part of the same total.
    EXPECT_GE(rig.Client().GetTraffic().success, 2);
}

// The game's side as the client sees it at start-up: only the forced-upgrade template.
class UpgradeTemplateDelegate : public QVServer::Server::IServerDelegate {
public:
    void RegisterServerObjects() override {}
    std::string GetForceUpgradePopUp() override { return QVServer::UI::PopupForceUpgrade::TEMPLATE_PATH; }
    std::string GetForceABSystemTemplate() override { return {}; }
};

TEST(ServerIntegrationTest, VersionErrorShowsTheForcedUpgradePopUpAndStopsTraffic)
{
    BackendRig rig;
    rig.BootWithPlayer();
    UpgradeTemplateDelegate delegate;
    // The script belongs to the back-end, which outlives the app, so it is still waiting when the
    // second boot sends its GET.
    rig.Backend().Script("GET", "users", ScriptedAnswer{.status = 426});
    rig.Boot(true, {}, &delegate);  // the second boot fetches the player and hears 426
    // `Boot` steps no frames, so the template is in place before the stepping below can bring the
    // pop-up up.
    QVServer::UI::PopupForceUpgrade::RegisterTemplate();
    ASSERT_TRUE(rig.StepUntil(
        [] { return Platform::SceneManager::FindFirst<QVServer::UI::PopupForceUpgrade>(true) != nullptr; }));
    EXPECT_TRUE(rig.Client().IsQueuePaused());
    // Counted over all methods and endpoints, so any kind of send after the pop-up would be
    // noticed.
    const std::size_t seen = rig.Backend().RequestCount();
    Outcome later;
    rig.Client().QueueRequest(rig.PlayerGet(), std::nullopt, later.OnError(), later.OnFinished());
    rig.StepFor(3.0);
    EXPECT_EQ(rig.Backend().RequestCount(), seen);
    EXPECT_EQ(later.Total(), 0);
}

}
