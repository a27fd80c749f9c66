#pragma once

#include "platform/storage/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Platform::detail
{

// Owns one open file descriptor; closes it on destruction. Move-only.
class PosixFile
{
public:
    PosixFile() = default;
    explicit PosixFile(int fd) : m_fd(fd) {}
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    // Opens with open(2) flags (O_CLOEXEC is added); on failure IsOpen() is false and `result`
    // tells why.
    static PosixFile Open(const std::filesystem::path& path, int flags, FileResult& result);

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    // Writes every byte, retrying short writes and EINTR.
    FileResult WriteAll(std::span<const std::uint8_t> bytes, const std::filesystem::path& path);

    // Reads up to bytes.size() bytes, retrying EINTR; 0 at the end of the file. -1 on error,
    // with `result` set.
    std::ptrdiff_t ReadSome(std::span<std::uint8_t> bytes, const std::filesystem::path& path,
                            FileResult& result);

    FileResult Sync(const std::filesystem::path& path);

    // Closes now and reports a failed close (which can carry a delayed write error).
    FileResult Close(const std::filesystem::path& path);

private:
    int m_fd = -1;
};

FileResult ErrnoFailure(int error, std::string_view operation, const std::filesystem::path& path);

// Makes a rename or a newly created file in `directory` durable.
FileResult SyncDirectory(const std::filesystem::path& directory);

// The directory that holds `path` ("." for a bare file name).
std::filesystem::path ParentOf(const std::filesystem::path& path);

}
