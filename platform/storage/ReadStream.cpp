#include "platform/storage/ReadStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    m_file = detail::PosixFile::Open(m_path, O_RDONLY, m_status);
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
    m_size = static_cast<std::uint64_t>(info.st_size);
}

bool ReadStream::AtEnd() const
{
    return m_bufferPos == m_buffer.size() && (m_endOfFile || m_position >= m_size);
}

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

std::optional<std::vector<std::uint8_t>> ReadStream::ReadToEnd()
{
    if (!IsOpen())
    {
        return std::nullopt;
    }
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
        const std::size_t filled = out.size();
        out.resize(filled + BUFFER_BYTES);
        const std::ptrdiff_t got =
            m_file.ReadSome(std::span(out.data() + filled, BUFFER_BYTES), m_path, m_status);
        if (got < 0)
        {
            return std::nullopt;
        }
        out.resize(filled + static_cast<std::size_t>(got));
        m_position += static_cast<std::uint64_t>(got);
        m_endOfFile = got == 0;
    }
    return out;
}

}
