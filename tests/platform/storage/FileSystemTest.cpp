/*
 * Exercises file and directory operations against real entries in a temporary directory, checking
 * both the returned result and what is left on disk. Most operations are called as static
 * functions on paths under the fixture's directory; the first test alone builds a FileSystem
 * object, from two root paths. Raw helpers set up and read back contents in several tests, so
 * those checks do not lean on the calls under test. Refused operations are followed by checks that
 * the entries involved are still there.
 */
#include "platform/storage/FileSystem.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Platform::FileResult;
using Platform::FileSystem;
using Platform::WriteMode;
using PlatformTest::ReadRaw;
using PlatformTest::TempDirectory;
using PlatformTest::WriteRaw;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds a new fixture object for each test, so every test has its own m_dir and names
// such as "file" can be reused without clashing.
class FileSystemTest : public ::testing::Test
{
protected:
    TempDirectory m_dir;
};

TEST_F(FileSystemTest, RootsAreCreatedOnFirstUse)
{
    const std::filesystem::path data = m_dir / "app" / "data";
    const std::filesystem::path cache = m_dir / "app" / "cache";
    FileSystem fs(data, cache);
    // Checked before either getter is called, because construction alone must leave the disk
    // untouched.
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_FALSE(std::filesystem::exists(cache));

    // Each getter creates only the root it returns. The cache must still be absent after the data
    // path is asked for, so the order of these checks matters.
    EXPECT_EQ(fs.PersistentDataPath(), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_EQ(fs.TemporaryCachePath(), cache);
    EXPECT_TRUE(std::filesystem::is_directory(cache));
}

TEST_F(FileSystemTest, ExistsTellsFilesFromDirectories)
{
    WriteRaw(m_dir / "file", {1});
    std::filesystem::create_directories(m_dir / "dir");
    struct Case
    {
        const char* name;
        bool file;
        bool directory;
    };
    // The "missing" row expects false from both calls, which shows that neither is simply the
    // negation of the other.
    for (const Case& c : {Case{"file", true, false}, Case{"dir", false, true}, Case{"missing", false, false}})
    {
        EXPECT_EQ(FileSystem::Exists(m_dir / c.name), c.file) << c.name;
        EXPECT_EQ(FileSystem::DirectoryExists(m_dir / c.name), c.directory) << c.name;
    }
}

TEST_F(FileSystemTest, CreateDirectoryMakesParentsAndRefusesAFile)
{
    EXPECT_TRUE(FileSystem::CreateDirectory(m_dir / "a" / "b" / "c"));
    EXPECT_TRUE(FileSystem::DirectoryExists(m_dir / "a" / "b" / "c"));
    EXPECT_TRUE(FileSystem::CreateDirectory(m_dir / "a")) << "an existing directory is success";

    WriteRaw(m_dir / "file", {1});
    EXPECT_FALSE(FileSystem::CreateDirectory(m_dir / "file"));
    // Fails because a regular file stands where a parent directory would be needed.
    EXPECT_FALSE(FileSystem::CreateDirectory(m_dir / "file" / "sub"));
    EXPECT_FALSE(FileSystem::CreateDirectory(""));
}

TEST_F(FileSystemTest, MoveKeepsAnExistingDestinationUnlessAskedToReplace)
{
    WriteRaw(m_dir / "from", {1});
    WriteRaw(m_dir / "to", {2});

    // Without the third argument an occupied destination is an error, and both files must keep
    // their bytes: 2 in "to" and 1 in "from".
    const FileResult refused = FileSystem::Move(m_dir / "from", m_dir / "to");
    EXPECT_EQ(refused.Code(), std::errc::file_exists);
    EXPECT_EQ(ReadRaw(m_dir / "to"), Bytes{2});
    EXPECT_EQ(ReadRaw(m_dir / "from"), Bytes{1});

    EXPECT_TRUE(FileSystem::Move(m_dir / "from", m_dir / "to", true));
    EXPECT_EQ(ReadRaw(m_dir / "to"), Bytes{1});
    EXPECT_FALSE(FileSystem::Exists(m_dir / "from"));

    // Nothing exists at "new", so the move succeeds without the replace argument.
    EXPECT_TRUE(FileSystem::Move(m_dir / "to", m_dir / "new"));
    EXPECT_EQ(ReadRaw(m_dir / "new"), Bytes{1});

    EXPECT_EQ(FileSystem::Move(m_dir / "missing", m_dir / "x").Code(), std::errc::no_such_file_or_directory);
}

TEST_F(FileSystemTest, MoveRenamesDirectories)
{
    std::filesystem::create_directories(m_dir / "d1" / "inner");
    WriteRaw(m_dir / "d1" / "inner" / "f", {7});
    EXPECT_TRUE(FileSystem::Move(m_dir / "d1", m_dir / "d2"));
    EXPECT_EQ(ReadRaw(m_dir / "d2" / "inner" / "f"), Bytes{7});
    EXPECT_FALSE(FileSystem::DirectoryExists(m_dir / "d1"));
}

TEST_F(FileSystemTest, DeleteRemovesFilesOnly)
{
    WriteRaw(m_dir / "file", {1});
    std::filesystem::create_directories(m_dir / "dir");
    EXPECT_TRUE(FileSystem::Delete(m_dir / "file"));
    EXPECT_FALSE(FileSystem::Exists(m_dir / "file"));
    EXPECT_TRUE(FileSystem::Delete(m_dir / "file")) << "a missing file is success";
    // The directory is empty on purpose: std::filesystem::remove would delete an empty directory,
    // so this refusal has to come from a check of the entry's type.
    EXPECT_FALSE(FileSystem::Delete(m_dir / "dir"));
    EXPECT_TRUE(FileSystem::DirectoryExists(m_dir / "dir"));
}

TEST_F(FileSystemTest, DeleteDirectoryRemovesTheTreeAndRefusesAFile)
{
    std::filesystem::create_directories(m_dir / "tree" / "a" / "b");
    WriteRaw(m_dir / "tree" / "a" / "b" / "f", {1});
    WriteRaw(m_dir / "file", {1});

    EXPECT_TRUE(FileSystem::DeleteDirectory(m_dir / "tree"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "tree"));
    EXPECT_TRUE(FileSystem::DeleteDirectory(m_dir / "tree")) << "a missing directory is success";
    // std::filesystem::remove_all would accept a plain file, so the kind of entry must be checked
    // first and the file must survive.
    EXPECT_EQ(FileSystem::DeleteDirectory(m_dir / "file").Code(), std::errc::not_a_directory);
    EXPECT_TRUE(FileSystem::Exists(m_dir / "file"));
    EXPECT_FALSE(FileSystem::DeleteDirectory(""));
}

TEST_F(FileSystemTest, WholeFilesRoundTripInEveryWriteMode)
{
    // Zero bytes catch code that stops at a terminator, and 10 and 13 catch newline translation.
    const Bytes binary = {0, 255, 10, 13, 0, 'x'};
    for (WriteMode mode : {WriteMode::AtomicReplace, WriteMode::Truncate})
    {
        const std::filesystem::path file = m_dir / "whole";
        // The old content is 1000 bytes and the new one 6, so a write that failed to cut the file
        // would leave a tail of 'o'. It also gives the second mode the same starting point.
        WriteRaw(file, Bytes(1000, 'o'));
        ASSERT_TRUE(FileSystem::WriteAllBytes(file, binary, mode));
        EXPECT_EQ(FileSystem::ReadAllBytes(file), binary);
        ASSERT_TRUE(FileSystem::WriteAllText(file, "text\n", mode));
        EXPECT_EQ(FileSystem::ReadAllText(file), "text\n");
        // Writing nothing must still empty the file. Reading it gives an engaged optional holding
        // an empty vector, which is distinct from the nullopt of a failed read.
        ASSERT_TRUE(FileSystem::WriteAllText(file, "", mode));
        EXPECT_EQ(FileSystem::ReadAllBytes(file), Bytes{});
    }
    EXPECT_FALSE(FileSystem::Exists(m_dir / "whole.tmp"));
}

TEST_F(FileSystemTest, FailuresComeBackAsResults)
{
    const std::filesystem::path missing = m_dir / "nowhere" / "file";
    FileResult error;
    EXPECT_EQ(FileSystem::ReadAllBytes(missing, &error), std::nullopt);
    EXPECT_EQ(error.Code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileSystem::ReadAllText(m_dir.Path(), &error), std::nullopt);
    EXPECT_FALSE(error.Ok());

    const FileResult written = FileSystem::WriteAllText(missing, "x");
    EXPECT_EQ(written.Code(), std::errc::no_such_file_or_directory);
    // The message has to name the path, so that a logged failure can be traced to its file.
    EXPECT_NE(written.Message().find(m_dir.Path().string()), std::string::npos);
    // A failed write must not create the missing parent directory as a side effect.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "nowhere"));
}

}
