/*
 * Kills a process in the middle of cache writes and checks that the next start still finds a
 * complete cache. Each of 25 rounds forks a child that rewrites the cache file without pause, ends
 * it with SIGKILL after a random delay, then inspects the numbered files and loads them through a
 * new app and cache in the parent. The amount of record "a" acts as the serial number of a write,
 * so the parent can tell which write it got. The data folder and the highest amount seen carry
 * over from round to round.
 */
#include <csignal>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/Cache/CacheGraph.h"
#include "backend/Cache/FakeCacheOwner.h"
#include "backend/Cache/ServerCache.h"
#include "backend/ServerObjects/TestRecords.h"
#include "platform/storage/FileSystem.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

using namespace QVServer::Server;
using namespace TestRecords;

namespace {

// Negative, so it can't be confused with a written amount; those start at 0 in the first round.
constexpr std::int32_t BAKED_AMOUNT = -5;

// Only record "a" carries the amount; the fillers are the same in each graph. The total of 400 is
// checked again after loading, so a change here has to be made there too.
CacheGraph GraphWithAmount(std::int32_t amount)
{
    CacheGraph graph;
    // Enough records that a write takes a while, so kills land inside it.
    for (int i = 0; i < 400; ++i) {
        auto item = std::make_shared<Item>();
        item->objectID = i == 0 ? "a" : "filler-" + std::to_string(i);
        item->objectType = "test_item";
        item->amount = i == 0 ? amount : i;
        item->kind = std::string(64, 'k');
        graph.cacheObjects.emplace_back(*item->objectID, item);
    }
    return graph;
}

// Writes the cache file for ever, each write a higher amount; never returns.
[[noreturn]] void WriteForever(const std::filesystem::path& dataPath, std::int32_t firstAmount)
{
    ServerCache cache;
    for (std::int32_t amount = firstAmount;; ++amount) {
        cache.ProcessFileCacheWrite(dataPath, GraphWithAmount(amount));
    }
}

}

// A process killed at any moment of a cache write leaves files from which the next start loads a
// complete earlier write, or the baked cache when nothing was written yet.
TEST(CacheFileCrashTest, AKilledWriterNeverLeavesAnUnloadableCache)
{
    Register();
    TestSupport::TempDirectory root;
    const std::filesystem::path dataPath = root / "data";
    std::filesystem::create_directories(dataPath);
    {
        const std::string baked = ServerCache::FrameCompressed(ServerCache::EncodeGraph(GraphWithAmount(BAKED_AMOUNT)));
        std::filesystem::create_directories(root / "assets" / "Configs");
        const auto* begin = reinterpret_cast<const std::uint8_t*>(baked.data());
        ASSERT_TRUE(Platform::FileSystem::WriteAllBytes(root / "assets" / "Configs" / "tarnic_cache_serialized",
                                                        std::span(begin, baked.size()))
                        .Ok());
    }
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(200, 40000);
    std::int32_t highestLoaded = BAKED_AMOUNT;
    for (int round = 0; round < 25; ++round) {
        // Gives each round its own range, so round 3 starts at 300000. An overlap would take over
        // 100000 writes within one delay of at most about 40 ms.
        const std::int32_t firstAmount = round * 100000;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch, so it runs none of the parent's checks, and SIGKILL
        // lets no destructor remove the shared folder.
        if (child == 0) {
            WriteForever(dataPath, firstAmount);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting makes sure the child is gone before its files are read. WIFSIGNALED then tells a
        // kill from a child that ended by itself.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Whatever numbered file exists is whole: writes replace files atomically.
        ServerCache probe;
        // Either file may be missing, for example when the kill came before a first write was
        // done; only a file that exists has to be whole.
        for (const char* name : {"tarnic_cache.dat.gz1", "tarnic_cache.dat.gz2"}) {
            if (std::filesystem::exists(dataPath / name)) {
                const std::optional<std::string> stream = probe.GetStreamForGZip(dataPath / name);
                ASSERT_TRUE(stream) << name << " in round " << round;
                EXPECT_NO_THROW(ServerCache::DecodeGraph(*stream));
            }
        }

        Platform::ApplicationConfig config;
        config.dataDir = dataPath;
        config.assetsDir = root / "assets";
        TestSupport::TestApp app(std::move(config));
        FakeCacheOwner owner;
        ServerCache cache(&owner);
        cache.LoadCache();
        const std::shared_ptr<CacheItem> item = cache.GetObject("a");
        ASSERT_TRUE(item) << "round " << round;
        const std::int32_t amount = std::dynamic_pointer_cast<Item>(item->objectData)->amount;
        // Equal is fine: a round killed before finishing a write loads the previous round's amount
        // again.
        EXPECT_GE(amount, highestLoaded) << "a load never goes back behind an earlier one";
        EXPECT_TRUE(amount == BAKED_AMOUNT || amount >= 0);
        EXPECT_EQ(cache.GetObjectCount(), 400u);
        highestLoaded = std::max(highestLoaded, amount);
    }
    // If no write ever finished, each round would load the baked -5 and pass the checks above;
    // this line catches that.
    EXPECT_GT(highestLoaded, 0) << "some writes completed";
}
