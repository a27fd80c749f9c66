/*
 * Runs the web resource cache end to end: downloads come from a loopback HTTP server, and the
 * cached files and index land on the app's real storage. A typical test starts a request, steps
 * the app until the delegate has reported, then compares the manager's in-memory map, the files on
 * disk and the server's request counts. Time comes from a variable that the tests advance by hand,
 * so stamps and expiry are exact. A restart is played by building a second manager, which reads
 * the index the first one wrote. The two format tests at the end call static path functions and
 * need no server.
 */
#include "core/WebResources/WebResourcesManager.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Access/CoreAccess.h"
#include "core/CoreTestApp.h"
#include "core/Utils/Encryption.h"
#include "platform/net/LoopbackServer.h"
#include "platform/storage/FileSystem.h"

namespace
{

using QVCore::WebResources::WebResourcesManager;

// What the delegate heard, in order.
struct Reports
{
    std::vector<std::pair<std::string, bool>> calls;

    WebResourcesManager::Delegate Delegate()
    {
        // The lambda keeps a pointer to this object, so a Reports must stay in place, neither
        // moved nor destroyed, until the requests it was handed to have answered.
        return [this](const std::string& id, bool succeeded) { calls.emplace_back(id, succeeded); };
    }
};

// Serves "/res/<name>" with its name as body, "/res/missing.bin" with 404, and "/res/held.bin" only
// once the test lets it go.
class WebResourcesTest : public ::testing::Test
{
protected:
    // m_nowMs is declared before m_app, so it already holds its start value when the app's clock
    // is bound to it.
    WebResourcesTest() : m_app(ClockedConfig(m_nowMs))
    {
        // httplib tries handlers in the order they were registered. The two special names
        // therefore have to come before the catch-all below, which would otherwise answer them
        // with a body.
        m_server.Http().Get(R"(/res/missing\.bin)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                Count(request.path);
                                response.status = 404;
                            });
        m_server.Http().Get(R"(/res/held\.bin)", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            // The 404 follows the hold, so held.bin stays in flight for a while and then never
            // enters the cache. A later request for it has to go to the server again.
            m_server.Hold(std::chrono::milliseconds(300));
            response.status = 404;
        });
        m_server.Http().Get(R"(/res/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            // The captured part is the path after "/res/" without the query, so "banner.png?v=2"
            // gets "body of banner.png" and is counted under "/res/banner.png".
            response.set_content("body of " + request.matches[1].str(), "application/octet-stream");
        });
        m_server.Start();
        m_manager = MakeManager();
    }

    static Platform::ApplicationConfig ClockedConfig(const std::int64_t& nowMs)
    {
        Platform::ApplicationConfig config;
        // Captures the caller's variable through the reference rather than a copy, so adding to
        // m_nowMs moves the app's clock at once. The variable has to outlive the app that uses
        // this config.
        config.epochMillisecondsClock = [&nowMs] { return nowMs; };
        return config;
    }

    // Managers made here share the server address and the cache folder. Calling it a second time
    // within a test gives a manager that knows only what Initialise reads back from disk.
    std::shared_ptr<WebResourcesManager> MakeManager()
    {
        auto manager = std::make_shared<WebResourcesManager>(WebResourcesManager::Settings{m_server.Url("/res/")});
        manager->Initialise();
        return manager;
    }

    int Hits(const std::string& path)
    {
        // Count runs in request handlers on httplib's threads while the test reads from its own,
        // hence the lock. A path never requested is inserted with 0, which is why the method is
        // not const.
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }

    // True only when the first report carries the given id and success. A request that never
    // answers records a test failure of its own, so a caller expecting false cannot mistake
    // silence for a reported failure.
    bool Cache(const std::string& url, const std::string& id = "Resource")
    {
        Reports reports;
        m_manager->CacheResource(url, id, reports.Delegate());
        EXPECT_TRUE(NetTest::StepUntil(m_app, [&] { return !reports.calls.empty(); })) << url;
        return !reports.calls.empty() && reports.calls.front() == std::make_pair(id, true);
    }

    // Milliseconds, while the index stores whole seconds: 1700000000000 here becomes a stamp of
    // 1700000000.
    std::int64_t m_nowMs = 1700000000000;
    NetTest::LoopbackServer m_server;
    CoreTest::TestApp m_app;
    std::shared_ptr<WebResourcesManager> m_manager;

