/*
 * Gathers written bytes in a buffer and hands them to a PosixFile, either on the target itself or
 * on a temporary sibling that is renamed at the end. The typed writes all end in the span overload
 * of Write, which calls Flush when the buffer would overflow. Commit then flushes, syncs, closes
 * and renames, in that order. m_status keeps the first failure, and m_finished tells the
 * destructor that nothing is left to do.
 */
#include "platform/storage/WriteStream.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace Platform
{
namespace
{

// Large enough that a save-file write is one system call, small enough to keep on hand per stream.
constexpr std::size_t BUFFER_BYTES = 64 * 1024;

// For AtomicReplace, O_TRUNC applies to the temporary file and clears what an interrupted earlier
// write may have left in it.
int OpenFlags(WriteMode mode)
{
    switch (mode)
    {
    case WriteMode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    case WriteMode::AtomicReplace:
    case WriteMode::Truncate:
        break;
    }
    return O_WRONLY | O_CREAT | O_TRUNC;
}

}

WriteStream::WriteStream(std::filesystem::path path, WriteMode mode)
    : m_path(std::move(path)), m_mode(mode)
{
    m_writePath = m_mode == WriteMode::AtomicReplace ? TemporaryPathFor(m_path) : m_path;
    m_file = detail::PosixFile::Open(m_writePath, OpenFlags(m_mode), m_status);
    if (m_file.IsOpen())
    {
        m_buffer.reserve(BUFFER_BYTES);
    }
    else
    {
        // With nothing opened, Commit goes straight to returning the open error.
        m_finished = true;
    }
}

WriteStream::~WriteStream()
{
    // A moved-from stream ends here too: its descriptor is gone, and the temporary file now
    // belongs to the stream that took it over.
    if (m_finished || !m_file.IsOpen())
    {
        return;
    }
    if (m_mode == WriteMode::AtomicReplace)
    {
        Discard();
        return;
    }
    Flush();
    m_file.Close(m_writePath);
}

bool WriteStream::Write(std::span<const std::uint8_t> bytes)
{
    if (!IsOpen() || m_finished)
    {
        return false;
    }
    // Keeps the buffer within its reserved size. With 60000 bytes held, 10000 more would make
    // 70000, above 65536, so the 60000 are written first.
    if (m_buffer.size() + bytes.size() > BUFFER_BYTES)
    {
        if (!Flush())
        {
            return false;
        }
        // A large block skips the buffer. The flush above has already sent the earlier bytes, so
        // the order in the file holds.
        if (bytes.size() >= BUFFER_BYTES)
        {
            const FileResult written = m_file.WriteAll(bytes, m_writePath);
            if (!written)
            {
                Fail(written);
                return false;
            }
            m_bytesWritten += bytes.size();
            return true;
        }
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    m_bytesWritten += bytes.size();
    return true;
}

bool WriteStream::Write(std::string_view text)
{
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool WriteStream::WriteUInt32(std::uint32_t value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value),
        static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 24),
    };
    return Write(std::span<const std::uint8_t>(bytes));
}

bool WriteStream::WriteInt32(std::int32_t value)
{
    return WriteUInt32(static_cast<std::uint32_t>(value));
}

FileResult WriteStream::Commit()
{
    if (m_finished)
    {
        return m_status;
    }
    m_finished = true;
    if (m_status.Ok() && Flush())
    {
        // The data must reach storage before the rename, or a crash could leave the target name on
        // an incomplete file.
        FileResult step = m_file.Sync(m_writePath);
        if (step)
        {
            step = m_file.Close(m_writePath);
        }
        if (step && m_mode == WriteMode::AtomicReplace)
        {
            if (std::rename(m_writePath.c_str(), m_path.c_str()) != 0)
            {
                step = detail::ErrnoFailure(errno, "rename", m_writePath);
            }
            else
            {
                // The target is already replaced at this point, so a failure here is reported
                // although the new file is in place.
                step = detail::SyncDirectory(detail::ParentOf(m_path));
            }
        }
        if (!step)
        {
            Fail(step);
        }
    }
    if (!m_status.Ok() && m_mode == WriteMode::AtomicReplace)
    {
        Discard();
    }
    // Does nothing after a successful close; it matters when the flush or the sync failed in the
    // other modes.
    m_file.Close(m_writePath);
    return m_status;
}

std::filesystem::path WriteStream::TemporaryPathFor(const std::filesystem::path& path)
{
    // A sibling shares the target's directory, as rename cannot cross file systems. "save.dat"
    // goes through "save.dat.tmp".
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool WriteStream::Flush()
{
    if (m_buffer.empty())
    {
        return m_status.Ok();
    }
    const FileResult written = m_file.WriteAll(m_buffer, m_writePath);
    // Cleared even after a failed write, so the same bytes are not sent a second time by a later
    // flush.
    m_buffer.clear();
    if (!written)
    {
        Fail(written);
        return false;
    }
    return true;
}

void WriteStream::Fail(FileResult failure)
{
    if (m_status.Ok())
    {
        m_status = std::move(failure);
    }
}

void WriteStream::Discard()
{
    m_file.Close(m_writePath);
    ::unlink(m_writePath.c_str());
    m_buffer.clear();
    m_finished = true;
}

}
