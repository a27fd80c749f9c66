/*
 * Puts entries that are not ordinary small files where the storage code expects one: FIFOs, links
 * to a device, directories and files over the size limit. Reads must refuse them with a specific
 * error, and a preference store must move them aside, start empty and still be able to save. Calls
 * that could block on a FIFO run through a watchdog on a second thread, which turns a hang into a
 * failed assertion. The parameterised suite runs one start, save and reload sequence over several
 * kinds of entry at the preference path.
 */
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceCodec.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/ReadStream.h"
#include "platform/storage/WriteStream.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Platform::FileResult;
using Platform::FileSystem;
using Platform::PreferenceLoadResult;
using Platform::PreferenceStore;
using Platform::ReadStream;
using Platform::WriteStream;
using PlatformTest::ReadRaw;
using PlatformTest::TempDirectory;
using PlatformTest::WriteRaw;
using Bytes = std::vector<std::uint8_t>;

// Spent in full only when the work is stuck, since the wait returns as soon as the work ends.
constexpr std::chrono::seconds HANG_LIMIT{10};

// Runs `work` on its own thread. When it is still running after HANG_LIMIT (stuck opening the FIFO
// at `fifo`), the FIFO is opened from the other side and closed again, as often as it takes, so
// that each stuck open returns and the test fails instead of hanging.
bool FinishesWithoutWaitingOn(const std::filesystem::path& fifo, std::function<void()> work)
{
    // The future must be taken before the task is moved into the thread. The task also catches an
    // exception thrown by the work and keeps it for the future, where it would otherwise terminate
    // the process.
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool finished = done.wait_for(HANG_LIMIT) == std::future_status::ready;
    if (!finished)
    {
        // A writer released this way meets a closed pipe; that must fail its write, not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        do
        {
            // Opening for both reading and writing supplies whichever end the stuck thread waits
            // for, and O_NONBLOCK keeps this open from waiting itself. The loop repeats every 100
            // ms because the work may open the FIFO again after one release.
            const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0)
            {
                ::close(fd);
            }
        } while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
    }
    // The join comes before get(), which may rethrow an exception from the work; destroying a
    // thread that is still joinable would terminate the process.
    worker.join();
    done.get();
    return finished;
}

void MakeFifo(const std::filesystem::path& path)
{
    // A fatal assertion returns only from this helper, so the calling test carries on after a
    // failure here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A file of `bytes` bytes that takes no disk space.
void MakeSparseFile(const std::filesystem::path& path, std::uint64_t bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path;
    // A non-fatal check, so that a failure still reaches the close below.
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
    ::close(fd);
}

// Reports the entry itself without following links, so a link to /dev/zero counts as a symlink. A
// missing path gives not_found, and the error_code overload keeps it from throwing.
std::filesystem::file_type EntryType(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type();
}

class HostileFileTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return m_dir / "prefs.dat"; }

    TempDirectory m_dir;
};

TEST_F(HostileFileTest, OnlyRegularFilesAreReadAndAFifoNeverBlocks)
{
    MakeFifo(m_dir / "fifo");
    std::filesystem::create_symlink("/dev/zero", m_dir / "zero");
    struct Case
    {
        const char* name;
        std::filesystem::path path;
        std::errc code;
    };
    // A link is judged by what it points to: the one to /dev/zero is refused as a device, with the
    // same code as the FIFO. Directories have a code of their own.
    const std::vector<Case> cases = {
        {"fifo", m_dir / "fifo", std::errc::invalid_argument},
        {"link to a device", m_dir / "zero", std::errc::invalid_argument},
        {"directory", m_dir.Path(), std::errc::is_a_directory},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared outside the lambda so that the results outlive the worker thread. They are read
        // only after the helper has joined it, so no lock is needed.
        std::optional<Bytes> bytes;
        FileResult error;
        ASSERT_TRUE(FinishesWithoutWaitingOn(c.path, [&] {
            ReadStream stream(c.path);
            EXPECT_FALSE(stream.IsOpen());
            EXPECT_EQ(stream.Status().Code(), c.code);
            EXPECT_NE(stream.Status().Message().find(c.path.string()), std::string::npos);
            bytes = FileSystem::ReadAllBytes(c.path, &error);
        }));
        EXPECT_EQ(bytes, std::nullopt);
        EXPECT_EQ(error.Code(), c.code);
    }
}

