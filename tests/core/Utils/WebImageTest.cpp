#include "core/Utils/WebImage.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTestApp.h"
#include "core/Utils/WebImageTestSupport.h"
#include "platform/net/LoopbackServer.h"
#include "platform/storage/FileSystem.h"

namespace
{

using QVCore::Utils::WebImage;
using WebImageTest::ImageServer;
using WebImageTest::Outcome;

class WebImageRequests : public ::testing::Test
{
protected:
    std::shared_ptr<Outcome> Request(const std::string& url, const std::string& cancelKey = "Banner",
                                     float timeoutSeconds = -1.0f)
    {
        auto outcome = std::make_shared<Outcome>();
        WebImageTest::RequestCallbacks callbacks = WebImageTest::RecordInto(outcome);
        WebImage::Request(url, callbacks.success, callbacks.failed, callbacks.progress, cancelKey, timeoutSeconds);
        return outcome;
    }

    bool StepUntil(const std::function<bool()>& condition) { return NetTest::StepUntil(m_app, condition); }

    // Frames enough for a loopback answer to come back and be handled.
    void Settle()
    {
        NetTest::StepUntil(
            m_app, [] { return false; }, 0.3);
    }

    static std::filesystem::path DiskCopy(const std::string& url)
    {
        return WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url));
    }

    ImageServer m_server;
    CoreTest::TestApp m_app;
};

TEST_F(WebImageRequests, DownloadFillsBothCachesThenTheMemoryTableAnswersWithinTheCall)
{
    const std::string url = m_server.Url("/img/truck.png");
    std::shared_ptr<Outcome> first = Request(url);
    EXPECT_EQ(first->Callbacks(), 0);
    ASSERT_TRUE(StepUntil([&] { return first->successes == 1; }));
    EXPECT_FALSE(first->isCached);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(first->texture->Width(), static_cast<int>(ImageServer::SERVED_SIDE));
    ASSERT_FALSE(first->progress.empty());
    EXPECT_TRUE(first->progress.back().isDone);
    EXPECT_FLOAT_EQ(first->progress.back().progress, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Platform::FileSystem::Exists(DiskCopy(url)); }));
    EXPECT_EQ(Platform::FileSystem::ReadAllBytes(DiskCopy(url)), m_server.Png());
    EXPECT_EQ(WebImage::MemoryTableSize(), 1u);

    std::shared_ptr<Outcome> second = Request(url);
    EXPECT_EQ(second->successes, 1);
    EXPECT_TRUE(second->isCached);
    EXPECT_EQ(second->texture, first->texture);
    ASSERT_EQ(second->progress.size(), 1u);
    EXPECT_TRUE(second->progress[0].isDone);
    EXPECT_FLOAT_EQ(second->progress[0].progress, 1.0f);
    Settle();
    EXPECT_EQ(m_server.Hits("/img/truck.png"), 1);
    EXPECT_EQ(first->successes, 1);
    EXPECT_EQ(WebImage::PendingRequestCount(), 0u);
}

TEST_F(WebImageRequests, TheMemoryTableHoldsTexturesWeakly)
{
    const std::string url = m_server.Url("/img/weak.png");
    std::shared_ptr<Outcome> first = Request(url);
    ASSERT_TRUE(StepUntil([&] { return first->successes == 1; }));
    first->texture.reset();
    // Gone from memory, the image comes back from its disk copy, not from the server.
    std::shared_ptr<Outcome> second = Request(url);
    ASSERT_TRUE(StepUntil([&] { return second->successes == 1; }));
    EXPECT_FALSE(second->isCached);
    EXPECT_EQ(m_server.Hits("/img/weak.png"), 1);
}

// The disk copy is 3 x 3 and the server's image 4 x 4, so the size tells where an image came from.
TEST_F(WebImageRequests, ADiskCopyIsUsedWhileYoungerThanTheLimit)
{
    struct Case
    {
        std::int64_t ageSeconds;
        bool fromDisk;
    };
    for (const Case& c : {Case{4000, true}, Case{5000, false}})
    {
        const std::string path = "/img/aged" + std::to_string(c.ageSeconds) + ".png";
        const std::string url = m_server.Url(path);
        WebImageTest::WriteDiskCopy(url, Texture2DTest::EncodePng(3, 3), c.ageSeconds);
        std::shared_ptr<Outcome> outcome = Request(url);
        ASSERT_TRUE(StepUntil([&] { return outcome->successes == 1; })) << c.ageSeconds;
        EXPECT_EQ(outcome->texture->Width(), c.fromDisk ? 3 : 4) << c.ageSeconds;
        EXPECT_EQ(m_server.Hits(path), c.fromDisk ? 0 : 1) << c.ageSeconds;
        if (!c.fromDisk)
        {
            // The stale copy is overwritten with what was downloaded.
            ASSERT_TRUE(StepUntil([&] { return Platform::FileSystem::ReadAllBytes(DiskCopy(url)) == m_server.Png(); }));
        }
    }
}

