/*
 * Tests the cross-promotion data path: a campaign answer fills named locations with adverts, their
 * videos are downloaded into the data directory, and an index file records URL, time stamp and
 * format. DataRig supplies a loopback back-end for answers and video files; the manager is used
 * where an answer matters, and the cache alone where only files do. Several tests open a second
 * cache on the same directory to prove that a change reached the disk and not just memory. The
 * pure functions for formats and index text are checked with tables, and the expiry rules with a
 * rig whose start time is known.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Utils/Encryption.h"
#include "monetisation/CrossPromotion/CrossPromotionCache.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/CrossPromotion/CrossPromotionRig.h"
#include "monetisation/CrossPromotion/CrossPromotionTypes.h"
#include "platform/animation/VideoClip.h"
#include "platform/storage/FileSystem.h"
#include "records/Bank/EconomyFixtureRig.h"

namespace
{

using CrossPromotionTest::AnswerJson;
using CrossPromotionTest::LocationEntry;
using CrossPromotionTest::PromoEntry;
using QVCrossPromotion::CrossPromotion::CrossPromotionCache;
using QVCrossPromotion::CrossPromotion::CrossPromotionLocation;
using QVCrossPromotion::CrossPromotion::CrossPromotionManager;
using CPCacheData = CrossPromotionCache::CPCacheData;

// Not a playable video: the cache stores what it downloads without looking inside, so any bytes
// will do here.
const std::string VIDEO_BYTES = "promo video bytes";

// The client on the loopback back-end, which also serves promo videos without signing.
class DataRig : public EconomyTest::EconomyRig
{
public:
    DataRig()
    {
        Backend().ServeStatic("/media/first.mp4", VIDEO_BYTES, "video/mp4");
        Backend().ServeStatic("/media/second.mp4", VIDEO_BYTES + "2", "video/mp4");
        Backend().ServeStatic("/media/x.php", VIDEO_BYTES, "video/mp4");
    }

    // BaseAddress already ends in a slash, so the path is given without a leading one.
    std::string Media(const std::string& path) { return Backend().BaseAddress() + "media/" + path; }
    std::filesystem::path DataDirectory() { return Root() / "data"; }

    // Sends the campaign request (the first through Initialise, later ones as for a new player)
    // and steps until `handled` holds and the manager's downloads are over.
    void Fetch(CrossPromotionManager& manager, const std::string& answer, bool first,
               const std::function<bool()>& handled)
    {
        // The answer is queued before the request is triggered, since the request takes whatever
        // answer is waiting.
        AnswerNext("cross-promotion", answer);
        if (first)
        {
            manager.Initialise();
        }
        else
        {
            QVServer::Server::ServerEvents::SendNewPlayerEvent(nullptr);
        }
        // The condition must be false until the new answer is processed. One that the previous
        // answer already meets would end the wait at once and leave the test looking at old data.
        ASSERT_TRUE(StepUntil(handled));
        // A download that fails also leaves this list, so an empty list means finished, not
        // cached.
        ASSERT_TRUE(StepUntil([&] { return manager.Cache().DownloadingVideos().empty(); }));
    }
};

std::vector<std::string> PromoNames(CrossPromotionLocation* location)
{
    std::vector<std::string> names;
    // A missing location gives the same empty list as one without adverts. Tests that care about
    // the difference check the pointer as well.
    if (location != nullptr)
    {
        for (const auto& ad : location->Ads())
        {
            names.push_back(ad->name);
        }
    }
    return names;
}

TEST(CrossPromotionDataTest, AnswersFillLocationsInFirstSeenOrderAndALaterAnswerEmptiesTheOthers)
{
    DataRig rig;
    rig.Start();
    CrossPromotionManager manager;
    // The locations are listed as Banner, Boot, Ambient, while the adverts name Boot first. The
    // expected order Boot, Banner, Ambient shows that adverts decide it, not this list. The advert
    // "lost" points to an id that is not listed and creates no location, so the wait is for three
    // names.
    const std::vector<LocationEntry> locations = {{"l_banner", "Banner"}, {"l_boot", "Boot"}, {"l_amb", "Ambient"}};
    rig.Fetch(manager,
              AnswerJson({{"boot1", "l_boot", ""},
                          {"banner1", "l_banner", ""},
                          {"boot2", "l_boot", ""},
                          {"lost", "l_missing", ""},
                          {"amb1", "l_amb", rig.Media("first.mp4")}},
                         locations),
              true, [&] { return manager.LocationNames().size() == 3; });
    EXPECT_EQ(manager.LocationNames(), (std::vector<std::string>{"Boot", "Banner", "Ambient"}));
    EXPECT_EQ(PromoNames(manager.GetLocationSettings("Boot")), (std::vector<std::string>{"boot1", "boot2"}));
    EXPECT_TRUE(manager.CanShowCrossPromotionAtLocation("Banner"));
    EXPECT_FALSE(manager.CanShowCrossPromotionAtLocation("Interstitial"));
    EXPECT_EQ(manager.GetLocationSettings(""), nullptr);

    // Ambient now comes before Boot and Banner has no advert at all. Known locations keep their
    // old order, and Banner stays in the list with zero adverts instead of being removed, so its
    // pointer is still valid but nothing can be shown there.
    rig.Fetch(manager, AnswerJson({{"amb2", "l_amb", ""}, {"boot3", "l_boot", ""}}, locations), false,
              [&] { return PromoNames(manager.GetLocationSettings("Boot")) == std::vector<std::string>{"boot3"}; });
    EXPECT_EQ(manager.LocationNames(), (std::vector<std::string>{"Boot", "Banner", "Ambient"}));
    ASSERT_NE(manager.GetLocationSettings("Banner"), nullptr);
    EXPECT_EQ(manager.GetLocationSettings("Banner")->AdsCount(), 0);
    EXPECT_FALSE(manager.CanShowCrossPromotionAtLocation("Banner"));
    EXPECT_EQ(PromoNames(manager.GetLocationSettings("Ambient")), std::vector<std::string>{"amb2"});

    // A failed fetch keeps what the last answer built.
    manager.GetCrossPromotionFailed();
    EXPECT_EQ(PromoNames(manager.GetLocationSettings("Boot")), std::vector<std::string>{"boot3"});
}

TEST(CrossPromotionDataTest, VideosAreCachedUnderTheirHashAndTheIndexSurvivesARestart)
{
    DataRig rig;
    rig.Start();
    const std::string first = rig.Media("first.mp4");
    const std::string php = rig.Media("x.php?a=/../b");
    // The file name is built from the hash of the whole URL plus the extension, so no part of the
    // address itself appears in it.
    const std::string expectedFirst = rig.DataDirectory().string() + "/crossPromoCachedVideo" +
                                      QVCore::Utils::Encryption::CalculateMD5Hash(first) + ".mp4";
    {
        // The inner scope ends the manager and its cache before the rig boots again, so what
        // follows can only come from disk.
        CrossPromotionManager manager;
        rig.Fetch(manager,
                  AnswerJson({{"a", "l_amb", first}, {"b", "l_boot", php}}, {{"l_amb", "Ambient"}, {"l_boot", "Boot"}}),
                  true, [&] { return manager.Cache().KnownUrls().size() == 2; });
        CrossPromotionCache& cache = manager.Cache();
        ASSERT_EQ(cache.KnownUrls().size(), 2u);
        EXPECT_EQ(cache.GetCachedVideo(first), expectedFirst);
        EXPECT_EQ(Platform::FileSystem::ReadAllText(expectedFirst), VIDEO_BYTES);
        // The query's "/../" never reaches the name: the file sits in the data directory.
        const std::optional<std::string> phpPath = cache.GetCachedVideo(php);
        ASSERT_TRUE(phpPath);
        EXPECT_EQ(std::filesystem::path(*phpPath).parent_path(), rig.DataDirectory());
        EXPECT_EQ(std::filesystem::path(*phpPath).extension(), ".php");
        EXPECT_EQ(manager.GetLocationSettings("Ambient")->GetVideoPath(), expectedFirst);

        // Caching a cached URL only refreshes its stamp: nothing is fetched again.
        const std::size_t fetched = rig.Backend().RequestCount("GET", "media");
        // The stamps are set back to 5 in a copy, written as the index and loaded again. After
        // CacheVideo only the record of the first URL may be newer than 5; the other must keep its
        // old stamp.
        std::vector<CPCacheData> aged = cache.KnownUrls();
        for (CPCacheData& record : aged)
        {
            record.timeStamp = 5;
        }
        ASSERT_TRUE(Platform::FileSystem::WriteAllText(rig.DataDirectory() / "crossPromoCachedList",
                                                       CrossPromotionCache::EncodeIndex(aged)));
        cache.LoadListFromDisk();
        cache.CacheVideo(first);
        // Gives a wrongly started download time to reach the back-end before the requests are
        // counted.
        rig.StepFor(0.1);
        EXPECT_EQ(rig.Backend().RequestCount("GET", "media"), fetched);
        for (const CPCacheData& record : cache.KnownUrls())
        {
            EXPECT_EQ(record.timeStamp > 5, record.URL == first) << record.URL;
        }
        // A second cache on the same directory sees only the file, so equal lists prove that the
        // refreshed stamp was saved.
        CrossPromotionCache reread(rig.DataDirectory());
        reread.LoadListFromDisk();
        EXPECT_EQ(reread.KnownUrls(), cache.KnownUrls());
    }
    rig.Boot();
    CrossPromotionCache restarted(rig.DataDirectory());
    restarted.Init();
    ASSERT_EQ(restarted.KnownUrls().size(), 2u);
    EXPECT_TRUE(restarted.IsVideoCached(first, false));

    // A video deleted behind the cache's back is noticed and its records dropped, on disk too.
    std::filesystem::remove(expectedFirst);
    // The lookup itself checks the file and drops the record, so asking whether a video is cached
    // can change the list and the index. Two records become one; the .php video stays.
    EXPECT_FALSE(restarted.IsVideoCached(first, false));
    EXPECT_EQ(restarted.GetVideoPath(first), std::nullopt);
    CrossPromotionCache reread(rig.DataDirectory());
    reread.Init();
    EXPECT_EQ(reread.KnownUrls(), restarted.KnownUrls());
    EXPECT_EQ(reread.KnownUrls().size(), 1u);
}

TEST(CrossPromotionDataTest, FailedDownloadWritesNothingAndIsTriedAgain)
{
    DataRig rig;
    rig.Start();
    CrossPromotionCache cache(rig.DataDirectory());
    const std::string missing = rig.Media("missing.mp4");
    // The second round shows that a failure is not remembered: two attempts make two requests.
    // Waiting for the list to empty matters, because each attempt must be over before the next
    // begins.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        cache.CacheVideo(missing);
        ASSERT_TRUE(rig.StepUntil([&] { return cache.DownloadingVideos().empty(); }));
    }
    EXPECT_TRUE(cache.KnownUrls().empty());
    EXPECT_FALSE(Platform::FileSystem::Exists(cache.ComposeVideoPath(missing, "mp4")));
    EXPECT_EQ(rig.Backend().RequestCount("GET", "media"), 2u);
}

TEST(CrossPromotionDataTest, FixtureVideosOfTheBackEndCacheAsPlayableClips)
{
    DataRig rig;
    rig.Start();
    CrossPromotionCache cache(rig.DataDirectory());
    const std::string video = rig.Backend().BaseAddress() + "cross-promotion-media/harbour-haulers.qvv";
    // %2F is an encoded slash, so this name leads out of the media folder to a JSON file beside
    // it. It must yield no cached video, leaving one known URL of the two requested.
    const std::string outside = rig.Backend().BaseAddress() + "cross-promotion-media/..%2Fcross-promotion.json";
    cache.CacheVideo(video);
    cache.CacheVideo(outside);
    ASSERT_TRUE(rig.StepUntil([&] { return cache.DownloadingVideos().empty(); }));
    const std::optional<std::string> path = cache.GetCachedVideo(video);
    ASSERT_TRUE(path);
    EXPECT_EQ(std::filesystem::path(*path).extension(), ".qvv");
    std::string error;
    // Reads the cached file back as a clip, which shows that the download kept the bytes intact;
    // 300 frames is the fixture's full length.
    const auto clip = Platform::VideoClip::ReadFile(*path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->FrameCount(), 300u);
    EXPECT_EQ(cache.GetCachedVideo(outside), std::nullopt);
    EXPECT_EQ(cache.KnownUrls().size(), 1u);
}

TEST(CrossPromotionDataTest, VideoFormatKeepsOnlyAShortExtensionOfThePath)
{
    // The query and the fragment are cut off first, so "clip.webm?v=2.exe" gives webm. Only a dot
    // in the last path segment counts: neither the host's ".com" nor the folder "dir.v2" is an
    // extension. An extension that is empty, too long or holds anything but letters and digits
    // becomes "bin". Upper case is kept, and an address without a scheme works too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://cdn.example.com/promo/trail.mp4", "mp4"},    {"https://cdn.example.com/x.php?a=/../b", "php"},
        {"https://cdn.example.com/clip.webm?v=2.exe", "webm"}, {"https://cdn.example.com/clip.mov#part.sh", "mov"},
        {"https://cdn.example.com/promo/trail", "bin"},        {"https://cdn.example.com", "bin"},
        {"https://cdn.example.com/dir.v2/trail", "bin"},       {"https://cdn.example.com/trail.", "bin"},
        {"https://cdn.example.com/trail.verylongext", "bin"},  {"https://cdn.example.com/trail.m-p4", "bin"},
        {"https://cdn.example.com/trail.MP4", "MP4"},          {"no-scheme/clip.mkv", "mkv"},
    };
    for (const auto& [url, format] : cases)
    {
        EXPECT_EQ(CrossPromotionCache::VideoFormat(url), format) << url;
    }
}

TEST(CrossPromotionDataTest, IndexRoundTripsAndAnythingMalformedReadsAsEmpty)
{
    // The second record carries quotes in its URL and a negative stamp, so escaping and signed
    // numbers are covered by the round trip.
    const std::vector<CPCacheData> records = {{"https://a.example/v.mp4", 1767000000, "mp4"},
                                              {"https://a.example/w?x=\"y\"", -3, "bin"}};
    EXPECT_EQ(CrossPromotionCache::DecodeIndex(CrossPromotionCache::EncodeIndex(records)), records);
    // An index without records decodes to an empty list, which differs from the missing value that
    // malformed text gives.
    EXPECT_EQ(CrossPromotionCache::DecodeIndex(CrossPromotionCache::EncodeIndex({})), std::vector<CPCacheData>{});

    // The cases go from the outside in: no JSON object, a missing or different version, records
    // that are not an array, then single bad records. Those lack a field, have an empty URL, a
    // stamp given as text, or a format with path characters, which matters because the format
    // becomes part of a file name. In the last case one bad entry after a good one rejects the
    // whole index; nothing is partly read.
    const std::vector<std::string> malformed = {
        "",
        "not json",
        "[]",
        R"({"records": []})",
        R"({"version": 2, "records": []})",
        R"({"version": 1, "records": {}})",
        R"({"version": 1, "records": [7]})",
        R"({"version": 1, "records": [{"URL": "u", "timeStamp": 1}]})",
        R"({"version": 1, "records": [{"URL": "", "timeStamp": 1, "format": "mp4"}]})",
        R"({"version": 1, "records": [{"URL": "u", "timeStamp": "1", "format": "mp4"}]})",
        R"({"version": 1, "records": [{"URL": "u", "timeStamp": 1, "format": "../../x"}]})",
        R"({"version": 1, "records": [{"URL": "u", "timeStamp": 1, "format": "mp4"}, null]})",
    };
    for (const std::string& text : malformed)
    {
        EXPECT_EQ(CrossPromotionCache::DecodeIndex(text), std::nullopt) << text;
    }

    // On disk, a corrupt index empties what the cache held.
    TestSupport::TempDirectory root("qv-cross-promotion-index");
    CrossPromotionCache cache(root.Path());
    ASSERT_TRUE(Platform::FileSystem::WriteAllText(root.Path() / "crossPromoCachedList",
                                                   CrossPromotionCache::EncodeIndex(records)));
    cache.LoadListFromDisk();
    EXPECT_EQ(cache.KnownUrls(), records);
    // The text breaks off in the middle of a key, as after an interrupted write. Loading must
    // clear the two records held from before, not keep them.
    ASSERT_TRUE(Platform::FileSystem::WriteAllText(root.Path() / "crossPromoCachedList", "{\"version\": 1, \"rec"));
    cache.LoadListFromDisk();
    EXPECT_TRUE(cache.KnownUrls().empty());
}

TEST(CrossPromotionDataTest, ExpiryHasAThreeDayFloorAndMaxWaitIsWholeSeconds)
{
    using QVGameSettings::GameSettings::CrossPromotionSettings;
    constexpr std::int64_t DAY_MS = 86400000;
    struct Case
    {
        std::int64_t expireMs;
        std::int64_t maxDownloadMs;
        std::int64_t expireSeconds;
        std::int64_t maxWait;
    };
    // Three days are 3 * 86400 = 259200 s. One day is raised to that floor, seven days stay at
    // 604800 s, and one millisecond under three days still gives 259200. The download wait is
    // divided down to whole seconds: 2500 ms gives 2 and 999 ms gives 0.
    const std::vector<Case> cases = {
        {DAY_MS, 2500, 259200, 2},
        {7 * DAY_MS, 999, 604800, 0},
        {3 * DAY_MS - 1, 61000, 259200, 61},
        {3 * DAY_MS, 1000, 259200, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expireMs);
        // Each case gets its own rig, so settings from the case before cannot carry over. They are
        // installed before the manager is initialised.
        CrossPromotionTest::RestartRig rig;
        rig.Boot();
        auto block = std::make_shared<CrossPromotionSettings>();
        block->videoCacheExpireTime = c.expireMs;
        block->maxAdDownloadTime = c.maxDownloadMs;
        rig.InstallSettings(block);
        CrossPromotionManager manager(rig.DataDirectory());
        manager.Initialise();
        EXPECT_EQ(CrossPromotionManager::MaxWaitTime(), c.maxWait);
        manager.Cache().CalculateExpireDate();
        EXPECT_EQ(manager.Cache().ExpireTimeSeconds(), c.expireSeconds);
    }
}

TEST(CrossPromotionDataTest, CleanOutDatesDropsOnlyRecordsOlderThanTheExpiry)
{
    CrossPromotionTest::RestartRig rig;
    rig.Boot();
    const std::int64_t now = CrossPromotionTest::RestartRig::START_MS / 1000;
    CrossPromotionCache cache(rig.DataDirectory());
    // With an expiry of 259200 s, the first record is one second too old and goes, while the
    // second is exactly at the limit and stays. The edge record leaves no slack: if the rig's
    // clock ran on by a second, it would expire as well.
    const std::vector<CPCacheData> records = {{"https://a.example/old.mp4", now - 259201, "mp4"},
                                              {"https://a.example/edge.mp4", now - 259200, "mp4"},
                                              {"https://a.example/new.mp4", now, "mp4"}};
    for (const CPCacheData& record : records)
    {
        // Every record gets a real file, so the checks below can tell a deleted video from one
        // that was never there.
        ASSERT_TRUE(Platform::FileSystem::WriteAllText(cache.ComposeVideoPath(record.URL, record.format), "v"));
    }
    ASSERT_TRUE(Platform::FileSystem::WriteAllText(rig.DataDirectory() / "crossPromoCachedList",
                                                   CrossPromotionCache::EncodeIndex(records)));
    cache.Init();
    cache.CleanOutDates();
    EXPECT_EQ(cache.KnownUrls(), (std::vector<CPCacheData>{records[1], records[2]}));
    EXPECT_FALSE(Platform::FileSystem::Exists(cache.ComposeVideoPath(records[0].URL, "mp4")));
    EXPECT_TRUE(Platform::FileSystem::Exists(cache.ComposeVideoPath(records[1].URL, "mp4")));
    // Read back from disk, the index must already lack the expired record, or it would return at
    // the next start.
    CrossPromotionCache reread(rig.DataDirectory());
    reread.Init();
    EXPECT_EQ(reread.KnownUrls(), cache.KnownUrls());
}

}
