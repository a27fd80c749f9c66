/*
 * Runs the loopback back-end in the test process and talks to it over real HTTP or HTTPS
 * connections. The fixture starts a server, points a client at the port it was given, and collects
 * its log lines. Tests create a player, sign further requests with that player's key, and compare
 * the answers with what the server stored, counted and logged. Scripted answers and faults replace
 * the normal service for matching requests until they are used up. The server writes its log from
 * its own threads, so the fixture guards the lines with a mutex.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "support/TempDirectory.h"
#include "support/TestCertificates.h"
#include "tests/apps/BackendTestClient.h"

namespace
{

using namespace std::chrono_literals;
using BackendTest::Client;
using BackendTest::Identity;
using BackendTest::Reply;
using GorsedaleBackend::LoopbackBackend;
using GorsedaleBackend::LoopbackBackendOptions;
using GorsedaleBackend::ScriptedAnswer;
using GorsedaleBackend::ScriptedFault;

// A fixed time lets tests compare the time in an answer and the updated_on of a fixture object
// exactly.
constexpr std::int64_t SERVER_TIME = 1800000000000;

// A back-end on an ephemeral port with the shipped fixtures, a fixed clock and its log kept.
class LoopbackBackendTest : public ::testing::Test
{
protected:
    // Any clock or log in the options is replaced by the fixture's. A test may call this again to
    // restart on the same files; it should stop the running back-end first, because the new one is
    // built and assigned before the old one is destroyed.
    void StartBackend(LoopbackBackendOptions options = {})
    {
        options.clock = [] { return SERVER_TIME; };
        options.log = [this](const std::string& line) {
            std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        };
        m_backend = std::make_unique<LoopbackBackend>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_backend->Start(error)) << error;
        // The client is made after Start because the port is not known until the server is
        // listening.
        m_client = std::make_unique<Client>("127.0.0.1", m_backend->Port());
    }

    // The lines are copied while the lock is held, so a test can walk through the result while the
    // server goes on logging.
    std::vector<std::string> Log()
    {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }

    // A failed creation marks the test as failed and yields an empty identity, so the test runs on
    // and its later requests are refused too.
    Identity CreatePlayer()
    {
        std::optional<Identity> identity = m_client->CreatePlayer();
        EXPECT_TRUE(identity);
        return identity.value_or(Identity{});
    }

    Reply SignedGet(const Identity& identity, const std::string& path)
    {
        Client::Call call;
        call.path = path;
        call.identity = identity;
        return m_client->Send(call);
    }

    // Declared before the back-end, so that the log outlives the answers it still writes while
    // stopping.
    TestSupport::TempDirectory m_dir{"qv-backend"};
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
    // Members are destroyed in reverse order: the client goes first, then the back-end, and the
    // temporary directory with its database last.
    std::unique_ptr<LoopbackBackend> m_backend;
    std::unique_ptr<Client> m_client;
};

// An error carries its status twice, in the HTTP status and in the body, along with a message in
// text form. It must not contain the "response" field of a successful answer.
void ExpectWireError(const Reply& reply, int status)
{
    EXPECT_EQ(reply.status, status) << reply.body;
    EXPECT_EQ(reply.outer["status"].AsInt32(), status) << reply.body;
    EXPECT_TRUE(reply.outer["message"].IsString()) << reply.body;
    EXPECT_FALSE(reply.outer.Contains("response")) << reply.body;
}

TEST_F(LoopbackBackendTest, CreatesAPlayerAndServesItsSignedRequests)
{
    StartBackend();
    Dynamic groups = Dynamic::MakeTable();
    groups.Set("wheel_test", "B");
    Dynamic creation = Dynamic::MakeTable();
    creation.Set("locale", "en");
    creation.Set("vendor_id", "vendor-1");
    creation.Set("client_ab_groups", groups);
    // Creation is sent without an identity, since the key used for signing is part of its answer.
    Client::Call create;
    create.method = "POST";
    create.path = "users";
    create.extraPayload = creation;
    const Reply created = m_client->Send(create);
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(created.inner["status"]["code"].AsInt32(), 201);
    EXPECT_EQ(created.inner["time"].AsInt64(), SERVER_TIME);
    // Answers list the ids under "order" and keep the records under "hits", keyed by id. The first
    // id in the order is therefore also the way to the new player's record.
    const Identity player{std::string(created.Resources()["order"][0].AsString()),
                          std::string(created.Resources()["creation_key"].AsString())};
    ASSERT_FALSE(player.playerId.empty());
    EXPECT_EQ(player.creationKey.size(), 44u);
    const Dynamic& record = created.Resources()["hits"][player.playerId];
    EXPECT_EQ(record["object_type"].AsString(), "player");
    EXPECT_EQ(record["vendor_id"].AsString(), "vendor-1");

    // Two creations never share an id or a key.
    const Identity other = CreatePlayer();
    EXPECT_NE(other.playerId, player.playerId);
    EXPECT_NE(other.creationKey, player.creationKey);

    // The store is read directly here, because the locale and the groups are checked as they were
    // saved and not as they were sent back.
    std::optional<GorsedaleBackend::StoredPlayer> stored = m_backend->Store()->FindPlayer(player.playerId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->locale, "en");
    EXPECT_EQ(stored->clientABGroups, groups);

    const Reply fetched = SignedGet(player, "users/" + player.playerId);
    ASSERT_EQ(fetched.status, 200) << fetched.body;
    EXPECT_EQ(fetched.Resources()["order"][0].AsString(), player.playerId);

    Client::Call update;
    update.method = "PUT";
    update.path = "users/" + player.playerId;
    update.identity = player;
    // The list arguments limit and sort_by travel along with the token, and the update must be
    // accepted with them.
    update.args.Set("limit", 1000);
    update.args.Set("sort_by", "new");
    update.args.Set("push_notification_token", "token-1");
    const Reply updated = m_client->Send(update);
    ASSERT_EQ(updated.status, 203) << updated.body;
    EXPECT_EQ(updated.Resources()["hits"][player.playerId]["push_notification_token"].AsString(), "token-1");
    // A second request reads the token again, which shows that it was stored and not merely echoed
    // in the answer to the update.
    EXPECT_EQ(SignedGet(player, "users/" + player.playerId)
                  .Resources()["hits"][player.playerId]["push_notification_token"]
                  .AsString(),
              "token-1");

    const Reply settings = SignedGet(player, "games-settings");
    ASSERT_EQ(settings.status, 200) << settings.body;
    // Settings are delivered as a helper object, so the list of ordinary results stays empty.
    const Dynamic& document = settings.Resources()["helper_objects"]["settings"];
    EXPECT_EQ(document["gameID"].AsString(), "gorsedale");
    EXPECT_EQ(settings.Resources()["order"].Size(), 0u);
}

TEST_F(LoopbackBackendTest, RefusesBadRequestsWithTheWireErrorAndKeepsServing)
{
    StartBackend();
    const Identity player = CreatePlayer();
    const Identity other = CreatePlayer();
    const std::string mine = "users/" + player.playerId;

    struct Case
    {
        const char* name;
        Client::Call call;
        int status;
    };
    // Builds a call that would be signed correctly as the first player and then lets the tweak
    // spoil one thing, so a refusal can be put down to that change.
    const auto signedCall = [&](std::string method, std::string path, const auto& tweak) {
        Client::Call call;
        call.method = std::move(method);
        call.path = std::move(path);
        call.identity = player;
        tweak(call);
        return call;
    };
    const auto asIs = [](Client::Call&) {};
    // The statuses keep the reasons apart: 401 when the signature does not prove who is asking,
    // 403 when it does but the record belongs to somebody else, and 400, 404 or 405 when the
    // signature holds but the request itself does not fit.
    const std::vector<Case> cases = {
        {"signed with another player's key",
         signedCall("GET", mine, [&](Client::Call& c) { c.signingKey = other.creationKey; }), 401},
        {"unknown player", signedCall("GET", mine, [](Client::Call& c) { c.identity->playerId = "no-such-player"; }),
         401},
        {"no signature", signedCall("GET", mine, [](Client::Call& c) { c.identity->creationKey.clear(); }), 401},
        {"signature made for another path",
         signedCall("GET", "games-settings", [&](Client::Call& c) { c.uriPath = mine; }), 401},
        {"another player's record", signedCall("GET", "users/" + other.playerId, asIs), 403},
        {"argument of the wrong kind", signedCall("PUT", mine, [](Client::Call& c) { c.args.Set("country", 42); }),
         400},
        {"unknown collection", signedCall("GET", "users", asIs), 404},
        {"method the endpoint does not take", signedCall("DELETE", mine, asIs), 405},
        {"groups that are no table",
         signedCall("POST", "users",
                    [](Client::Call& c) {
                        // signedCall has filled in an identity, which is taken out again because a
                        // creation is unsigned.
                        c.identity.reset();
                        c.extraPayload.Set("client_ab_groups", "A");
                    }),
         400},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectWireError(m_client->Send(c.call), c.status);
    }

    struct RawCase
    {
        const char* name;
        std::string method;
        std::string url;
        std::string body;
        int status;
    };
    // One byte more than the default limit, the smallest body that must be refused for its size.
    const std::string tooLarge(GorsedaleBackend::LoopbackBackendOptions{}.maxBodyBytes + 1, 'x');
    // These bodies are sent as they are, past the client's own encoding, since a Call could not
    // produce such broken input.
    const std::vector<RawCase> raw = {
        {"body that is no JSON", "POST", "/users", "{\"locale\": ", 400},
        {"body that is a JSON list", "POST", "/users", "[1, 2]", 400},
        {"request_data that is no JSON", "POST", "/users", "{\"request_data\": \"{oops\"}", 400},
        {"player ids that differ", "PUT", "/" + mine + "?auth_player_id=someone",
         "{\"auth_player_id\": \"" + player.playerId + "\"}", 400},
        {"body over the limit", "POST", "/users", tooLarge, 413},
    };
    for (const RawCase& c : raw)
    {
        SCOPED_TRACE(c.name);
        ExpectWireError(m_client->SendBody(c.method, c.url, c.body), c.status);
    }
    // "%zz" is not a valid percent escape, so the query cannot be decoded and the request is
    // refused before any player is looked up.
    ExpectWireError(Client::Read(m_client->Http().Get("/users/x?request_data=%zz")), 400);

    // A correct request after all the refusals shows that none of them harmed the server or the
    // player.
    EXPECT_EQ(SignedGet(player, mine).status, 200);
}

TEST_F(LoopbackBackendTest, LogsMethodPathAndStatusButNoQueryOrSecret)
{
    StartBackend();
    const Identity player = CreatePlayer();
    ASSERT_EQ(SignedGet(player, "users/" + player.playerId).status, 200);
    ExpectWireError(m_client->SendBody("POST", "/users", "nonsense"), 400);

    const std::vector<std::string> log = Log();
    // One line for each request in the order sent: the creation, the signed read and the refused
    // body. The signed read is the interesting one, as its query must not reach the log.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "POST /users 201");
    EXPECT_EQ(log[1], "GET /users/" + player.playerId + " 200");
    EXPECT_EQ(log[2], "POST /users 400");
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
        EXPECT_EQ(line.find(player.creationKey), std::string::npos) << line;
    }
}

TEST_F(LoopbackBackendTest, ScriptedStatusesAndBodiesAnswerTheMatchingRequestsInOrder)
{
    StartBackend();
    const Identity player = CreatePlayer();
    const std::string mine = "users/" + player.playerId;
    // Scripts for the same requests are used in the order they were added: two 503 answers, then
    // one 202 with an empty body, then normal service. The path "users" also matches "users/"
    // followed by an id, and an empty method matches the GET below.
    m_backend->Script("GET", "users", ScriptedAnswer{.status = 503}, 2);
    m_backend->Script("GET", "users", ScriptedAnswer{.status = 202, .body = ""});
    m_backend->Script("", "games-settings", ScriptedAnswer{.body = "{\"status\": 200}"});

    // Other paths are served as usual while the script waits for its own.
    const Reply settings = SignedGet(player, "games-settings");
    EXPECT_EQ(settings.status, 200);
    EXPECT_EQ(settings.body, "{\"status\": 200}");
    ExpectWireError(SignedGet(player, mine), 503);
    ExpectWireError(SignedGet(player, mine), 503);
    const Reply empty = SignedGet(player, mine);
    EXPECT_EQ(empty.status, 202);
    EXPECT_EQ(empty.body, "");
    EXPECT_EQ(SignedGet(player, mine).status, 200);

    // The six requests are the creation, the settings and four reads of the player. Scripted
    // answers count like served ones.
    EXPECT_EQ(m_backend->RequestCount(), 6u);
    EXPECT_EQ(m_backend->RequestCount("GET", "users"), 4u);
    EXPECT_EQ(m_backend->RequestCount("POST", "users"), 1u);
    EXPECT_EQ(m_backend->RequestCount("GET", "games-settings"), 1u);
    const std::vector<GorsedaleBackend::SeenRequest> seen = m_backend->Seen();
    ASSERT_EQ(seen.size(), 6u);
    // Seen keeps the order of arrival: 0 is the creation, 1 the settings, 2 and 3 the 503 answers,
    // 4 the 202 and 5 the normal read.
    EXPECT_FALSE(seen[0].scripted);
    EXPECT_TRUE(seen[2].scripted);
    EXPECT_EQ(seen[2].status, 503);
    EXPECT_FALSE(seen[5].scripted);
    EXPECT_EQ(seen[5].status, 200);
}

TEST_F(LoopbackBackendTest, ServesStaticResourcesWithoutASignature)
{
    StartBackend();
    // The length is given because the data contains zero bytes; without it the string would end
    // after 8 of the 10 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
    m_backend->ServeStatic("/images/truck.png", png, "image/png");
    const httplib::Result result = m_client->Http().Get("/images/truck.png");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, png);
    EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
    // Only the exact path, and only for reading.
    EXPECT_EQ(Client::Read(m_client->Http().Get("/images/other.png")).status, 401);
    ExpectWireError(m_client->SendBody("POST", "/images/truck.png", "{}"), 404);
    // The refused read of the other image is counted along with the successful one, while the POST
    // is not a GET and stays out.
    EXPECT_EQ(m_backend->RequestCount("GET", "images"), 2u);
}

TEST_F(LoopbackBackendTest, ScriptedFaultsCutOrSpoilTheAnswer)
{
    StartBackend();
    const Identity player = CreatePlayer();
    const std::string mine = "users/" + player.playerId;

    // A delay alone does not change the answer: the request is served normally, but not before 300
    // ms have passed.
    m_backend->Script("GET", mine, ScriptedAnswer{.delay = 300ms});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SignedGet(player, mine).status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);

    m_backend->Script("GET", mine, ScriptedAnswer{.fault = ScriptedFault::Drop});
    // The client reports status 0 when no complete HTTP answer arrived, which is how a drop, a cut
    // body and a stall show up here.
    const Reply dropped = SignedGet(player, mine);
    EXPECT_EQ(dropped.status, 0) << dropped.body;

    m_backend->Script("GET", mine, ScriptedAnswer{.fault = ScriptedFault::Malformed});
    const Reply malformed = SignedGet(player, mine);
    // This fault leaves HTTP intact and spoils the JSON, so the status is 200 and the decoder is
    // what notices.
    EXPECT_EQ(malformed.status, 200);
    bool decoded = true;
    QVServer::JSON::JsonDecode(malformed.body, decoded);
    EXPECT_FALSE(decoded) << malformed.body;

    m_backend->Script("GET", mine, ScriptedAnswer{.fault = ScriptedFault::Truncate});
    const Reply truncated = SignedGet(player, mine);
    EXPECT_EQ(truncated.status, 0) << "a body short of its length must not pass as an answer";

    m_backend->Script("GET", mine, ScriptedAnswer{.fault = ScriptedFault::Stall, .stallFor = 400ms});
    // The second argument is in microseconds, so the client gives up after 200 ms, well before the
    // 400 ms stall ends. The longer time-out is put back afterwards, or later reads would run
    // under the short one.
    m_client->Http().set_read_timeout(0, 200 * 1000);
    EXPECT_EQ(SignedGet(player, mine).status, 0);
    m_client->Http().set_read_timeout(10, 0);

    const std::vector<std::string> log = Log();
    // A dropped answer is logged without a status, while a truncated one keeps its 200 and gets a
    // note.
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /" + mine + " dropped"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /" + mine + " 200 truncated"), log.end());
    // Six is the creation plus the five scripted reads, delay, drop, malformed, truncate and
    // stall. The read that follows finds no script left and is served normally.
    ASSERT_TRUE(m_backend->WaitForRequests(6, 2s));
    EXPECT_EQ(SignedGet(player, mine).status, 200);
}

TEST_F(LoopbackBackendTest, ServesClientsOnSeveralThreadsAtOnce)
{
    StartBackend({.databaseFile = m_dir / "backend.sqlite"});
    constexpr int CLIENTS = 8;
    constexpr int ROUNDS = 10;
    // Both vectors get their full size before the threads start, and each thread writes to its own
    // index, so no lock is needed. The counts are int because the elements of a vector<bool> share
    // bytes and could not be written side by side.
    std::vector<std::string> ids(CLIENTS);
    std::vector<int> served(CLIENTS, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < CLIENTS; ++i)
    {
        // The index is captured by value, as the loop changes it while threads are starting. Each
        // thread also has its own client and connection.
        threads.emplace_back([&, i] {
            Client client("127.0.0.1", m_backend->Port());
            const std::optional<Identity> player = client.CreatePlayer();
            if (!player)
            {
                // Leaving early keeps this thread's count at 0, which the check after the joins
                // then catches.
                return;
            }
            ids[i] = player->playerId;
            for (int round = 0; round < ROUNDS; ++round)
            {
                Client::Call update;
                update.method = "PUT";
                update.path = "users/" + player->playerId;
                update.identity = player;
                update.args.Set("country", "c" + std::to_string(round));
                served[i] += client.Send(update).status == 203 ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(std::count(served.begin(), served.end(), ROUNDS), CLIENTS);
    std::sort(ids.begin(), ids.end());
    // std::unique compares neighbours, so the ids are sorted first; reaching the end means that no
    // two threads got the same player.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(m_backend->Store()->PlayerIds().size(), static_cast<std::size_t>(CLIENTS));
    // Each client sends one creation and ten updates, so 8 * (10 + 1) = 88 requests.
    EXPECT_EQ(m_backend->RequestCount(), static_cast<std::size_t>(CLIENTS * (ROUNDS + 1)));
}

TEST_F(LoopbackBackendTest, StopReleasesAStalledAnswerAtOnce)
{
    StartBackend();
    const Identity player = CreatePlayer();
    const std::string mine = "users/" + player.playerId;
    m_backend->Script("GET", mine, ScriptedAnswer{.fault = ScriptedFault::Stall});
    Reply reply;
    // The reply is declared before the thread that fills it and is read after the join, so the two
    // threads do not touch it at the same time.
    std::thread caller([&] { reply = SignedGet(player, mine); });
    // Waiting for the request to arrive makes Stop meet an answer that is already under way. The
    // method and path are given because the creation has been counted too and would otherwise
    // satisfy the wait.
    ASSERT_TRUE(m_backend->WaitForRequests(1, 5s, "GET", mine));
    const auto start = std::chrono::steady_clock::now();
    m_backend->Stop();
    caller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(m_backend->IsRunning());
}

TEST_F(LoopbackBackendTest, PlayersAndTheirKeysOutliveARestartOnTheSameDatabase)
{
    const std::filesystem::path database = m_dir / "backend.sqlite";
    Identity player;
    {
        StartBackend({.databaseFile = database});
        player = CreatePlayer();
        // The first back-end is stopped before its file is read and before another one opens the
        // same database.
        m_backend->Stop();
    }
    // The per-player key is not kept in the clear.
    std::ifstream file(database, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str().find(player.creationKey), std::string::npos);
    // Finding the id shows that the player really is in the file, so the absence of the key above
    // it means something.
    EXPECT_NE(bytes.str().find(player.playerId), std::string::npos);

    StartBackend({.databaseFile = database});
    EXPECT_EQ(SignedGet(player, "users/" + player.playerId).status, 200);
    m_backend->Stop();

    // Without its key file the sealed keys do not open: the player is unknown, not a crash.
    std::filesystem::remove(database.string() + ".key");
    StartBackend({.databaseFile = database});
    ExpectWireError(SignedGet(player, "users/" + player.playerId), 401);
}

TEST_F(LoopbackBackendTest, ServesEveryFixtureCollectionAndTakesEditedFixtures)
{
    const std::filesystem::path fixtures = m_dir / "fixtures";
    std::filesystem::create_directories(fixtures);
    const auto writeLevels = [&](const std::string& secondName) {
        // The stream is a temporary, so the file is written and closed when the statement ends and
        // is complete before a back-end reads it. Opening it again replaces the earlier content.
        std::ofstream(fixtures / "levels.json")
            << "{\"collection\": \"gorsedale/levels\", \"objects\": ["
               "{\"object_id\": \"l2\", \"object_type\": \"level\", \"name\": \"Ridge\"},"
               "{\"object_id\": \"l1\", \"object_type\": \"level\", \"name\": \"" +
                   secondName + "\"}]}";
    };
    writeLevels("Quarry");
    const std::filesystem::path database = m_dir / "backend.sqlite";
    StartBackend({.databaseFile = database, .fixturesDirectory = fixtures});
    const Identity player = CreatePlayer();

    const Reply levels = SignedGet(player, "gorsedale/levels");
    ASSERT_EQ(levels.status, 200) << levels.body;
    // The order of the file is kept: l2 stands first there and comes first here, although l1 would
    // sort before it.
    EXPECT_EQ(levels.Resources()["order"][0].AsString(), "l2");
    EXPECT_EQ(levels.Resources()["order"][1].AsString(), "l1");
    // The fixture gives no updated_on, so the value comes from the server's clock.
    EXPECT_EQ(levels.Resources()["hits"]["l1"]["updated_on"].AsInt64(), SERVER_TIME);
    const Reply one = SignedGet(player, "gorsedale/levels/l1");
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.Resources()["order"].Size(), 1u);
    ExpectWireError(SignedGet(player, "gorsedale/levels/l9"), 404);
    // No settings fixture in this directory.
    ExpectWireError(SignedGet(player, "games-settings"), 404);
    m_backend->Stop();

    // The new name is written between stop and start, and the restart on the same database must
    // serve it in place of the old one.
    writeLevels("Gravel Pit");
    StartBackend({.databaseFile = database, .fixturesDirectory = fixtures});
    EXPECT_EQ(SignedGet(player, "gorsedale/levels/l1").Resources()["hits"]["l1"]["name"].AsString(), "Gravel Pit");
}

TEST_F(LoopbackBackendTest, ABrokenFixtureStopsTheStartWithItsName)
{
    const std::filesystem::path fixtures = m_dir / "fixtures";
    std::filesystem::create_directories(fixtures);
    // The object lacks its object_id, so the whole start has to fail and the message has to name
    // the file.
    std::ofstream(fixtures / "broken.json") << "{\"collection\": \"bank\", \"objects\": [{\"no_id\": 1}]}";
    // Built directly, because StartBackend would treat the expected failure as a failed test.
    LoopbackBackend backend({.fixturesDirectory = fixtures});
    std::string error;
    EXPECT_FALSE(backend.Start(error));
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_FALSE(backend.IsRunning());
}

TEST_F(LoopbackBackendTest, ServesHttpsWithATrustedCertificateOnly)
{
    const TestSupport::TestCertificates certificates = TestSupport::TestCertificates::Make(m_dir / "tls");
    StartBackend({.certificateFile = certificates.serverCertificate, .keyFile = certificates.serverKey});
    EXPECT_EQ(m_backend->BaseAddress(), "https://127.0.0.1:" + std::to_string(m_backend->Port()) + "/");

    // The fixture's own client speaks plain HTTP, so this test makes two others. They differ in
    // the certificate authority alone: the first is given the one from the test certificates, the
    // second none, so its creation gets no answer.
    Client trusting("127.0.0.1", m_backend->Port(), certificates.caCertificate.string(), true);
    const std::optional<Identity> player = trusting.CreatePlayer();
    ASSERT_TRUE(player);
    Client::Call call;
    call.path = "users/" + player->playerId;
    call.identity = player;
    EXPECT_EQ(trusting.Send(call).status, 200);

    Client untrusting("127.0.0.1", m_backend->Port(), {}, true);
    EXPECT_FALSE(untrusting.CreatePlayer());
}

TEST(LoopbackBackendStartTest, AClashingPortOrAMissingKeyFailsTheStart)
{
    LoopbackBackend first;
    std::string error;
    ASSERT_TRUE(first.Start(error)) << error;
    // The first back-end is still running and holds its port, so the second cannot bind it and
    // must name the port in its error.
    LoopbackBackend clash({.port = first.Port()});
    EXPECT_FALSE(clash.Start(error));
    EXPECT_NE(error.find(std::to_string(first.Port())), std::string::npos) << error;

    // A certificate without a key file must fail the start instead of falling back to plain HTTP.
    LoopbackBackend halfTls({.certificateFile = "cert.pem"});
    EXPECT_FALSE(halfTls.Start(error));
}

}
