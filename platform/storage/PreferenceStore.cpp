#include "platform/storage/PreferenceStore.h"

#include "platform/engine/Application.h"
#include "platform/engine/SameBits.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/WriteStream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace Platform
{
namespace
{

// Bounds the set-aside copies: past it the last name is reused, so a store that keeps breaking
// cannot fill the disk, while the first damaged files stay for diagnosis.
constexpr int MAX_SET_ASIDE_FILES = 16;

// Any entry counts, a directory or a dangling link included, so that setting aside never lands on
// something that is already there.
bool EntryExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Floats by their bits: 0 and -0 are stored differently, and a NaN is the same value as itself.
template<class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, float>)
    {
        return SameBits(a, b);
    }
    else
    {
        return a == b;
    }
}

// Renames `path` to the first free "<path>.corrupt-N"; the new name, or nullopt when it stayed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path)
{
    std::filesystem::path target;
    for (int n = 1; n <= MAX_SET_ASIDE_FILES; ++n)
    {
        target = path;
        target += ".corrupt-" + std::to_string(n);
        if (!EntryExists(target))
        {
            break;
        }
    }
    if (!FileSystem::Move(path, target, true))
    {
        return std::nullopt;
    }
    return target;
}
}

PreferenceStore::PreferenceStore(Application& app)
    : PreferenceStore(app.Config().dataDir / std::filesystem::path(FILE_NAME))
{
}

PreferenceStore::PreferenceStore(std::filesystem::path filePath) : m_filePath(std::move(filePath))
{
    Load();
}

void PreferenceStore::Load()
{
    // A temporary file left by a Save that was cut short holds nothing the store stands behind.
    ClearTemporaryFile();

    FileResult readResult;
    std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(m_filePath, &readResult, MAX_FILE_BYTES);
    if (!bytes)
    {
        if (readResult.Code() == std::errc::no_such_file_or_directory)
        {
            m_loadResult = PreferenceLoadResult::NoFile;
            return;
        }
        SetAside();
        return;
    }
    std::optional<PreferenceMap> values = PreferenceCodec::Decode(*bytes);
    if (!values)
    {
        SetAside();
        return;
    }
    m_values = std::move(*values);
    m_committed = std::move(*bytes);
    m_loadResult = PreferenceLoadResult::Loaded;
}

void PreferenceStore::SetAside()
{
    m_loadResult = PreferenceLoadResult::SetAside;
    m_setAsidePath = MoveAside(m_filePath);
}

FileResult PreferenceStore::ClearTemporaryFile()
{
    const std::filesystem::path temporary = WriteStream::TemporaryPathFor(m_filePath);
    const FileResult deleted = FileSystem::Delete(temporary);
    if (deleted)
    {
        return deleted;
    }
    // What unlink cannot remove (a directory) would block every later save; set aside, it is
    // still there to look at and no longer in the way.
    if (!MoveAside(temporary))
    {
        return deleted;
    }
    return FileResult::Success();
}

template<class T>
void PreferenceStore::Set(std::string_view key, T value)
{
    auto found = m_values.find(key);
    if (found == m_values.end())
    {
        m_values.emplace(std::string(key), std::move(value));
    }
    else
    {
        // The same value again leaves the store as clean as it was, so Save need not even encode.
        if (const T* current = std::get_if<T>(&found->second); current != nullptr && SameValue(*current, value))
        {
            return;
        }
        found->second = std::move(value);
    }
    m_dirty = true;
}

template<class T>
const T* PreferenceStore::Find(std::string_view key) const
{
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value)
{
    Set(key, value);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string value)
{
    Set(key, std::move(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    auto found = m_values.find(key);
    if (found != m_values.end())
    {
        m_values.erase(found);
        m_dirty = true;
    }
}

void PreferenceStore::DeleteAll()
{
    if (!m_values.empty())
    {
        m_dirty = true;
    }
    m_values.clear();
}

bool PreferenceStore::Save()
{
    if (!m_dirty)
    {
        return true;
    }
    std::optional<std::vector<std::uint8_t>> bytes = PreferenceCodec::Encode(m_values);
    if (!bytes)
    {
        m_lastSave = FileResult::Failure(std::make_error_code(std::errc::value_too_large),
                                         "save '" + m_filePath.string() + "': a value is too long");
        return false;
    }
    if (bytes->size() > MAX_FILE_BYTES)
    {
        // Written, it would be refused and set aside at the next start, taking every value with it.
        m_lastSave = FileResult::Failure(std::make_error_code(std::errc::file_too_large),
                                         "save '" + m_filePath.string() + "': more than " +
                                             std::to_string(MAX_FILE_BYTES) + " bytes");
        return false;
    }
    // Values set again to what they were: the file already holds these bytes, and a commit (two
    // flushes to the device) would only rewrite them.
    if (m_committed && *m_committed == *bytes)
    {
        m_dirty = false;
        m_lastSave = FileResult::Success();
        return true;
    }
    const std::filesystem::path directory = m_filePath.parent_path();
    if (!directory.empty() && !FileSystem::DirectoryExists(directory))
    {
        m_lastSave = FileSystem::CreateDirectory(directory);
        if (!m_lastSave)
        {
            return false;
        }
    }
    // Whatever sits at the temporary path goes first: a directory would fail the write and a FIFO
    // would stall it waiting for a reader.
    m_lastSave = ClearTemporaryFile();
    if (!m_lastSave)
    {
        return false;
    }
    m_lastSave = FileSystem::WriteAllBytes(m_filePath, *bytes, WriteMode::AtomicReplace);
    m_dirty = !m_lastSave.Ok();
    if (m_lastSave.Ok())
    {
        m_committed = std::move(*bytes);
    }
    else
    {
        m_committed.reset();
    }
    return m_lastSave.Ok();
}

}
