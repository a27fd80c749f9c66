// Any byte string given to the preference-file decoder must either be rejected or decode to values
// that encode back to exactly the same bytes (the format has one canonical form). The same bytes
// on disk must load into the store exactly when they decode, and be set aside otherwise, without
// anything thrown.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceCodec.h"
#include "platform/storage/PreferenceStore.h"

namespace {

const std::filesystem::path& WorkDirectory()
{
    static const std::filesystem::path s_directory = [] {
        std::error_code error;
        std::filesystem::path root = std::filesystem::temp_directory_path(error);
        if (error) {
            root = ".";
        }
        std::filesystem::path directory = root / ("qv-fuzz-preferences-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory, error);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkDirectory(), ignored);
        });
        return directory;
    }();
    return s_directory;
}

void CheckStoreLoad(std::span<const uint8_t> bytes, const std::optional<Platform::PreferenceMap>& decoded)
{
    const std::filesystem::path file = WorkDirectory() / "prefs.dat";
    if (!Platform::FileSystem::WriteAllBytes(file, bytes)) {
        return;
    }
    const Platform::PreferenceStore store(file);
    const bool loaded = store.LoadResult() == Platform::PreferenceLoadResult::Loaded;
    if (loaded != decoded.has_value()) {
        std::abort();
    }
    if (decoded) {
        for (const auto& [key, value] : *decoded) {
            if (!store.HasKey(key)) {
                std::abort();
            }
        }
    } else if (!store.SetAsidePath() || !Platform::FileSystem::Delete(*store.SetAsidePath())) {
        std::abort();
    }
    Platform::FileSystem::Delete(file);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    std::optional<Platform::PreferenceMap> decoded = Platform::PreferenceCodec::Decode(bytes);
    CheckStoreLoad(bytes, decoded);
    if (!decoded) {
        return 0;
    }
    std::optional<std::vector<uint8_t>> encoded = Platform::PreferenceCodec::Encode(*decoded);
    if (!encoded || encoded->size() != size || !std::equal(encoded->begin(), encoded->end(), data)) {
        std::abort();
    }
    return 0;
}