private:
    void Count(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
    }

    std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

TEST_F(WebResourcesTest, ADownloadIsStoredUnderItsHashAndTheIndexReadsBack)
{
    ASSERT_TRUE(Cache("banner.png?v=2"));
    // The hash covers the whole URL with its query, so "?v=2" and "?v=3" would be stored as
    // different files. The extension is taken from the part before the "?".
    const std::filesystem::path file = WebResourcesManager::CachedResourcesPath() /
                                       (QVCore::Utils::Encryption::CalculateMD5Hash("banner.png?v=2") + ".png");
    EXPECT_EQ(m_manager->GetCachedResource("banner.png?v=2"), file);
    EXPECT_EQ(Platform::FileSystem::ReadAllText(file), "body of banner.png");
    ASSERT_EQ(m_manager->CachedResources().size(), 1u);
    const WebResourcesManager::CacheData& data = m_manager->CachedResources().at("banner.png?v=2");
    EXPECT_EQ(data.timeStamp, m_nowMs / 1000);
    EXPECT_EQ(data.format, "png");

    // A second request is answered from the cache, refreshing the stamp.
    m_nowMs += 5000;
    Reports reports;
    m_manager->CacheResource("banner.png?v=2", "Again", reports.Delegate());
    // No step runs between the call and this check: a cached resource is reported before
    // CacheResource returns. The hit count staying at 1 shows that the server was not asked again.
    ASSERT_EQ(reports.calls.size(), 1u);
    EXPECT_EQ(reports.calls[0], std::make_pair(std::string("Again"), true));
    EXPECT_EQ(Hits("/res/banner.png"), 1);

    // Equality with the fresh manager's map proves that the refreshed stamp, 1700000005, was
    // written to the index and not only changed in memory.
    std::shared_ptr<WebResourcesManager> restarted = MakeManager();
    EXPECT_EQ(restarted->CachedResources(), m_manager->CachedResources());
    EXPECT_EQ(restarted->CachedResources().at("banner.png?v=2").timeStamp, m_nowMs / 1000);
}

TEST_F(WebResourcesTest, ASecondRequestDuringADownloadFailsAtOnceAndALaterOneStartsAnew)
{
    Reports first;
    Reports second;
    m_manager->CacheResource("held.bin", "First", first.Delegate());
    m_manager->CacheResource("held.bin", "Second", second.Delegate());
    // The second request is refused inside the call, under its own id, and leaves the first one
    // running. Nothing may step the app before these checks, or the first download could end.
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(second.calls[0], std::make_pair(std::string("Second"), false));
    EXPECT_TRUE(first.calls.empty());
    ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return !first.calls.empty(); }));
    EXPECT_EQ(first.calls[0], std::make_pair(std::string("First"), false));
    EXPECT_FALSE(m_manager->IsDownloading(m_server.Url("/res/held.bin")));

    Reports third;
    m_manager->CacheResource("held.bin", "Third", third.Delegate());
    ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return !third.calls.empty(); }));
    // Two hits stand for the first and third requests. The refused second one never reached the
    // server, and the failed download did not block the URL for good.
    EXPECT_EQ(Hits("/res/held.bin"), 2);
}

