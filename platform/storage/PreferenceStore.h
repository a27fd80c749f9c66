#pragma once

#include "platform/storage/FileResult.h"
#include "platform/storage/PreferenceCodec.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Application;

enum class PreferenceLoadResult
{
    // No store file: the store starts empty.
    NoFile,
    Loaded,
    // The file was unreadable, damaged, larger than MAX_FILE_BYTES or not a regular file (a FIFO, a
    // device, a directory); it was renamed aside (see SetAsidePath) and the store starts empty.
    SetAside,
};

// The app's key-value preferences: 32-bit ints, 32-bit floats and strings under string keys.
//
// The file is read once, when the store is made; from then on every read and write touches only
// memory until Save. Save replaces the file atomically, so a crash at any moment leaves either the
// previous or the new contents on disk. A key holds one kind of value: setting it with another kind
// replaces the value, and a getter of another kind returns its default.
//
// Main thread only. As an application service it lives as long as the application; nothing is
// written unless Save is called.
class PreferenceStore
{
public:
    static constexpr std::string_view FILE_NAME = "prefs.dat";
    // The largest store file that is read; anything bigger is damaged by definition (the store
    // holds settings and save buckets of a few kilobytes) and is set aside unread. Save refuses
    // to write more.
    static constexpr std::uint64_t MAX_FILE_BYTES = 64ull * 1024 * 1024;

    // The store at <dataDir>/prefs.dat of the application's configuration.
    explicit PreferenceStore(Application& app);
    // The store at `filePath`; its directory is created by the first Save when missing.
    explicit PreferenceStore(std::filesystem::path filePath);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file when anything changed since the last successful Save; cheap
    // when nothing did, so it may be called as often as wanted. Values set again to what the file
    // already holds write nothing either. False when the write failed: the file then keeps its
    // previous contents and the next Save writes whatever the values are.
    bool Save();
    // The failure of the last Save, or success.
    const FileResult& LastSaveResult() const { return m_lastSave; }

    const std::filesystem::path& FilePath() const { return m_filePath; }
    PreferenceLoadResult LoadResult() const { return m_loadResult; }
    // Where a damaged file was moved at load, when it was.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return m_setAsidePath; }

private:
    void Load();
    void SetAside();
    FileResult ClearTemporaryFile();
    template<class T>
    void Set(std::string_view key, T value);
    template<class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path m_filePath;
    PreferenceMap m_values;
    bool m_dirty = false;
    // The bytes the file is known to hold: those read at load or last written. Unknown (empty)
    // after a failed write, which may have left either contents behind.
    std::optional<std::vector<std::uint8_t>> m_committed;
    PreferenceLoadResult m_loadResult = PreferenceLoadResult::NoFile;
    std::optional<std::filesystem::path> m_setAsidePath;
    FileResult m_lastSave;
};

}
