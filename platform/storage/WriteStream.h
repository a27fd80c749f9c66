#pragma once

#include "platform/storage/FileResult.h"
#include "platform/storage/detail/PosixFile.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace Platform
{

enum class WriteMode
{
    // Written to "<path>.tmp", made durable, then renamed over the path at Commit. A crash or an
    // abandoned stream at any moment leaves the old file (or none) in place, never a torn one.
    AtomicReplace,
    // The file itself is truncated and written in place.
    Truncate,
    // Written at the end of the file, which is created when absent.
    Append,
};

// A buffered binary writer over one file. Integers are written little-endian, whatever the host.
// The first failure is kept: later writes do nothing and return false, and Commit returns it.
// A stream belongs to one thread at a time; two streams must not write the same path at once.
class WriteStream
{
public:
    explicit WriteStream(std::filesystem::path path, WriteMode mode = WriteMode::AtomicReplace);
    WriteStream(WriteStream&& other) noexcept = default;
    WriteStream& operator=(WriteStream&&) = delete;
    WriteStream(const WriteStream&) = delete;
    WriteStream& operator=(const WriteStream&) = delete;

    // Without a Commit: an atomic stream is discarded (its temporary file removed, the target
    // untouched); the other modes flush what was written and close.
    ~WriteStream();

    // True while the file is open and nothing has failed.
    bool IsOpen() const { return m_file.IsOpen() && m_status.Ok(); }
    const FileResult& Status() const { return m_status; }
    const std::filesystem::path& Path() const { return m_path; }
    std::uint64_t BytesWritten() const { return m_bytesWritten; }

    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::string_view text);
    bool WriteInt32(std::int32_t value);
    bool WriteUInt32(std::uint32_t value);

    // Flushes, syncs the data to storage and closes; an atomic stream then replaces the target
    // and syncs its directory. Returns the first failure of the stream's life. A second Commit
    // returns the same result without touching the file.
    FileResult Commit();

    // The temporary sibling that an atomic write of `path` goes through.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

private:
    bool Flush();
    void Fail(FileResult failure);
    void Discard();

    std::filesystem::path m_path;
    std::filesystem::path m_writePath;
    WriteMode m_mode;
    detail::PosixFile m_file;
    std::vector<std::uint8_t> m_buffer;
    FileResult m_status;
    std::uint64_t m_bytesWritten = 0;
    bool m_finished = false;
};

}