TEST_F(WebResourcesTest, FailuresReportFalseAndCacheNothing)
{
    Reports reports;
    m_manager->CacheResource("", "Empty", reports.Delegate());
    ASSERT_EQ(reports.calls.size(), 1u);
    EXPECT_EQ(reports.calls[0], std::make_pair(std::string("Empty"), false));

    EXPECT_FALSE(Cache("missing.bin"));
    EXPECT_TRUE(m_manager->CachedResources().empty());
    // Accepts a folder that was never created as well as an empty one. The existence test has to
    // come first, because is_empty throws on a missing path.
    EXPECT_FALSE(Platform::FileSystem::DirectoryExists(WebResourcesManager::CachedResourcesPath()) &&
                 !std::filesystem::is_empty(WebResourcesManager::CachedResourcesPath()));

    // Only web addresses are fetched, whatever the host setting makes of the URL.
    auto local = std::make_shared<WebResourcesManager>(WebResourcesManager::Settings{"file:///etc/"});
    Reports localReports;
    // Joined to the host setting, the name gives a file URL. It is refused within the call, so no
    // step is needed before the report is checked.
    local->CacheResource("hostname", "Local", localReports.Delegate());
    ASSERT_EQ(localReports.calls.size(), 1u);
    EXPECT_FALSE(localReports.calls[0].second);
}

TEST_F(WebResourcesTest, AVanishedFileIsForgottenAndDeleteFromDiskKeepsTheEntryUntilThen)
{
    ASSERT_TRUE(Cache("a.json"));
    ASSERT_TRUE(Cache("b.json"));
    m_manager->DeleteFromDisk("a.json");
    // Read before any lookup, since deleting the file alone must leave the entry in the map. The
    // lookups that follow find no file behind a.json, and a restarted manager lists b.json alone.
    EXPECT_EQ(m_manager->CachedResources().size(), 2u);
    EXPECT_FALSE(m_manager->IsResourceCached("a.json", false));
    EXPECT_EQ(m_manager->GetCachedResource("a.json"), std::nullopt);
    EXPECT_TRUE(m_manager->IsResourceCached("b.json", false));
    std::shared_ptr<WebResourcesManager> restarted = MakeManager();
    EXPECT_EQ(restarted->CachedResources().size(), 1u);
    EXPECT_TRUE(restarted->CachedResources().contains("b.json"));
}

TEST_F(WebResourcesTest, ExpiredEntriesLeaveTheIndexButNotTheDisk)
{
    ASSERT_TRUE(Cache("old.txt"));
    m_nowMs += 2 * 24 * 3600 * 1000LL;
    ASSERT_TRUE(Cache("new.txt"));
    m_nowMs += 2 * 24 * 3600 * 1000LL;  // old.txt is 4 days old, new.txt 2
    // The default limit has to lie between the two ages: four days is too old, two days is still
    // kept.
    m_manager->RemoveExpiredResources();
    EXPECT_FALSE(m_manager->CachedResources().contains("old.txt"));
    EXPECT_TRUE(m_manager->CachedResources().contains("new.txt"));
    EXPECT_TRUE(Platform::FileSystem::Exists(WebResourcesManager::ResourcePath("old.txt", "txt")));
    EXPECT_FALSE(MakeManager()->CachedResources().contains("old.txt"));

    // At two days old, new.txt outlived the default limit but not this one. The new limit takes
    // effect at the next removal.
    m_manager->SetExpireDate(60);
    m_manager->RemoveExpiredResources();
    EXPECT_TRUE(m_manager->CachedResources().empty());
}

TEST_F(WebResourcesTest, AnUnreadableIndexReadsAsEmpty)
{
    ASSERT_TRUE(Cache("kept.png"));
    const std::filesystem::path index = WebResourcesManager::CachedDataListPath();
    // The closing brace of the outer object is left off on purpose: the text is extended below
    // with further entries, and the last of them closes it.
    const std::string kept = "{\"kept.png\":{\"url\":\"kept.png\",\"timeStamp\":1700000000,\"format\":\"png\"}";
    // The texts break in different ways: bytes that are not JSON, valid JSON of the wrong shape
    // such as an array or null, and an object cut off in the middle.
    const std::vector<std::string> damaged = {
        "", "\x1f\x8b garbage", "[1,2,3]", "{\"kept.png\":", "null",
    };
    for (const std::string& text : damaged)
    {
        ASSERT_TRUE(Platform::FileSystem::WriteAllText(index, text));
        EXPECT_TRUE(MakeManager()->CachedResources().empty()) << text;
    }
    // Entries that would lead a path elsewhere, or lack a field, are dropped; good ones stay.
    ASSERT_TRUE(
        Platform::FileSystem::WriteAllText(index,
                                           kept +
                                               ",\"evil\":{\"url\":\"evil\",\"timeStamp\":1,\"format\":\"/../../x\"},"
                                               "\"bare\":{\"url\":\"bare\"}}"));
    // "evil" has a format that would put separators into a file name, and "bare" has neither stamp
    // nor format. "kept.png" passes because its stamp equals the test clock and its file was
    // downloaded above.
    std::shared_ptr<WebResourcesManager> reread = MakeManager();
    ASSERT_EQ(reread->CachedResources().size(), 1u);
    EXPECT_TRUE(reread->IsResourceCached("kept.png", false));
}