TEST_F(WebImageRequests, ADamagedDiskCopyIsDownloadedAgain)
{
    const std::string url = m_server.Url("/img/damaged.png");
    const std::string text = "half a file";
    WebImageTest::WriteDiskCopy(url, std::vector<std::uint8_t>(text.begin(), text.end()), 10);
    std::shared_ptr<Outcome> outcome = Request(url);
    ASSERT_TRUE(StepUntil([&] { return outcome->successes == 1; }));
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(m_server.Hits("/img/damaged.png"), 1);
    ASSERT_TRUE(StepUntil([&] { return Platform::FileSystem::ReadAllBytes(DiskCopy(url)) == m_server.Png(); }));
    EXPECT_EQ(WebImage::IOOperationsInProgress(), 0);
}

TEST_F(WebImageRequests, ARequestWithoutCancelKeyIsDropped)
{
    std::shared_ptr<Outcome> outcome = Request(m_server.Url("/img/nokey.png"), "");
    Settle();
    EXPECT_EQ(outcome->Callbacks(), 0);
    EXPECT_EQ(m_server.TotalHits(), 0);
    EXPECT_EQ(WebImage::PendingRequestCount(), 0u);
}

TEST_F(WebImageRequests, TwoRequestsForOneUrlUnderOneKeyCallBackOnce)
{
    const std::string url = m_server.Url("/img/twice.png");
    std::shared_ptr<Outcome> first = Request(url, "Shared");
    std::shared_ptr<Outcome> second = Request(url, "Shared");
    std::shared_ptr<Outcome> otherKey = Request(url, "Other");
    ASSERT_TRUE(StepUntil([&] { return first->successes + second->successes == 1 && otherKey->successes == 1; }));
    Settle();
    EXPECT_EQ(first->successes + second->successes, 1);
    EXPECT_EQ(first->failures + second->failures, 0);
    EXPECT_EQ(otherKey->successes, 1);
    EXPECT_EQ(WebImage::PendingRequestCount(), 0u);
}

TEST_F(WebImageRequests, ACancelledRequestNeverCallsBackYetStillFillsTheCaches)
{
    const std::string url = m_server.Url("/img/cancelled.png");
    std::shared_ptr<Outcome> cancelled = Request(url, "Closing");
    std::shared_ptr<Outcome> failing = Request(m_server.Url("/missing.png"), "Closing");
    WebImage::CancelRequest("Closing");
    // The key used again after the cancel: only the new request may answer.
    std::shared_ptr<Outcome> renewed = Request(url, "Closing");
    ASSERT_TRUE(StepUntil([&] { return renewed->successes == 1; }));
    ASSERT_TRUE(
        StepUntil([&] { return m_server.Hits("/missing.png") == 1 && m_server.Hits("/img/cancelled.png") == 2; }));
    Settle();
    EXPECT_EQ(cancelled->Callbacks(), 0);
    EXPECT_EQ(failing->Callbacks(), 0);
    EXPECT_TRUE(Platform::FileSystem::Exists(DiskCopy(url)));
    EXPECT_EQ(WebImage::MemoryTableSize(), 1u);
}

TEST_F(WebImageRequests, FailuresReachOnlyTheFailureCallback)
{
    struct Case
    {
        std::string url;
        float timeoutSeconds;
        std::string error;
    };
    const std::vector<Case> cases = {
        {m_server.Url("/missing.png"), -1.0f, "HTTP 404"},
        {m_server.Url("/garbage.png"), -1.0f, "not a decodable image"},
        {m_server.Url("/slow.png"), 0.1f, WebImage::TIMEOUT_ERROR},
        {"file:///etc/hostname", -1.0f, "unsupported URL scheme"},
    };
    for (const Case& c : cases)
    {
        std::shared_ptr<Outcome> outcome = Request(c.url, "Failing", c.timeoutSeconds);
        ASSERT_TRUE(StepUntil([&] { return outcome->failures == 1; })) << c.url;
        Settle();
        EXPECT_EQ(outcome->failures, 1) << c.url;
        EXPECT_EQ(outcome->successes, 0) << c.url;
        EXPECT_EQ(outcome->error, c.error) << c.url;
        EXPECT_FALSE(Platform::FileSystem::Exists(DiskCopy(c.url))) << c.url;
    }
    EXPECT_EQ(WebImage::PendingRequestCount(), 0u);
}

