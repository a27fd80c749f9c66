/*
 * Reads a regular file from a POSIX descriptor, in pieces through a 64 KiB buffer or whole with
 * ReadToEnd. The constructor opens the file, checks its type and notes its size, leaving a failure
 * in m_status. Piecewise reads all go through Read, which calls Fill whenever the buffer is
 * drained. ReadToEnd takes over what is still buffered and then reads straight into its result, so
 * it can follow piecewise reads. m_position counts bytes handed to the caller, not bytes taken
 * from the descriptor.
 */
#include "platform/storage/ReadStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace Platform
{
namespace
{

constexpr std::size_t BUFFER_BYTES = 64 * 1024;

}

ReadStream::ReadStream(std::filesystem::path path) : m_path(std::move(path))
{
    // Non-blocking, so that a FIFO put where a file belongs cannot stall the open waiting for a
    // writer; the type is then checked on the descriptor itself, which no rename can swap.
    m_file = detail::PosixFile::Open(m_path, O_RDONLY | O_NONBLOCK, m_status);
    if (!m_file.IsOpen())
    {
        return;
    }
    struct stat info{};
    if (::fstat(m_file.Fd(), &info) != 0)
    {
        m_status = detail::ErrnoFailure(errno, "stat", m_path);
        return;
    }
    if (S_ISDIR(info.st_mode))
    {
        m_status = detail::ErrnoFailure(EISDIR, "open", m_path);
        return;
    }
    if (!S_ISREG(info.st_mode))
    {
        // Devices, FIFOs and sockets can block or never end (a link to /dev/zero).
        m_status = FileResult::Failure(std::make_error_code(std::errc::invalid_argument),
                                       "open '" + m_path.string() + "': not a regular file");
        return;
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
}

bool ReadStream::AtEnd() const
{
    // The size test makes this true right after the last byte, without another read: once 10 bytes
    // of a 10-byte file are taken, m_endOfFile is still false but m_position has reached m_size.
    return m_bufferPos == m_buffer.size() && (m_endOfFile || m_position >= m_size);
}

// Overwrites the buffer, so it may be called only when every buffered byte has been consumed. An
// error sets m_endOfFile just as the real end does, which stops further reads.
bool ReadStream::Fill()
{
    if (!IsOpen() || m_endOfFile)
    {
        return false;
    }
    m_buffer.resize(BUFFER_BYTES);
    m_bufferPos = 0;
    const std::ptrdiff_t got = m_file.ReadSome(m_buffer, m_path, m_status);
    if (got <= 0)
    {
        m_buffer.clear();
        m_endOfFile = true;
        return false;
    }
    m_buffer.resize(static_cast<std::size_t>(got));
    return true;
}

std::size_t ReadStream::Read(std::span<std::uint8_t> bytes)
{
    std::size_t copied = 0;
    while (copied < bytes.size() && IsOpen())
    {
        if (m_bufferPos == m_buffer.size() && !Fill())
        {
            break;
        }
        // A request may span refills: with 30 bytes buffered, a read of 100 copies 30, fills again
        // and copies up to 70 more.
        const std::size_t n = std::min(bytes.size() - copied, m_buffer.size() - m_bufferPos);
        std::memcpy(bytes.data() + copied, m_buffer.data() + m_bufferPos, n);
        m_bufferPos += n;
        copied += n;
    }
    m_position += copied;
    return copied;
}

bool ReadStream::ReadExact(std::span<std::uint8_t> bytes)
{
    if (Read(bytes) == bytes.size())
    {
        return true;
    }
    // A short read keeps a failure already recorded and is called an unexpected end only when
    // there is none. The bytes it did get stay consumed.
    if (m_status.Ok())
    {
        m_status = FileResult::Failure(std::make_error_code(std::errc::result_out_of_range),
                                       "read '" + m_path.string() + "': unexpected end of file");
    }
    return false;
}

std::optional<std::uint32_t> ReadStream::ReadUInt32()
{
    std::uint8_t b[4];
    if (!ReadExact(b))
    {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::optional<std::int32_t> ReadStream::ReadInt32()
{
    const std::optional<std::uint32_t> value = ReadUInt32();
    if (!value)
    {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<std::vector<std::uint8_t>> ReadStream::ReadToEnd(std::uint64_t maxBytes)
{
    if (!IsOpen())
    {
        return std::nullopt;
    }
    const auto tooLarge = [this, maxBytes] {
        m_status =
            FileResult::Failure(std::make_error_code(std::errc::file_too_large),
                                "read '" + m_path.string() + "': more than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    };
    // The limit applies to what is left, not to the whole file: size 100, position 20 and a limit
    // of 50 leave 80 and are refused before any allocation. The first comparison keeps the
    // subtraction from wrapping when the position is past the noted size.
    if (m_size > m_position && m_size - m_position > maxBytes)
    {
        return tooLarge();
    }
    // A read never throws, even when the memory for what it was asked to hold is not there.
    try
    {
        // The descriptor already stands beyond the buffered bytes, so they must come first or the
        // result would have a gap.
        std::vector<std::uint8_t> out(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_bufferPos), m_buffer.end());
        m_position += out.size();
        m_buffer.clear();
        m_bufferPos = 0;
        // The size at open is only a hint: a file that grew or shrank since is read as it is now.
        if (m_size > m_position)
        {
            out.reserve(static_cast<std::size_t>(m_size - m_position) + out.size());
        }
        while (!m_endOfFile)
        {
            // Checked before each further read, so a file that keeps growing overshoots the limit
            // by no more than one chunk before it is refused.
            if (out.size() > maxBytes)
            {
                return tooLarge();
            }
            const std::size_t filled = out.size();
            out.resize(filled + BUFFER_BYTES);
            const std::ptrdiff_t got = m_file.ReadSome(std::span(out.data() + filled, BUFFER_BYTES), m_path, m_status);
            if (got < 0)
            {
                return std::nullopt;
            }
            // Trims the chunk to what arrived; at the end of the file got is 0 and the whole chunk
            // goes.
            out.resize(filled + static_cast<std::size_t>(got));
            m_position += static_cast<std::uint64_t>(got);
            m_endOfFile = got == 0;
        }
        if (out.size() > maxBytes)
        {
            return tooLarge();
        }
        return out;
    }
    catch (const std::bad_alloc&)
    {
        m_status = FileResult::Failure(std::make_error_code(std::errc::not_enough_memory),
                                       "read '" + m_path.string() + "': out of memory");
    }
    catch (const std::length_error&)
    {
        // The vector throws this instead of bad_alloc when the size asked for exceeds what it can
        // ever hold, so both get the same error.
        m_status = FileResult::Failure(std::make_error_code(std::errc::not_enough_memory),
                                       "read '" + m_path.string() + "': out of memory");
    }
    return std::nullopt;
}

}
