#pragma once

#include "platform/storage/FileResult.h"
#include "platform/storage/ReadStream.h"
#include "platform/storage/WriteStream.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Application;

// The app's two storage roots and whole-file operations.
//
// The persistent data directory keeps what must survive (saved data, the back-end cache); the
// temporary cache directory holds what may be lost at any time (downloaded images). Both come
// from the application's configuration and are created on first use.
//
// The static operations take any path and never throw: failures come back as a FileResult or an
// empty optional. Paths built from outside input must be reduced to safe names by the caller.
// They are safe on any thread, but two writers must not write the same path at the same time.
class FileSystem
{
public:
    // The roots of the application's configuration (dataDir, cacheDir).
    explicit FileSystem(Application& app);
    FileSystem(std::filesystem::path persistentDataPath, std::filesystem::path temporaryCachePath);

    // Created (with its parents) when first asked for; a failed creation is tried again on the
    // next call, and operations under the path then report their own failures. Main thread.
    const std::filesystem::path& PersistentDataPath();
    const std::filesystem::path& TemporaryCachePath();

    // True for an existing entry that is not a directory.
    static bool Exists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);

    // Creates the directory and its missing parents; an existing directory is success.
    static FileResult CreateDirectory(const std::filesystem::path& path);

    // Renames a file or directory. Without `replaceExisting` an existing destination is a failure
    // and stays untouched. A file moved across file systems is copied atomically, then removed.
    static FileResult Move(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool replaceExisting = false);

    // Deletes a file; a missing file is success, a directory is a failure.
    static FileResult Delete(const std::filesystem::path& path);

    // Deletes a directory with everything in it; a missing directory is success, a file is a failure.
    static FileResult DeleteDirectory(const std::filesystem::path& path);

    // The whole file, or nullopt (with the reason in `error` when given). Only a regular file is
    // read, and one of more than `maxBytes` is refused with file_too_large (see ReadStream).
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path,
                                                                 FileResult* error = nullptr,
                                                                 std::uint64_t maxBytes = ReadStream::UNLIMITED_BYTES);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path, FileResult* error = nullptr,
                                                  std::uint64_t maxBytes = ReadStream::UNLIMITED_BYTES);

    // Writes the whole file. The default mode replaces it atomically (see WriteMode); the parent
    // directory must exist.
    static FileResult WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                    WriteMode mode = WriteMode::AtomicReplace);
    static FileResult WriteAllText(const std::filesystem::path& path, std::string_view text,
                                   WriteMode mode = WriteMode::AtomicReplace);

private:
    static void EnsureDirectory(const std::filesystem::path& path, bool& created);

    std::filesystem::path m_persistentDataPath;
    std::filesystem::path m_temporaryCachePath;
    bool m_persistentCreated = false;
    bool m_temporaryCreated = false;
};

}