TEST_F(HostileFileTest, ReadsStopAtTheirLimit)
{
    WriteRaw(m_dir / "ten", Bytes(10, 7));
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with a limit of 9.
    EXPECT_EQ(FileSystem::ReadAllBytes(m_dir / "ten", nullptr, 10), Bytes(10, 7));
    FileResult error;
    EXPECT_EQ(FileSystem::ReadAllBytes(m_dir / "ten", &error, 9), std::nullopt);
    EXPECT_EQ(error.Code(), std::errc::file_too_large);
    EXPECT_EQ(FileSystem::ReadAllText(m_dir / "ten", &error, 9), std::nullopt);
    EXPECT_EQ(error.Code(), std::errc::file_too_large);

    // Refused from its size alone: a terabyte is never asked of the allocator.
    MakeSparseFile(m_dir / "huge", std::uint64_t{1} << 40);
    ReadStream huge(m_dir / "huge");
    // Opening an oversized file succeeds, because the limit belongs to ReadToEnd. The refused read
    // then closes the stream and leaves the reason in its status.
    ASSERT_TRUE(huge.IsOpen());
    EXPECT_EQ(huge.ReadToEnd(PreferenceStore::MAX_FILE_BYTES), std::nullopt);
    EXPECT_EQ(huge.Status().Code(), std::errc::file_too_large);
    EXPECT_FALSE(huge.IsOpen());
}

struct HostileEntry
{
    const char* name;
    void (*make)(const std::filesystem::path& path);
    // The type the entry must still have after being set aside, with a link counted as a link. It
    // shows that the entry itself was moved, not a copy of its contents.
    std::filesystem::file_type type;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// struct's raw bytes.
void PrintTo(const HostileEntry& entry, std::ostream* os)
{
    *os << entry.name;
}

class HostilePreferenceFileTest : public HostileFileTest, public ::testing::WithParamInterface<HostileEntry>
{
};

TEST_P(HostilePreferenceFileTest, IsSetAsideUnreadAndTheStoreStartsAndSaves)
{
    GetParam().make(File());

    std::unique_ptr<PreferenceStore> store;
    // The constructor does the loading, so it is the call that could hang. The pointer lives
    // outside the lambda to keep the store for the checks that follow.
    ASSERT_TRUE(FinishesWithoutWaitingOn(File(), [&] { store = std::make_unique<PreferenceStore>(File()); }));
    EXPECT_EQ(store->LoadResult(), PreferenceLoadResult::SetAside);
    ASSERT_TRUE(store->SetAsidePath());
    EXPECT_EQ(*store->SetAsidePath(), m_dir / "prefs.dat.corrupt-1");
    EXPECT_EQ(EntryType(*store->SetAsidePath()), GetParam().type);
    // The original name must be free again, or the save below would meet the same entry.
    EXPECT_EQ(EntryType(File()), std::filesystem::file_type::not_found);

    store->SetInt("gen", 3);
    ASSERT_TRUE(store->Save()) << store->LastSaveResult().Message();
    PreferenceStore reloaded(File());
    EXPECT_EQ(reloaded.LoadResult(), PreferenceLoadResult::Loaded);
    EXPECT_EQ(reloaded.GetInt("gen"), 3);
}

// The directory gets a child so that it is not empty and cannot be disposed of by a plain remove.
// MAX_FILE_BYTES + 1 is the smallest refused size. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostilePreferenceFileTest,
    ::testing::Values(
        HostileEntry{"Fifo", [](const std::filesystem::path& p) { MakeFifo(p); }, std::filesystem::file_type::fifo},
        HostileEntry{"LinkToDevZero",
                     [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
                     std::filesystem::file_type::symlink},
        HostileEntry{"Directory", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); },
                     std::filesystem::file_type::directory},
        HostileEntry{"SparseOverTheLimit",
                     [](const std::filesystem::path& p) { MakeSparseFile(p, PreferenceStore::MAX_FILE_BYTES + 1); },
                     std::filesystem::file_type::regular}),
    [](const ::testing::TestParamInfo<HostileEntry>& info) { return std::string(info.param.name); });

