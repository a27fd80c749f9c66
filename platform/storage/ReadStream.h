#pragma once

#include "platform/storage/FileResult.h"
#include "platform/storage/detail/PosixFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Platform
{

// A buffered binary reader over one file. Integers are read little-endian, whatever the host.
// A failed read (an I/O error, or too few bytes left for ReadExact or an integer) is kept in
// Status(); the stream then reads nothing more. A stream belongs to one thread at a time.
class ReadStream
{
public:
    static constexpr std::uint64_t UNLIMITED_BYTES = std::numeric_limits<std::uint64_t>::max();

    // Only a regular file opens: a directory fails with is_a_directory, any other kind (a FIFO,
    // a device, a socket) with invalid_argument, and opening never waits for a writer.
    explicit ReadStream(std::filesystem::path path);
    ReadStream(ReadStream&&) noexcept = default;
    ReadStream& operator=(ReadStream&&) noexcept = default;
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    // True while the file is open and nothing has failed.
    bool IsOpen() const { return m_file.IsOpen() && m_status.Ok(); }
    const FileResult& Status() const { return m_status; }
    const std::filesystem::path& Path() const { return m_path; }

    // Size of the file when it was opened, in bytes.
    std::uint64_t Size() const { return m_size; }
    // Bytes consumed so far.
    std::uint64_t Position() const { return m_position; }
    // True once every byte has been consumed.
    bool AtEnd() const;

    // Copies up to bytes.size() bytes; returns how many (fewer only at the end or on failure).
    std::size_t Read(std::span<std::uint8_t> bytes);
    // All of bytes.size() or a failure.
    bool ReadExact(std::span<std::uint8_t> bytes);
    std::optional<std::int32_t> ReadInt32();
    std::optional<std::uint32_t> ReadUInt32();
    // Everything from the current position to the end. More than `maxBytes` is a failure
    // (file_too_large), found before the memory is taken when the size at open already tells;
    // so is memory running out (not_enough_memory). Never throws.
    std::optional<std::vector<std::uint8_t>> ReadToEnd(std::uint64_t maxBytes = UNLIMITED_BYTES);

private:
    bool Fill();

    std::filesystem::path m_path;
    detail::PosixFile m_file;
    FileResult m_status;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufferPos = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    bool m_endOfFile = false;
};

}
