/*
 * Tests the binary file streams against raw bytes on disk. In its default mode the writer collects
 * data in a temporary file beside the target, and Commit puts it in place; destroying the writer
 * without Commit discards it. Truncate and Append work on the target directly. Errors on either
 * stream are kept as a status that can be queried, and later calls on a failed stream fail as
 * well.
 */
#include "platform/storage/ReadStream.h"
#include "platform/storage/WriteStream.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{

using Platform::ReadStream;
using Platform::WriteMode;
using Platform::WriteStream;
using PlatformTest::ReadRaw;
using PlatformTest::TempDirectory;
using PlatformTest::WriteRaw;
using Bytes = std::vector<std::uint8_t>;

class StreamTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return m_dir / "file.bin"; }
    std::filesystem::path Temporary() const { return WriteStream::TemporaryPathFor(File()); }

    TempDirectory m_dir;
};

TEST_F(StreamTest, IntegersAreLittleEndianAndReadBack)
{
    {
        WriteStream out(File());
        ASSERT_TRUE(out.IsOpen()) << out.Status().Message();
        EXPECT_TRUE(out.WriteInt32(-2));
        EXPECT_TRUE(out.WriteUInt32(0x01020304u));
        EXPECT_TRUE(out.Write("ok"));
        ASSERT_TRUE(out.Commit());
    }
    // In two's complement -2 is 0xFFFFFFFE, so its lowest byte FE comes first; 0x01020304 likewise
    // starts with 04. Strings are written as bare characters, with no length or terminator.
    EXPECT_EQ(ReadRaw(File()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 'o', 'k'}));

    ReadStream in(File());
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.Size(), 10u);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(in.ReadToEnd(), (Bytes{'o', 'k'}));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadInt32(), std::nullopt);
}

TEST_F(StreamTest, ReadingPastTheEndFailsAndStops)
{
    WriteRaw(File(), {1, 2, 3});
    ReadStream in(File());
    // Three bytes are there and four are needed.
    EXPECT_EQ(in.ReadInt32(), std::nullopt);
    EXPECT_FALSE(in.Status().Ok());
    std::uint8_t byte = 0;
    // The failure sticks: not even a single byte is handed out, though the file has three.
    EXPECT_EQ(in.Read(std::span(&byte, 1)), 0u);
}

TEST_F(StreamTest, MixedWriteSizesRoundTripAcrossTheBuffer)
{
    std::mt19937 rng(99);
    Bytes expected;
    {
        WriteStream out(File());
        // Mixes tiny pieces with sizes just below, at and far above 64 KiB, 331184 bytes in all,
        // so that pieces start at uneven offsets.
        for (std::size_t size : {1u, 7u, 65535u, 2u, 200000u, 3u, 65536u, 100u})
        {
            Bytes chunk(size);
            for (std::uint8_t& b : chunk)
            {
                b = static_cast<std::uint8_t>(rng());
            }
            ASSERT_TRUE(out.Write(chunk));
            expected.insert(expected.end(), chunk.begin(), chunk.end());
        }
        EXPECT_EQ(out.BytesWritten(), expected.size());
        ASSERT_TRUE(out.Commit());
    }
    ReadStream in(File());
    Bytes actual;
    std::uniform_int_distribution<std::size_t> pieceSize(1, 90000);
    while (!in.AtEnd())
    {
        Bytes piece(pieceSize(rng));
        // Read returns how many bytes it delivered, which near the end can be fewer than asked
        // for; shrinking the piece drops the unused rest.
        piece.resize(in.Read(piece));
        ASSERT_TRUE(in.Status().Ok());
        actual.insert(actual.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(in.Position(), expected.size());
    EXPECT_TRUE(actual == expected);
}

TEST_F(StreamTest, AtomicWriteShowsNothingUntilCommit)
{
    WriteRaw(File(), {'o', 'l', 'd'});
    WriteStream out(File());
    ASSERT_TRUE(out.Write(Bytes(100000, 'n')));
    // Even after 100000 bytes the target shows its old contents, while the new ones gather in the
    // temporary file.
    EXPECT_EQ(ReadRaw(File()), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(std::filesystem::exists(Temporary()));

    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadRaw(File()), Bytes(100000, 'n'));
    EXPECT_FALSE(std::filesystem::exists(Temporary()));
    // Commit closes the stream to further writing.
    EXPECT_FALSE(out.Write("late"));
    EXPECT_TRUE(out.Commit()) << "a second commit repeats the first result";
}

TEST_F(StreamTest, AnAbandonedAtomicWriteLeavesTheOldFile)
{
    WriteRaw(File(), {'o', 'l', 'd'});
    {
        WriteStream out(File());
        out.Write("new contents");
    }
    EXPECT_EQ(ReadRaw(File()), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(Temporary()));
}

TEST_F(StreamTest, TruncateAndAppendWriteInPlace)
{
    WriteRaw(File(), {'o', 'l', 'd', '!'});
    {
        WriteStream out(File(), WriteMode::Truncate);
        out.Write("ab");
        ASSERT_TRUE(out.Commit());
    }
    {
        WriteStream out(File(), WriteMode::Append);
        // No Commit here: in append mode the bytes still reach the file when the stream is
        // destroyed.
        out.Write("cd");
    }
    EXPECT_EQ(ReadRaw(File()), (Bytes{'a', 'b', 'c', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(Temporary()));
}

TEST_F(StreamTest, OpenFailuresAreReportedNotThrown)
{
    const std::filesystem::path missing = m_dir / "no-such-dir" / "file.bin";
    for (WriteMode mode : {WriteMode::AtomicReplace, WriteMode::Truncate, WriteMode::Append})
    {
        WriteStream out(missing, mode);
        EXPECT_FALSE(out.IsOpen());
        EXPECT_FALSE(out.Write("x"));
        // Commit on a stream that did not open passes on the error of the open, with the path in
        // its message.
        const Platform::FileResult result = out.Commit();
        EXPECT_EQ(result.Code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(result.Message().find("no-such-dir"), std::string::npos);
    }

    ReadStream absent(missing);
    EXPECT_FALSE(absent.IsOpen());
    EXPECT_EQ(absent.Status().Code(), std::errc::no_such_file_or_directory);
    // A failed read gives nullopt, which keeps it apart from an empty file.
    EXPECT_EQ(absent.ReadToEnd(), std::nullopt);

    // POSIX lets a directory be opened for reading, so the stream has to refuse it itself.
    ReadStream directory(m_dir.Path());
    EXPECT_FALSE(directory.IsOpen());
    EXPECT_EQ(directory.ReadToEnd(), std::nullopt);
}

TEST_F(StreamTest, AnAtomicWriteOverADirectoryFailsAndCleansUp)
{
    // A directory at the target path makes the final replacement fail. It must stay untouched, and
    // the temporary file must not be left behind.
    std::filesystem::create_directories(File());
    WriteStream out(File());
    out.Write("x");
    EXPECT_FALSE(out.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(Temporary()));
}

}