TEST_F(HostileFileTest, AWellFormedFileOverTheLimitIsRefusedAndNeverWritten)
{
    Platform::PreferenceMap values;
    // The value alone fills the limit, so the header, key and checksum push the encoded file over
    // it. The codec still encodes it; the limit is enforced by the store.
    values.emplace("blob", std::string(PreferenceStore::MAX_FILE_BYTES, 'x'));
    const std::optional<Bytes> tooLarge = Platform::PreferenceCodec::Encode(values);
    ASSERT_TRUE(tooLarge);
    WriteRaw(File(), *tooLarge);
    values.clear();

    PreferenceStore store(File());
    // The bytes are a valid encoding, so size is the only ground for setting the file aside.
    EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::SetAside);
    EXPECT_FALSE(store.HasKey("blob"));

    store.SetInt("gen", 1);
    ASSERT_TRUE(store.Save());
    // A small successful save gives a baseline. The oversized save must then fail with these bytes
    // unchanged and no temporary file left behind.
    const Bytes saved = ReadRaw(File());
    store.SetString("blob", std::string(PreferenceStore::MAX_FILE_BYTES, 'x'));
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.LastSaveResult().Code(), std::errc::file_too_large);
    EXPECT_EQ(ReadRaw(File()), saved);
    EXPECT_EQ(EntryType(WriteStream::TemporaryPathFor(File())), std::filesystem::file_type::not_found);
}

TEST_F(HostileFileTest, ADirectoryAtTheTemporaryPathIsSetAsideAndSavesSucceed)
{
    const std::filesystem::path temporary = WriteStream::TemporaryPathFor(File());
    std::filesystem::create_directories(temporary / "inner");

    PreferenceStore store(File());
    EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::NoFile);
    store.SetInt("gen", 1);
    ASSERT_TRUE(store.Save()) << store.LastSaveResult().Message();
    // The child directory moves along with its parent, so nothing inside the obstacle is lost.
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "prefs.dat.tmp.corrupt-1" / "inner"));

    // One that turns up while the app runs is no different.
    std::filesystem::create_directories(temporary / "inner");
    store.SetInt("gen", 2);
    ASSERT_TRUE(store.Save()) << store.LastSaveResult().Message();
    // The name ending in 1 is still taken by the first directory, so the number goes up instead of
    // overwriting it.
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "prefs.dat.tmp.corrupt-2"));
    EXPECT_EQ(PreferenceStore(File()).GetInt("gen"), 2);
}

TEST_F(HostileFileTest, AFifoAtTheTemporaryPathDoesNotStallASave)
{
    PreferenceStore store(File());
    const std::filesystem::path temporary = WriteStream::TemporaryPathFor(File());
    // Made after the store is constructed, so Save itself has to cope with it. A plain blocking
    // open for writing would wait for a reader that never comes.
    MakeFifo(temporary);
    store.SetInt("gen", 4);
    bool saved = false;
    ASSERT_TRUE(FinishesWithoutWaitingOn(temporary, [&] { saved = store.Save(); }));
    EXPECT_TRUE(saved) << store.LastSaveResult().Message();
    EXPECT_EQ(PreferenceStore(File()).GetInt("gen"), 4);
}

}
