/*
 * Checks that saves are atomic by killing a process that does nothing but save. A seed snapshot is
 * saved first; then, in each round, a forked child writes rising generations until SIGKILL stops
 * it after a random delay, and the parent reopens the file. The parent must find one complete
 * snapshot, no older than the one it saw last, and the next child continues from there. Every
 * stored value can be recomputed from the generation number, so the parent needs no channel to the
 * child.
 */
#include "platform/storage/Crc32.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/WriteStream.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using Platform::PreferenceLoadResult;
using Platform::PreferenceStore;

constexpr int KILLS = 100;
constexpr int INT_KEYS = 24;
// Large enough that a save takes a while, so that many kills land inside one.
constexpr std::size_t BLOB_BYTES = 96 * 1024;
// Lets the parent tell a failed save from a death by signal.
constexpr int SAVE_FAILED_EXIT = 3;

std::string Blob(std::int32_t generation)
{
    std::string blob(BLOB_BYTES, '\0');
    // A xorshift generator seeded from the generation. Adding 1 starts generation 0 at x = 1,
    // since a state of zero would stay zero; its first round gives 270369, whose low byte is 33.
    // Unsigned arithmetic makes the wrap-around well defined.
    std::uint32_t x = static_cast<std::uint32_t>(generation) * 2654435761u + 1u;
    for (char& c : blob)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return blob;
}

// The generation is both the text prefix and the starting value of the CRC, so a blob paired with
// another generation's check string does not match.
std::string Checksum(std::int32_t generation, const std::string& blob)
{
    const std::uint32_t crc = Platform::Crc32(
        std::span(reinterpret_cast<const std::uint8_t*>(blob.data()), blob.size()), static_cast<std::uint32_t>(generation));
    return std::to_string(generation) + ":" + std::to_string(crc);
}

// One consistent snapshot: every key is a function of the generation, and a key exists only in
// odd generations, so a mix of two snapshots or a lost delete shows.
void WriteSnapshot(PreferenceStore& store, std::int32_t generation)
{
    store.SetInt("gen", generation);
    for (int i = 0; i < INT_KEYS; ++i)
    {
        store.SetInt("int" + std::to_string(i), generation * 31 + i);
    }
    store.SetFloat("float", static_cast<float>(generation) * 0.5f);
    const std::string blob = Blob(generation);
    store.SetString("blob", blob);
    store.SetString("check", Checksum(generation, blob));
    if (generation % 2 != 0)
    {
        store.SetInt("odd", generation);
    }
    else
    {
        store.DeleteKey("odd");
    }
}

// The -1 defaults can never equal an expected value, as generations start at 0, so a missing key
// fails too. A fatal assertion leaves only this function, which is why the caller wraps it in
// ASSERT_NO_FATAL_FAILURE.
void ExpectSnapshot(const PreferenceStore& store, std::int32_t generation)
{
    for (int i = 0; i < INT_KEYS; ++i)
    {
        ASSERT_EQ(store.GetInt("int" + std::to_string(i), -1), generation * 31 + i) << "key " << i;
    }
    ASSERT_EQ(store.GetFloat("float", -1.0f), static_cast<float>(generation) * 0.5f);
    const std::string blob = store.GetString("blob");
    ASSERT_EQ(store.GetString("check"), Checksum(generation, blob));
    // Compared inside ASSERT_TRUE so that a mismatch does not print two strings of 98304 bytes.
    ASSERT_TRUE(blob == Blob(generation));
    ASSERT_EQ(store.HasKey("odd"), generation % 2 != 0);
    if (generation % 2 != 0)
    {
        ASSERT_EQ(store.GetInt("odd"), generation);
    }
}

// Runs in the forked child and leaves only by SIGKILL or _exit, which skips the exit handlers and
// stream flushing inherited from the test process.
[[noreturn]] void RunWriter(const std::filesystem::path& file, std::int32_t firstGeneration)
{
    PreferenceStore store(file);
    for (std::int32_t generation = firstGeneration;; ++generation)
    {
        WriteSnapshot(store, generation);
        if (!store.Save())
        {
            ::_exit(SAVE_FAILED_EXIT);
        }
    }
}

TEST(PreferenceCrashTest, AKillAtAnyMomentLeavesExactlyOneCompleteSnapshot)
{
    PlatformTest::TempDirectory dir;
    const std::filesystem::path file = dir / "prefs.dat";
    {
        // The seed guarantees that a valid file exists before the first kill, so every later load
        // must report Loaded. The scope ends this store before any child opens the file.
        PreferenceStore seed(file);
        WriteSnapshot(seed, 0);
        ASSERT_TRUE(seed.Save());
    }

    std::mt19937 rng(20240611);
    // Kill moments are drawn up to a limit that grows while saves make no progress, so that a slow
    // machine (or a sanitizer build) still lets the writer complete some saves between kills.
    int maxDelayMicroseconds = 12000;
    std::int32_t lastGeneration = 0;
    int killedMidWrite = 0;
    for (int kill = 0; kill < KILLS; ++kill)
    {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            RunWriter(file, lastGeneration + 1);
        }
        // The delay may be zero, so a child can die before saving anything; that is why an
        // unchanged generation is accepted below.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMicroseconds)(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting makes sure that the writer is gone before the parent opens the file, and reaps
        // the child.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == SAVE_FAILED_EXIT) << "the writer's Save failed";

        // Sampled before the store below opens the file, so it shows what the kill left. The count
        // is only recorded, because it depends on timing.
        if (std::filesystem::exists(Platform::WriteStream::TemporaryPathFor(file)))
        {
            ++killedMidWrite;
        }
        PreferenceStore store(file);
        ASSERT_EQ(store.LoadResult(), PreferenceLoadResult::Loaded);
        const std::int32_t generation = store.GetInt("gen", -1);
        ASSERT_GE(generation, lastGeneration) << "a completed save was lost";
        ASSERT_NO_FATAL_FAILURE(ExpectSnapshot(store, generation));
        if (generation == lastGeneration)
        {
            // Without progress the limit doubles from 12000 to 24000, 48000 and so on, capped at
            // 400000 microseconds.
            maxDelayMicroseconds = std::min(maxDelayMicroseconds * 2, 400000);
        }
        lastGeneration = generation;
    }
    // A file set aside in any round would mean that a kill had left something unreadable under the
    // real name.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat.corrupt-1"));
    EXPECT_GT(lastGeneration, 0) << "the writer never completed a save";
    RecordProperty("generations", lastGeneration);
    RecordProperty("killedMidWrite", killedMidWrite);
}

}