TEST_F(WebImageRequests, ARelativeUrlIsHashedAndCachedUnderThePrefixedAddress)
{
    WebImage::SetPrefixURL(m_server.Url("/img/"));
    std::shared_ptr<Outcome> outcome = Request("relative.png");
    ASSERT_TRUE(StepUntil([&] { return outcome->successes == 1; }));
    ASSERT_TRUE(StepUntil([&] { return Platform::FileSystem::Exists(DiskCopy(m_server.Url("/img/relative.png"))); }));
    EXPECT_FALSE(Platform::FileSystem::Exists(DiskCopy("relative.png")));
    // An absolute address is left alone.
    std::shared_ptr<Outcome> absolute = Request(m_server.Url("/img/absolute.png"));
    ASSERT_TRUE(StepUntil([&] { return absolute->successes == 1; }));
    EXPECT_EQ(m_server.Hits("/img/absolute.png"), 1);
}

TEST_F(WebImageRequests, DiskLoadsRunAtMostFiveAtATime)
{
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 8; ++i)
    {
        const std::string url = m_server.Url("/img/disk" + std::to_string(i) + ".png");
        WebImageTest::WriteDiskCopy(url, Texture2DTest::EncodePng(3, 3), 60);
        outcomes.push_back(Request(url));
    }
    auto delivered = [&] {
        int count = 0;
        for (const auto& outcome : outcomes)
        {
            count += outcome->successes;
        }
        return count;
    };
    // Free slots are taken within the call; the others wait for a slot to come back.
    EXPECT_EQ(delivered(), WebImage::MAX_IO_OPERATIONS_PER_FRAME);
    EXPECT_EQ(WebImage::IOOperationsInProgress(), WebImage::MAX_IO_OPERATIONS_PER_FRAME);
    m_app.Step();
    EXPECT_EQ(delivered(), 8);
    m_app.Step();
    EXPECT_EQ(WebImage::IOOperationsInProgress(), 0);
    EXPECT_EQ(m_server.TotalHits(), 0);
}

TEST_F(WebImageRequests, AFailedDiskWriteGivesItsSlotBack)
{
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < WebImage::MAX_IO_OPERATIONS_PER_FRAME + 1; ++i)
    {
        const std::string url = m_server.Url("/img/unwritable" + std::to_string(i) + ".png");
        // A directory where the copy belongs makes its write fail.
        std::filesystem::create_directories(DiskCopy(url));
        outcomes.push_back(Request(url));
    }
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& outcome : outcomes)
        {
            if (outcome->successes != 1)
            {
                return false;
            }
        }
        return true;
    }));
    Settle();
    EXPECT_EQ(WebImage::IOOperationsInProgress(), 0);

    const std::string later = m_server.Url("/img/later.png");
    WebImageTest::WriteDiskCopy(later, Texture2DTest::EncodePng(3, 3), 60);
    std::shared_ptr<Outcome> outcome = Request(later);
    EXPECT_EQ(outcome->successes, 1);
}

TEST(WebImageKeys, TheUrlHashIsStableAndNamesTheDiskCopy)
{
    EXPECT_EQ(WebImage::GetHashCodeInt64(""), 14695981039346656037ull);
    EXPECT_EQ(WebImage::GetHashCodeInt64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_NE(WebImage::GetHashCodeInt64("https://cdn/a.png"), WebImage::GetHashCodeInt64("https://cdn/b.png"));

    CoreTest::TestApp app;
    const std::string root = app->Service<Platform::FileSystem>().TemporaryCachePath().string();
    EXPECT_EQ(WebImage::CacheFilePath(14695981039346656037ull).string(), root + "/CACHE14695981039346656037");
}

TEST(WebImageKeys, OnlyHttpAndHttpsAddressesAreFetched)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://cdn.example/a.png", true}, {"HTTP://cdn.example/a.png", true}, {"http://", true},
        {"file:///etc/hostname", false},     {"ftp://cdn.example/a.png", false}, {" https://cdn.example", false},
        {"httpx://cdn.example", false},      {"cdn.example/https://", false},    {"", false},
    };
    for (const auto& [url, fetched] : cases)
    {
        EXPECT_EQ(WebImage::IsWebAddress(url), fetched) << url;
    }
}

TEST(WebImageKeys, FreshnessLimitIsTheLargerOfTheDefaultAndTheRemoteTimeout)
{
    struct Case
    {
        std::optional<std::int64_t> remoteMilliseconds;
        std::int64_t limitSeconds;
    };
    for (const Case& c : {Case{std::nullopt, 4320}, Case{0, 4320}, Case{4320999, 4320}, Case{4321999, 4321},
                          Case{-5000, 4320}, Case{86400000, 86400}})
    {
        EXPECT_EQ(WebImage::CacheFreshnessLimitSeconds(c.remoteMilliseconds), c.limitSeconds);
    }
    EXPECT_EQ(WebImage::RemoteCacheTimeoutMilliseconds(), std::nullopt);
}

}
