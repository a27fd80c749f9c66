/*
 * Covers the life of the cache file: writing and rotating it, choosing which stored form to load,
 * merging on an app update, restoring requests and responses, and refusing damaged data. A test
 * usually puts files into the data and assets folders, by hand or through an earlier run, then
 * starts a new Run and looks at what its cache holds. The folders belong to the fixture and
 * outlast the runs, and so stand for what a device keeps between starts. Record amounts are chosen
 * to differ by source, so one number tells which file won.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/FakeCacheOwner.h"
#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/QueueItem.h"
#include "backend/ServerObjects/TestRecords.h"
#include "core/Utils/GZip.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

using namespace QVServer::Server;
using namespace TestRecords;

namespace {

// Leaves the write-to-disk flag unset. A record that goes through WriteOutSerializeCache needs
// SetWriteToDisk first; one encoded directly with GraphOf and Framed is stored without it.
std::shared_ptr<Item> MakeItem(const std::string& id, const std::string& type, std::int32_t amount)
{
    auto item = std::make_shared<Item>();
    item->objectID = id;
    item->objectType = type;
    item->amount = amount;
    return item;
}

// Creates missing parent folders, so it also works right after a test has removed the data folder.
// The stream is a temporary, closed at the end of its statement, so the bytes are out before the
// function returns.
void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, not as an error, so a comparison of contents should go
// with a check that the file exists.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the bytes in the form shared by the numbered files, the .bz file and the baked asset. The
// plain .dat file holds the output of EncodeGraph without this frame.
std::string Framed(const CacheGraph& graph)
{
    return ServerCache::FrameCompressed(ServerCache::EncodeGraph(graph));
}

// Each item needs its objectID set, because the optional is dereferenced unchecked.
CacheGraph GraphOf(std::vector<std::shared_ptr<Item>> items)
{
    CacheGraph graph;
    for (auto& item : items) {
        graph.cacheObjects.emplace_back(*item->objectID, item);
    }
    return graph;
}

// One run of the app over the same data and assets folders: restarting is making a new run.
class CacheFileTest : public ::testing::Test {
protected:
    struct Run {
        explicit Run(const TestSupport::TempDirectory& root)
            : app([&] {
                  Platform::ApplicationConfig config;
                  config.dataDir = root / "data";
                  config.assetsDir = root / "assets";
                  return config;
              }())
        {}
        // The order of these members matters: the cache holds a pointer to the owner and is
        // declared last, so it is destroyed first, while the owner and the app still exist.
        TestSupport::TestApp app;
        FakeCacheOwner owner;
        ServerCache cache{&owner};
    };

    // The record classes have to be known before anything is decoded; a record of an unknown type
    // is left out on loading, as the JSON test shows.
    void SetUp() override { Register(); }

    std::unique_ptr<Run> Start() { return std::make_unique<Run>(m_root); }
    std::filesystem::path Data(const std::string& name) const { return m_root / "data" / name; }
    std::filesystem::path Asset(const std::string& name) const { return m_root / "assets" / name; }
    void WriteBaked(const CacheGraph& graph) { WriteFile(Asset("Configs/tarnic_cache_serialized"), Framed(graph)); }

    // Returns -1 for an id that isn't cached, so a missing record shows as a wrong amount and not
    // as a crash. The record has to be an Item, since the cast result is used unchecked.
    static std::int32_t Amount(Run& run, const std::string& id)
    {
        const std::shared_ptr<CacheItem> item = run.cache.GetObject(id);
        return item ? std::dynamic_pointer_cast<Item>(item->objectData)->amount : -1;
    }

    // A run that caches one disk record and writes the file.
    void WriteRun(std::int32_t amount)
    {
        auto run = Start();
        auto item = MakeItem("a", "test_item", amount);
        // Without this flag the record would be left out of the file.
        item->SetWriteToDisk();
        run->cache.SetObject("a", item);
        // With false the write is done when the call returns, so the next run can read the file at
        // once.
        ASSERT_TRUE(run->cache.WriteOutSerializeCache(false));
    }

    // Outlives the runs made inside a test body, which is what lets a second run see the files of
    // the first.
    TestSupport::TempDirectory m_root;
};

}

TEST_F(CacheFileTest, EveryWriteRotatesTheNumberedFiles)
{
    WriteRun(1);
    EXPECT_TRUE(std::filesystem::exists(Data("tarnic_cache.dat.gz1")));
    EXPECT_FALSE(std::filesystem::exists(Data("tarnic_cache.dat.gz2")));
    const std::string first = ReadFile(Data("tarnic_cache.dat.gz1"));
    WriteRun(2);
    // The second write moves the old file to gz2 byte for byte and puts the new one at gz1, so gz1
    // is the latest and gz2 one write behind.
    EXPECT_EQ(ReadFile(Data("tarnic_cache.dat.gz2")), first);

    auto run = Start();
    run->cache.LoadCache();
    EXPECT_EQ(Amount(*run, "a"), 2);
    EXPECT_EQ(run->cache.GetFileNumber(), 1);
    // The flag has to come back with the record, or a loaded record would drop out of the next
    // write.
    EXPECT_TRUE(run->cache.GetObject("a")->objectData->ShouldWriteToDisk());
}

TEST_F(CacheFileTest, OnlyDiskRecordsOfRegisteredClassesAreWritten)
{
    {
        auto run = Start();
        auto kept = MakeItem("kept", "test_item", 1);
        kept->SetWriteToDisk();
        run->cache.SetObject("kept", kept);
        run->cache.SetObject("memory-only", MakeItem("memory-only", "test_item", 2));
        ASSERT_TRUE(run->cache.WriteOutSerializeCache(false));
    }
    auto run = Start();
    run->cache.LoadCache();
    EXPECT_EQ(run->cache.GetObjectIds(), std::vector<std::string>{"kept"});
    // A record restored from disk is present but doesn't count as populated.
    EXPECT_FALSE(run->cache.GetObject("kept")->objectData->IsPopulated());
}

TEST_F(CacheFileTest, EachFallbackStepOfTheLoader)
{
    // The same id with a different amount in each source: 1 and 2 for the framed files, 5 for the
    // unframed one and 99 for the baked cache.
    const std::string good1 = Framed(GraphOf({MakeItem("a", "test_item", 1)}));
    const std::string good2 = Framed(GraphOf({MakeItem("a", "test_item", 2)}));
    // The frame itself is intact and only the graph inside is bad. This differs from a truncated
    // file, whose frame can't be opened, and the loader treats the two differently.
    const std::string undecodable = ServerCache::FrameCompressed("not a graph at all");
    WriteBaked(GraphOf({MakeItem("a", "test_item", 99)}));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::int32_t amount;
        std::int32_t fileNumber;
        // The files still there after the load, listed in the order in which the loop below looks
        // for them, because the two lists are compared element by element.
        std::vector<std::string> remaining;
    };
    // A file whose frame opens but whose graph doesn't decode is deleted; one whose frame can't be
    // opened stays. So "gz1 truncated" leaves both files and "gz1 undecodable" only gz2, though
    // both load amount 2. The file number is 3 when a numbered file was there but none could be
    // used, and 1 when there was none to try, as in "only bz" and "no file".
    const Case cases[] = {
        {"gz1",
         {{"tarnic_cache.dat.gz1", good1}, {"tarnic_cache.dat.gz2", good2}},
         1,
         1,
         {"tarnic_cache.dat.gz1", "tarnic_cache.dat.gz2"}},
        {"gz1 truncated",
         {{"tarnic_cache.dat.gz1", good1.substr(0, good1.size() / 2)}, {"tarnic_cache.dat.gz2", good2}},
         2,
         2,
         {"tarnic_cache.dat.gz1", "tarnic_cache.dat.gz2"}},
        {"gz1 undecodable, gz2 good",
         {{"tarnic_cache.dat.gz1", undecodable}, {"tarnic_cache.dat.gz2", good2}},
         2,
         2,
         {"tarnic_cache.dat.gz2"}},
        {"only gz2", {{"tarnic_cache.dat.gz2", good2}}, 2, 2, {"tarnic_cache.dat.gz2"}},
        {"only bz", {{"tarnic_cache.dat.bz", good1}}, 1, 1, {"tarnic_cache.dat.bz"}},
        {"bz after bad numbered files",
         {{"tarnic_cache.dat.gz1", "x"}, {"tarnic_cache.dat.bz", good2}},
         2,
         3,
         {"tarnic_cache.dat.gz1", "tarnic_cache.dat.bz"}},
        {"unframed dat",
         {{"tarnic_cache.dat", ServerCache::EncodeGraph(GraphOf({MakeItem("a", "test_item", 5)}))}},
         5,
         1,
         {"tarnic_cache.dat"}},
        {"everything undecodable", {{"tarnic_cache.dat.gz1", undecodable}, {"tarnic_cache.dat", "junk"}}, 99, 3, {}},
        {"no file", {}, 99, 1, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the previous case left. Its run has already ended with the loop body, so
        // nothing still uses the folder.
        std::filesystem::remove_all(m_root / "data");
        for (const auto& [name, bytes] : test.files) {
            WriteFile(Data(name), bytes);
        }
        auto run = Start();
        run->cache.LoadCache();
        EXPECT_EQ(Amount(*run, "a"), test.amount);
        EXPECT_EQ(run->cache.GetFileNumber(), test.fileNumber);
        std::vector<std::string> remaining;
        for (const char* name :
             {"tarnic_cache.dat.gz1", "tarnic_cache.dat.gz2", "tarnic_cache.dat.bz", "tarnic_cache.dat"}) {
            if (std::filesystem::exists(Data(name))) {
                remaining.emplace_back(name);
            }
        }
        EXPECT_EQ(remaining, test.remaining);
    }
}

TEST_F(CacheFileTest, WithoutBinaryFormsTheJsonFormIsRead)
{
    // Only "r" can become a record: "bad" is not an object and "u" names an unknown type. Both are
    // skipped without losing the rest of the file. The request "k" refers to "r", and that is what
    // makes the record important further down.
    WriteFile(Asset("Configs/tarnic_cache.json"),
              R"({"cached_objects": {"r": {"object_type": "test_item", "amount": 3}, "bad": 4,
                                     "u": {"object_type": "unknown"}},
                  "cached_requests": {"k": {"creation_time": 7, "order": ["r"], "hit_ids": ["r"]}}})");
    {
        auto run = Start();
        run->cache.LoadCache();
        EXPECT_EQ(Amount(*run, "r"), 3);
        EXPECT_EQ(run->cache.GetObjectIds(), std::vector<std::string>{"r"});
        const auto handler = run->cache.GetRequest("k");
        ASSERT_TRUE(handler);
        EXPECT_TRUE(handler->ShouldWriteToDisk());
        EXPECT_EQ(handler->GetHit<Item>("r")->amount, 3);
        EXPECT_TRUE(run->cache.GetObject("r")->isImportant);
    }
    // A file of the JSON form in the data folder comes first.
    WriteFile(Data("tarnic_cache.txt"), R"({"cached_objects": {"r": {"object_type": "test_item", "amount": 8}}})");
    {
        auto run = Start();
        run->cache.LoadCache();
        EXPECT_EQ(Amount(*run, "r"), 8);
    }
    // An invalid baked asset counts as absent.
    WriteFile(Asset("Configs/tarnic_cache_serialized"), "broken");
    {
        auto run = Start();
        run->cache.LoadCache();
        EXPECT_EQ(Amount(*run, "r"), 8);
    }
    // With the last sources gone, loading gives an empty cache and no failure.
    std::filesystem::remove(Data("tarnic_cache.txt"));
    std::filesystem::remove(Asset("Configs/tarnic_cache.json"));
    std::filesystem::remove(Asset("Configs/tarnic_cache_serialized"));
    auto run = Start();
    run->cache.LoadCache();
    EXPECT_EQ(run->cache.GetObjectCount(), 0u);
}

TEST_F(CacheFileTest, TheFileToLoadPreferenceOverridesTheNumberOnce)
{
    WriteFile(Data("tarnic_cache.dat.gz1"), Framed(GraphOf({MakeItem("a", "test_item", 1)})));
    WriteFile(Data("tarnic_cache.dat.gz2"), Framed(GraphOf({MakeItem("a", "test_item", 2)})));
    auto run = Start();
    auto& preferences = run->app->Service<Platform::PreferenceStore>();
    // Has to be set before LoadCache, which reads it. Both files are good, so without it gz1 and
    // amount 1 would win. The load sets it back to -1, and the next start follows the usual order
    // again.
    preferences.SetInt("FILE_TO_LOAD", 2);
    run->cache.LoadCache();
    EXPECT_EQ(Amount(*run, "a"), 2);
    EXPECT_EQ(preferences.GetInt("FILE_TO_LOAD"), -1);
}

TEST_F(CacheFileTest, UnfinishedSavedRequestsAreQueuedAgainAfterARestart)
{
    {
        auto run = Start();
        run->owner.streamAddress = "https://stream.example/put";
        // Builds one queued request, varying only what decides whether it is saved and how it
        // comes back: the queue status, the retry flag and the URL override.
        const auto add = [&](QueueStatus status, bool retry, std::optional<std::string> url,
                             const std::string& endpoint) {
            auto item = std::make_shared<QueueItem>();
            item->status = status;
            item->request = std::make_shared<Request>();
            item->request->method = "POST";
            item->request->endpoint = endpoint;
            item->request->retryRequestFromDisk = retry;
            item->request->urlOverride = std::move(url);
            item->request->requestData.args->Set("consent", Dynamic("granted"));
            // Deliberately unlike the args above, so the check after the restart proves that the
            // raw text is stored by itself and not rebuilt from the args.
            item->request->requestData.argsString = "{\"raw\": 1}";
            item->request->forceDoRequest = true;
            run->owner.queue.push_back(item);
        };
        // Three of these five come back. "finished" is dropped for its status although its retry
        // flag is set, and "not-saved" for its flag although it is still in progress.
        add(QueueStatus::NEW_REQUEST, true, std::nullopt, "consent");
        add(QueueStatus::FINISHED, true, std::nullopt, "finished");
        add(QueueStatus::IN_PROGRESS, false, std::nullopt, "not-saved");
        add(QueueStatus::REPEAT, true, "https://stream.example/put", "stream");
        add(QueueStatus::REFRESH, true, "https://elsewhere.example/", "redirected");
        ASSERT_TRUE(run->cache.WriteOutSerializeCache(false));
    }
    auto run = Start();
    // Each run has its own owner, so the stream address has to be given again before loading.
    run->owner.streamAddress = "https://stream.example/put";
    // The first run never set this value, so the 42 found in the restored request comes from the
    // new owner and not from the file.
    run->owner.offset = 42;
    run->cache.LoadCache();
    ASSERT_EQ(run->owner.restored.size(), 3u);
    // Restored requests keep their queue order: consent, stream, redirected.
    const auto& consent = *run->owner.restored[0];
    EXPECT_EQ(consent.endpoint, "consent");
    EXPECT_EQ(consent.method, "POST");
    EXPECT_TRUE(consent.retryRequestFromDisk);
    EXPECT_TRUE(consent.forceDoRequest);
    EXPECT_EQ(consent.utcOffset, 42);
    EXPECT_EQ(consent.requestData.argsString, "{\"raw\": 1}");
    EXPECT_EQ(consent.requestData.args->Find("consent")->AsString(), "granted");
    EXPECT_EQ(run->owner.restored[1]->urlOverride, "https://stream.example/put");
    EXPECT_EQ(run->owner.restored[2]->endpoint, "redirected");
    EXPECT_FALSE(run->owner.restored[2]->urlOverride) << "only the stream address survives a restore";
    EXPECT_EQ(run->owner.callbacksGiven, (std::vector<bool>{true, true, true}));
}

TEST_F(CacheFileTest, ResponsesMarkedForDiskSurviveWithTheirRecords)
{
    {
        auto run = Start();
        QueueItem item;
        item.request = std::make_shared<Request>();
        // The request alone is marked for disk. Nothing here sets the flag on record "a", yet it
        // has to be stored too, or the restored response would have no record to point to.
        item.request->cacheToDisk = true;
        item.cacheKey = "key";
        run->cache.CreateObjectHandler(
            *QVServer::JSON::JsonDecode(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a", "amount": 6}},
                                             "order": ["a", "none"], "creation_key": "ck"})")
                 .AsTable(),
            item);
        ASSERT_TRUE(run->cache.WriteOutSerializeCache(false));
    }
    auto run = Start();
    run->cache.LoadCache();
    const auto handler = run->cache.GetRequest("key");
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetCreationKey(), "ck");
    // The count follows the two entries of "order", although "none" has no record behind it.
    EXPECT_EQ(handler->GetNumHits(), 2);
    EXPECT_EQ(handler->GetHit<Item>("a")->amount, 6);
    EXPECT_TRUE(run->cache.GetObject("a")->isImportant);
}

TEST_F(CacheFileTest, AFirstInstallBuildsFromTheBakedCache)
{
    WriteBaked(GraphOf({MakeItem("s", "test_item", 1)}));
    auto run = Start();
    // The last argument lists the record types that an update keeps from the player's own files.
    // Here the player has none, so the baked record is taken.
    const auto result = run->cache.InitialiseCache("1.3", "", false, {"test_bank", "test_inventory"});
    EXPECT_TRUE(result.newVersion);
    EXPECT_TRUE(result.newInstallation);
    EXPECT_EQ(run->app->Service<Platform::PreferenceStore>().GetString("installed_on_version_key"), "1.3");
    EXPECT_EQ(Amount(*run, "s"), 1);
    EXPECT_TRUE(std::filesystem::exists(Data("tarnic_cache.dat.gz1")));
    // Building a first cache writes the file once; a second write would have moved the first to
    // gz2.
    EXPECT_FALSE(std::filesystem::exists(Data("tarnic_cache.dat.gz2")));

    auto same = Start();
    // Both version arguments are equal, so nothing is rebuilt and the record comes from what the
    // first run stored.
    EXPECT_FALSE(same->cache.InitialiseCache("1.3", "1.3", false, {}).newVersion);
    EXPECT_EQ(Amount(*same, "s"), 1);
}

TEST_F(CacheFileTest, AnUpdateKeepsThePlayersOwnRecordsOverTheBakedOnes)
{
    // Three sources overlap on purpose. "bank" is 0 baked, 10 in .bz and 11 in gz1, and ends as
    // 11. "inv" is missing from gz1, so its 20 comes from .bz. "other" is of a type that isn't
    // kept, so the baked 100 replaces the player's 1.
    WriteBaked(GraphOf({MakeItem("bank", "test_bank", 0), MakeItem("inv", "test_inventory", 0),
                        MakeItem("other", "test_item", 100), MakeItem("new", "test_item", 7)}));
    WriteFile(Data("tarnic_cache.dat.bz"),
              Framed(GraphOf({MakeItem("bank", "test_bank", 10), MakeItem("inv", "test_inventory", 20)})));
    WriteFile(Data("tarnic_cache.dat.gz1"),
              Framed(GraphOf({MakeItem("bank", "test_bank", 11), MakeItem("other", "test_item", 1)})));
    auto run = Start();
    // Stands for an earlier installation. An update must leave the value alone, so it still reads
    // 1.0 at the end, where a first install would have stored 1.3.
    run->app->Service<Platform::PreferenceStore>().SetString("installed_on_version_key", "1.0");
    const auto result = run->cache.InitialiseCache("1.3", "1.2", false, {"test_bank", "test_inventory"});
    EXPECT_TRUE(result.newVersion);
    EXPECT_FALSE(result.newInstallation);
    EXPECT_EQ(Amount(*run, "bank"), 11) << "the numbered file wins over the .bz copy";
    EXPECT_EQ(Amount(*run, "inv"), 20);
    EXPECT_EQ(Amount(*run, "other"), 100) << "other types come from the baked cache";
    EXPECT_EQ(Amount(*run, "new"), 7);
    EXPECT_EQ(run->app->Service<Platform::PreferenceStore>().GetString("installed_on_version_key"), "1.0");
    // Its records have been merged, so the .bz file is removed and the numbered file carries on.
    EXPECT_FALSE(std::filesystem::exists(Data("tarnic_cache.dat.bz")));
    EXPECT_TRUE(std::filesystem::exists(Data("tarnic_cache.dat.gz1")));
}

TEST_F(CacheFileTest, AFrozenUpdateAppliesOnlyTheNewerDiffs)
{
    // No baked cache is written in this test: the result can come only from this file and the
    // diffs.
    WriteFile(Data("tarnic_cache.dat.gz1"), Framed(GraphOf({MakeItem("a", "test_item", 1)})));
    WriteFile(Asset("Configs/Diffs/DiffVersions.txt"), "1.1\n1.2\n\n1.3\n");
    // This diff would set the amount to 12. The update starts from 1.2, so that step counts as
    // already done and the amount has to stay 1.
    WriteFile(Asset("Configs/Diffs/1.2.json"), R"({"cached_objects": {"a": {"amount": 12}}})");
    // A diff changes only the fields it names: "a" gets a new kind and keeps its amount. "b" is
    // new and is created from its type, while "c" is not an object and is passed over.
    WriteFile(Asset("Configs/Diffs/1.3.json"),
              R"({"cached_objects": {"a": {"kind": "diffed"}, "": {"amount": 0},
                                     "b": {"object_type": "test_item", "amount": 13}, "c": 5}})");
    auto run = Start();
    const auto result = run->cache.InitialiseCache("1.3", "1.2", true, {"test_bank"});
    EXPECT_TRUE(result.newVersion);
    EXPECT_EQ(Amount(*run, "a"), 1) << "the 1.2 diff is not applied; fields the diff lacks stay";
    EXPECT_EQ(std::dynamic_pointer_cast<Item>(run->cache.GetObject("a")->objectData)->kind, "diffed");
    EXPECT_EQ(Amount(*run, "b"), 13);
    EXPECT_FALSE(run->cache.GetObject("c"));
    // The patched cache was written out again, which moved the earlier gz1 to gz2.
    EXPECT_TRUE(std::filesystem::exists(Data("tarnic_cache.dat.gz2")));
}

TEST_F(CacheFileTest, VersionListsAndComparisons)
{
    // Only versions strictly newer than the given one are returned; 1.2 itself is left out.
    EXPECT_EQ(ServerCache::GetDiffsToApply("1.1\n1.2\n1.3", "1.2"), std::vector<std::string>{"1.3"});
    // Windows line ends and blank lines are accepted. The result keeps the order of the list and
    // isn't sorted, so the list itself decides the order in which diffs are applied.
    EXPECT_EQ(ServerCache::GetDiffsToApply("1.3\r\n\n1.2.1\n", "1.2"), (std::vector<std::string>{"1.3", "1.2.1"}));
    // One unreadable line empties the whole result, although 1.3 alone would qualify.
    EXPECT_TRUE(ServerCache::GetDiffsToApply("1.3\nnot-a-version\n", "1.2").empty());
    EXPECT_TRUE(ServerCache::GetDiffsToApply("1.3", "garbage").empty());
    struct Case {
        const char* a;
        const char* b;
        // The sign of the comparison, or no value when either version can't be read.
        std::optional<int> order;
    };
    // Parts compare as numbers, so 1.10 comes after 1.9. A missing part ranks below an explicit 0,
    // which puts 1.2.0 after 1.2. Two to four parts are accepted; a single part, five parts, a
    // negative part or an empty one gives no value.
    const Case cases[] = {
        {"1.2", "1.2", 0},
        {"1.2.0", "1.2", 1},
        {"1.10", "1.9", 1},
        {"1.1.0.2094", "1.1.0.2095", -1},
        {"2", "1.0", std::nullopt},
        {"1.2.3.4.5", "1.0", std::nullopt},
        {"1.-2", "1.0", std::nullopt},
        {"1..2", "1.0", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ServerCache::CompareVersions(test.a, test.b), test.order) << test.a << " vs " << test.b;
    }
}

TEST_F(CacheFileTest, TheDecoderRejectsEveryDamagedGraphWithoutCrashing)
{
    // The graph fills both sections, cached records and saved requests, so the cuts below fall
    // inside each kind of data.
    CacheGraph graph = GraphOf({MakeItem("a", "test_item", 1), MakeItem("b", "test_bank", 2)});
    auto request = std::make_shared<Request>();
    request->endpoint = "users";
    graph.localCache.emplace_back("saved_request_0", request);
    const std::string bytes = ServerCache::EncodeGraph(graph);
    const CacheGraph decoded = ServerCache::DecodeGraph(bytes);
    EXPECT_EQ(decoded.cacheObjects.size(), 2u);
    EXPECT_EQ(decoded.localCache.size(), 1u);
    // Tries each proper prefix, from no bytes up to one byte short. A cut has to end in
    // ObjectDecodeError and never in a partly filled graph.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(ServerCache::DecodeGraph(std::string_view(bytes).substr(0, length)), ObjectDecodeError) << length;
    }
    // A count far beyond the data.
    std::string hostile = bytes.substr(0, 4);
    hostile += "\xff\xff\xff\xff\x0f";
    EXPECT_THROW(ServerCache::DecodeGraph(hostile), ObjectDecodeError);
    // A frame announcing more bytes than its stream holds.
    std::string frame = ServerCache::FrameCompressed(bytes);
    frame[0] = static_cast<char>(frame[0] + 1);
    EXPECT_FALSE(ServerCache::UnframeCompressed(frame));
    // A length with no stream behind it. Unframing reports failure through an empty optional,
    // where decoding a graph throws.
    EXPECT_FALSE(ServerCache::UnframeCompressed("\xff\xff\xff\x7f"));
}

TEST_F(CacheFileTest, AFailedWriteIsReported)
{
    auto run = Start();
    std::vector<std::string> reports;
    run->cache.SetFailureReporter(
        [&](const std::string& line, const std::string& name) { reports.push_back(name + ": " + line); });
    std::filesystem::create_directories(Data("tarnic_cache.dat.gz1"));
    // The inner folder keeps the one above it from being empty: std::filesystem::remove can delete
    // an empty folder but fails on one with contents.
    std::filesystem::create_directories(Data("tarnic_cache.dat.gz1") / "blocker");
    EXPECT_FALSE(run->cache.WriteOutSerializeCache(false));
    // One failed write gives exactly one report, besides the false it returns.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("WriteOutSerializeCache: WriteOutSerializeCache failed, vendorID: "), std::string::npos);
    EXPECT_NE(reports[0].find(", playerID: player-1"), std::string::npos);
}

TEST_F(CacheFileTest, TheBakersEncodingIsTheOneTheLoaderReads)
{
    // What the build-time baker does: the JSON form into the cache, then the file's bytes.
    ServerCache baker;
    // The baker has no owner and no app: reading JSON text and encoding it need neither.
    baker.LoadCacheJSONText(R"({"cached_objects": {"b": {"object_type": "test_item", "amount": 4, "kind": "baked"}},
                                "cached_requests": {"k": {"creation_time": 9, "order": ["b"], "hit_ids": ["b"]}}})");
    // The bytes go to the baked file unchanged, so EncodeForFile has to add the frame itself.
    WriteFile(Asset("Configs/tarnic_cache_serialized"), baker.EncodeForFile());
    auto run = Start();
    run->cache.LoadCache();
    EXPECT_EQ(Amount(*run, "b"), 4);
    ASSERT_TRUE(run->cache.GetRequest("k"));
    EXPECT_EQ(run->cache.GetRequest("k")->GetCreationTime(), 9);
    EXPECT_EQ(run->cache.GetRequest("k")->GetHit<Item>("b")->kind, "baked");
}

TEST_F(CacheFileTest, AThreadedWriteEndsBeforeTheCacheGoes)
{
    {
        // The inner block ends while the second threaded write may still be running. Destroying
        // the cache has to wait for it, or the write would go on using an object that no longer
        // exists.
        auto run = Start();
        auto item = MakeItem("a", "test_item", 3);
        item->SetWriteToDisk();
        run->cache.SetObject("a", item);
        EXPECT_TRUE(run->cache.WriteOutSerializeCache(true));
        EXPECT_TRUE(run->cache.WriteOutSerializeCache(true)) << "a second write waits for the first";
    }
    // Shows that both writes finished: the first made gz1, and only the second could move it to
    // gz2.
    EXPECT_TRUE(std::filesystem::exists(Data("tarnic_cache.dat.gz2")));
    auto run = Start();
    run->cache.LoadCache();
    EXPECT_EQ(Amount(*run, "a"), 3);
}
