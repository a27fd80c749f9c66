/*
 * Wraps the POSIX file calls so that errors come back as FileResult values carrying the operation
 * and the path. An m_fd of -1 means that nothing is owned, and moving, closing and destroying all
 * keep to that, so a descriptor is closed once. SyncDirectory builds on the same class by opening
 * a directory and syncing it.
 */
#include "platform/storage/detail/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace Platform::detail
{

PosixFile::PosixFile(PosixFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

// Closes the descriptor held so far before taking the other one; the self-check keeps an object
// from closing its own.
PosixFile& PosixFile::operator=(PosixFile&& other) noexcept
{
    if (this != &other)
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

PosixFile::~PosixFile()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
    }
}

PosixFile PosixFile::Open(const std::filesystem::path& path, int flags, FileResult& result)
{
    int fd = -1;
    do
    {
        // O_CLOEXEC keeps the descriptor out of programs started with exec. The mode 0644 counts
        // only when the file is created, and the umask can narrow it.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        result = ErrnoFailure(errno, "open", path);
        return PosixFile{};
    }
    // Overwrites whatever an earlier call left in `result`.
    result = FileResult::Success();
    return PosixFile{fd};
}

FileResult PosixFile::WriteAll(std::span<const std::uint8_t> bytes, const std::filesystem::path& path)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return ErrnoFailure(errno, "write", path);
        }
        // write may take only part: of 100 bytes with 60 written, the next round offers the
        // remaining 40.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return FileResult::Success();
}

// `result` is set only on an error, so callers must go by the return value. An empty span also
// gives 0, the same as the end of the file.
std::ptrdiff_t PosixFile::ReadSome(std::span<std::uint8_t> bytes, const std::filesystem::path& path,
                                   FileResult& result)
{
    for (;;)
    {
        const ssize_t got = ::read(m_fd, bytes.data(), bytes.size());
        if (got >= 0)
        {
            return got;
        }
        if (errno != EINTR)
        {
            result = ErrnoFailure(errno, "read", path);
            return -1;
        }
    }
}

FileResult PosixFile::Sync(const std::filesystem::path& path)
{
    if (::fsync(m_fd) != 0)
    {
        return ErrnoFailure(errno, "fsync", path);
    }
    return FileResult::Success();
}

FileResult PosixFile::Close(const std::filesystem::path& path)
{
    // m_fd is cleared before the close, so even after a failure the destructor cannot close a
    // number that the system may have given to another file. A second Close finds -1 and succeeds.
    const int fd = std::exchange(m_fd, -1);
    // close(2) must not be retried on EINTR on Linux: the descriptor is already released.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
    {
        return ErrnoFailure(errno, "close", path);
    }
    return FileResult::Success();
}

FileResult ErrnoFailure(int error, std::string_view operation, const std::filesystem::path& path)
{
    // errno values belong to the generic category, which lets SyncDirectory compare the code with
    // std::errc.
    const std::error_code code(error, std::generic_category());
    std::string message(operation);
    message += " '";
    message += path.string();
    message += "': ";
    message += code.message();
    return FileResult::Failure(code, std::move(message));
}

FileResult SyncDirectory(const std::filesystem::path& directory)
{
    FileResult result;
    // A directory can be opened only for reading, which is enough for fsync; O_DIRECTORY makes any
    // other kind of file fail.
    PosixFile dir = PosixFile::Open(directory, O_RDONLY | O_DIRECTORY, result);
    if (!dir.IsOpen())
    {
        return result;
    }
    const FileResult synced = dir.Sync(directory);
    // Some file systems cannot sync a directory; the rename is then as durable as they allow.
    if (!synced && (synced.Code() == std::errc::invalid_argument ||
                    synced.Code() == std::errc::operation_not_supported))
    {
        return FileResult::Success();
    }
    return synced;
}

std::filesystem::path ParentOf(const std::filesystem::path& path)
{
    std::filesystem::path parent = path.parent_path();
    // An empty path cannot be opened, while "." names the directory that a bare file name is
    // resolved in.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}
