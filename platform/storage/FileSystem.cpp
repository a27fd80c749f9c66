/*
 * Creates, moves, deletes, reads and writes files, with outcomes carried as FileResult values. The
 * two configured directories are made on first use, when their getters go through EnsureDirectory.
 * Move tries a rename and, across devices, falls back on this class's own read, write and delete.
 * Text calls pass through the byte calls, which hand the work to ReadStream and WriteStream.
 */
#include "platform/storage/FileSystem.h"

#include "platform/engine/Application.h"
#include "platform/storage/ReadStream.h"
#include "platform/storage/detail/PosixFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <utility>

namespace Platform
{
namespace
{

FileResult FilesystemFailure(std::error_code code, std::string_view operation, const std::filesystem::path& path)
{
    std::string message(operation);
    message += " '";
    message += path.string();
    message += "': ";
    message += code.message();
    return FileResult::Failure(code, std::move(message));
}

FileResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The kernel tests the target and renames in one step, so a file that appears meanwhile isn't
    // overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        return FileResult::Success();
    }
    // These two can mean that the flag isn't supported; any other error, such as EEXIST for a
    // taken target, is final.
    if (errno != EINVAL && errno != ENOSYS)
    {
        return detail::ErrnoFailure(errno, "move", from);
    }
    // The file system cannot refuse atomically; a check first is the best it allows.
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link at the target counts as taken. A
    // status that can't be read isn't not_found either, so the move is refused.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found)
    {
        return detail::ErrnoFailure(EEXIST, "move", to);
    }
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        return detail::ErrnoFailure(errno, "move", from);
    }
    return FileResult::Success();
}

}

FileSystem::FileSystem(Application& app) : FileSystem(app.Config().dataDir, app.Config().cacheDir) {}

FileSystem::FileSystem(std::filesystem::path persistentDataPath, std::filesystem::path temporaryCachePath)
    : m_persistentDataPath(std::move(persistentDataPath)), m_temporaryCachePath(std::move(temporaryCachePath))
{
}

const std::filesystem::path& FileSystem::PersistentDataPath()
{
    EnsureDirectory(m_persistentDataPath, m_persistentCreated);
    return m_persistentDataPath;
}

const std::filesystem::path& FileSystem::TemporaryCachePath()
{
    EnsureDirectory(m_temporaryCachePath, m_temporaryCreated);
    return m_temporaryCachePath;
}

void FileSystem::EnsureDirectory(const std::filesystem::path& path, bool& created)
{
    // The flag is set only on success, so a failed creation is tried again at the next call; the
    // getter returns the path either way.
    if (!created && !path.empty())
    {
        created = CreateDirectory(path).Ok();
    }
}

bool FileSystem::Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool FileSystem::DirectoryExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

FileResult FileSystem::CreateDirectory(const std::filesystem::path& path)
{
    if (path.empty())
    {
        return FileResult::Failure(std::make_error_code(std::errc::invalid_argument), "create directory: empty path");
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
    {
        return FilesystemFailure(ec, "create directory", path);
    }
    // An existing directory is no error above, so success is judged by what the path now is.
    if (!DirectoryExists(path))
    {
        return FilesystemFailure(std::make_error_code(std::errc::not_a_directory), "create directory", path);
    }
    return FileResult::Success();
}

FileResult FileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to, bool replaceExisting)
{
    FileResult moved;
    if (replaceExisting)
    {
        if (std::rename(from.c_str(), to.c_str()) != 0)
        {
            moved = detail::ErrnoFailure(errno, "move", from);
        }
    }
    else
    {
        moved = RenameNoReplace(from, to);
    }
    if (moved)
    {
        return detail::SyncDirectory(detail::ParentOf(to));
    }
    // Only a cross-device error on something Exists accepts goes on to the copy; a directory keeps
    // the rename's error.
    if (moved.Code() != std::errc::cross_device_link || !Exists(from))
    {
        return moved;
    }
    std::error_code ec;
    // A cross-device error doesn't tell whether the target is taken, and the write below replaces,
    // so the target is tested here.
    if (!replaceExisting && std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found)
    {
        return detail::ErrnoFailure(EEXIST, "move", to);
    }
    FileResult readError;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(from, &readError);
    if (!bytes)
    {
        return readError;
    }
    FileResult written = WriteAllBytes(to, *bytes, WriteMode::AtomicReplace);
    if (!written)
    {
        return written;
    }
    // The source goes last, once its copy is committed: a failed read or write leaves it in place,
    // and a failed delete leaves both files.
    return Delete(from);
}

FileResult FileSystem::Delete(const std::filesystem::path& path)
{
    // A missing file counts as deleted, so repeating the call succeeds. unlink removes a link
    // itself, not its target.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        return detail::ErrnoFailure(errno, "delete", path);
    }
    return FileResult::Success();
}

FileResult FileSystem::DeleteDirectory(const std::filesystem::path& path)
{
    if (path.empty())
    {
        return FileResult::Failure(std::make_error_code(std::errc::invalid_argument), "delete directory: empty path");
    }
    std::error_code ec;
    // Looks at the path itself, so a link to a directory ends as not_a_directory below and the
    // tree behind it is untouched.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    // Comes before the ec test because a missing path may set ec too, and it must count as
    // success.
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return FileResult::Success();
    }
    if (ec)
    {
        return FilesystemFailure(ec, "delete directory", path);
    }
    if (status.type() != std::filesystem::file_type::directory)
    {
        return FilesystemFailure(std::make_error_code(std::errc::not_a_directory), "delete directory", path);
    }
    std::filesystem::remove_all(path, ec);
    if (ec)
    {
        return FilesystemFailure(ec, "delete directory", path);
    }
    return FileResult::Success();
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::filesystem::path& path, FileResult* error,
                                                                  std::uint64_t maxBytes)
{
    ReadStream stream(path);
    std::optional<std::vector<std::uint8_t>> bytes = stream.ReadToEnd(maxBytes);
    // Written on success as well, so a caller's old error doesn't linger.
    if (error)
    {
        *error = stream.Status();
    }
    return bytes;
}

std::optional<std::string> FileSystem::ReadAllText(const std::filesystem::path& path, FileResult* error,
                                                   std::uint64_t maxBytes)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(path, error, maxBytes);
    if (!bytes)
    {
        return std::nullopt;
    }
    try
    {
        // Both buffers exist during this copy, so memory can run out even after a good read; that
        // becomes an error result instead of an exception.
        return std::string(bytes->begin(), bytes->end());
    }
    catch (const std::bad_alloc&)
    {
        if (error)
        {
            *error = FileResult::Failure(std::make_error_code(std::errc::not_enough_memory),
                                         "read '" + path.string() + "': out of memory");
        }
        return std::nullopt;
    }
}

FileResult FileSystem::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                     WriteMode mode)
{
    WriteStream stream(path, mode);
    stream.Write(bytes);
    return stream.Commit();
}

FileResult FileSystem::WriteAllText(const std::filesystem::path& path, std::string_view text, WriteMode mode)
{
    // The text is viewed as bytes without a copy, and its length excludes any terminator.
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

}