TEST(WebResourcesFormat, TheExtensionIsAShortAlphanumericPartOfTheLastSegment)
{
    // Query and fragment are cut off before the last segment is searched, and a host name does not
    // count as a segment. The letters after the last dot keep their case, stop at the first other
    // character ("p-n-g" gives "p") and are cut to eight ("extraord"). A backslash separates
    // segments like a slash. When no letters are left, the answer is "dat".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://cdn.example.com/art/banner.png", "png"},
        {"art/photo.JPEG?size=2#top", "JPEG"},
        {"https://cdn.example.com/art/file", "dat"},
        {"https://cdn.example.com", "dat"},
        {"archive.tar.gz", "gz"},
        {"x.extraordinarily", "extraord"},
        {"a.png%2F..%2F..%2Fetc", "dat"},
        {"dir.d/../../../etc/passwd", "dat"},
        {"..\\..\\evil.exe\\", "dat"},
        {"weird.p-n-g", "p"},
        {"trailing.", "dat"},
    };
    for (const auto& [url, format] : cases)
    {
        EXPECT_EQ(WebResourcesManager::FormatOf(url), format) << url;
    }
}

TEST(WebResourcesFormat, EveryResourcePathStaysInTheResourceFolder)
{
    CoreTest::TestApp app;
    for (const std::string url : {"../../x.png", "a/b/c.d/e", "..\\..", "%2e%2e/.x", ""})
    {
        const std::filesystem::path path = WebResourcesManager::ResourcePath(url, WebResourcesManager::FormatOf(url));
        EXPECT_EQ(path.parent_path(), WebResourcesManager::CachedResourcesPath()) << url;
        // An MD5 hash is 32 hexadecimal characters. The URL enters the name only through that hash
        // and the filtered format, so dots and slashes in it cannot change the folder.
        EXPECT_EQ(path.filename().string().substr(0, 32), QVCore::Utils::Encryption::CalculateMD5Hash(url)) << url;
    }
}

TEST_F(WebResourcesTest, TheCoreDoorForwardsToTheManagerAndAnswersDefaultsWithoutIt)
{
    QVCore::CoreServices services;
    services.webResourcesManager = m_manager;
    QVCore::CoreAccess core(services);
    Reports reports;
    core.CacheResource("door.png", "Door", reports.Delegate());
    ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return !reports.calls.empty(); }));
    EXPECT_EQ(reports.calls[0], std::make_pair(std::string("Door"), true));
    EXPECT_TRUE(core.IsResourceCached("door.png"));
    EXPECT_EQ(core.GetCachedResource("door.png"), m_manager->GetCachedResource("door.png")->string());

    QVCore::CoreAccess empty(QVCore::CoreServices{});
    Reports none;
    // Without a manager the request is dropped and its delegate never called, not even with false.
    // The short wait below, whose condition never holds, gives a late report time to show up.
    empty.CacheResource("door.png", "Door", none.Delegate());
    EXPECT_FALSE(empty.IsResourceCached("door.png"));
    EXPECT_EQ(empty.GetCachedResource("door.png"), std::nullopt);
    NetTest::StepUntil(
        m_app, [] { return false; }, 0.1);
    EXPECT_TRUE(none.calls.empty());
}

}
