/*
 * Loads language tables from JSON resources, keeps them by locale and answers text lookups from
 * the one current table. SetLanguage filters the requested id, tries it, then its language part,
 * then the default, and sets the current table that the getters read. Until a table is current,
 * the getters give the fallback text, an empty list or zero. Loading problems are logged and
 * reported as false, not thrown on. SaveLanguageToFile works on the asset folder alone and leaves
 * the loaded tables as they are.
 */
#include "core/Localisation/LocalisationManager.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace QVLocalisation::Localisation
{
namespace
{

constexpr std::string_view NOT_JSON_MESSAGE = "The text file is not in JSON format, ";

// Gives an index from 0 to count - 1, so 4 gives 0 to 3. The count must be at least 1, because 0 -
// 1 wraps round to the largest std::size_t. GetArrayRandomEntry rules out the empty array first.
std::size_t DrawIndex(std::size_t count)
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(app->Random());
    }
    // Used only without an application. The seed is fixed, so the draws repeat from run to run,
    // and the static keeps the sequence going between calls.
    static std::mt19937_64 s_fallback{0x51ed2701u};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(s_fallback);
}

// The words fit into the middle of DecodeTable's message, as in "the JSON value is an array, not
// an object".
const char* KindName(Dynamic::Kind kind)
{
    switch (kind)
    {
    case Dynamic::Kind::Null:
        return "null";
    case Dynamic::Kind::Bool:
        return "a boolean";
    case Dynamic::Kind::Int32:
    case Dynamic::Kind::Int64:
    case Dynamic::Kind::Float:
    case Dynamic::Kind::Double:
        return "a number";
    case Dynamic::Kind::String:
        return "a text";
    case Dynamic::Kind::Table:
        return "an object";
    case Dynamic::Kind::List:
        return "an array";
    }
    return "not an object";
}

// Decodes the resource text into `table`; the error's text when it does not hold a JSON object.
// The reader reports only that it failed, so the error says what was found instead.
std::optional<std::string> DecodeTable(const std::string& text, Dynamic& table)
{
    try
    {
        bool decoded = false;
        // The output is overwritten before either check, so the caller may use it only when no
        // error comes back.
        table = QVCore::Utils::JsonSerializer::JsonDecode(text, decoded);
        if (!decoded)
        {
            return std::string("the text is not valid JSON");
        }
        if (!table.IsTable())
        {
            return std::string("the JSON value is ") + KindName(table.GetKind()) + ", not an object";
        }
        return std::nullopt;
    }
    catch (const std::exception& exception)
    {
        // Start-up goes on with the next service whatever the resource holds.
        return std::string(exception.what());
    }
}

}

void LocalisationManager::Initialize()
{
    // Sets the id alone; no table is loaded or made current here.
    m_currentLanguageID = std::string(DEFAULT_LANGUAGE_ID);
}

// For "pt_BR" the order is "pt_BR", then "pt", then the default. Only an underscore splits the id,
// so "pt-BR" goes from the full id straight to the default.
void LocalisationManager::SetLanguage(const std::string& languageID)
{
    const std::string id = SafeLanguageId(languageID);
    m_currentLanguageID.clear();
    // ReadLanguageFile also answers false when the loaded table is as new as the file, so the
    // second test is what keeps an already loaded language selectable.
    if (ReadLanguageFile(id) || DoLanguageExist(id))
    {
        m_currentLanguageID = id;
    }
    else if (const std::size_t underscore = id.find('_'); underscore != std::string::npos && underscore > 0)
    {
        const std::string language = id.substr(0, underscore);
        if (ReadLanguageFile(language) || DoLanguageExist(language))
        {
            m_currentLanguageID = language;
        }
    }
    if (m_currentLanguageID.empty())
    {
        m_currentLanguageID = std::string(DEFAULT_LANGUAGE_ID);
        if (!DoLanguageExist(m_currentLanguageID))
        {
            ReadLanguageFile(m_currentLanguageID);
        }
    }
    if (const auto found = m_languages.find(m_currentLanguageID); found != m_languages.end())
    {
        m_currentLanguage = found->second;
    }
}

// True means that a table was added or replaced. False covers a missing or unreadable resource, a
// table without a locale, and one that is no newer than the loaded one.
bool LocalisationManager::ReadLanguageFile(const std::string& languageId)
{
    const std::string id = SafeLanguageId(languageId);
    if (id.empty())
    {
        return false;
    }
    const std::optional<std::string> text = Platform::Resources::LoadText(ResourcePath(id));
    if (!text)
    {
        return false;
    }
    Dynamic json;
    if (const std::optional<std::string> error = DecodeTable(*text, json))
    {
        QVCore::Debugging::PlatformLog(std::string(NOT_JSON_MESSAGE) + ResourcePath(id) + ": " + *error);
        return false;
    }
    auto language = std::make_shared<LocalisedLanguage>();
    language->ParseJsonData(json);
    if (!language->HasLocale())
    {
        QVCore::Debugging::PlatformLog("Localisation: " + ResourcePath(id) + " names no locale; not loaded");
        return false;
    }
    if (language->ID() != id)
    {
        // Kept under its locale, as the table says; the log makes the misnamed asset visible.
        QVCore::Debugging::PlatformLog("Localisation: " + ResourcePath(id) + " holds the locale \"" + language->ID() +
                                       "\"");
    }
    // Only a higher version replaces a loaded table: with version 3 loaded, a file of version 3 or
    // 2 is dropped and version 4 is taken.
    const auto existing = m_languages.find(language->ID());
    if (existing != m_languages.end() && existing->second->Version() >= language->Version())
    {
        return false;
    }
    // Replaces the map entry only. The getters go on reading the table chosen earlier until
    // SetLanguage picks again.
    m_languages.insert_or_assign(language->ID(), std::move(language));
    return true;
}

bool LocalisationManager::DoLanguageExist(const std::string& languageID) const
{
    return m_languages.find(languageID) != m_languages.end();
}

std::string LocalisationManager::GetString(std::string_view key) const
{
    if (!m_currentLanguage)
    {
        return std::string(FALLBACK_TEXT);
    }
    return m_currentLanguage->GetString(key).value_or(std::string(FALLBACK_TEXT));
}

// The pointer leads into the current table and is good only while that table lives, so the callers
// here copy what they need before returning. Null means no table or no such key; an array without
// entries gives a valid pointer.
const std::vector<std::string>* LocalisationManager::FindArray(std::string_view key) const
{
    if (!m_currentLanguage)
    {
        return nullptr;
    }
    const auto found = m_currentLanguage->Arrays().find(key);
    return found == m_currentLanguage->Arrays().end() ? nullptr : &found->second;
}

std::vector<std::string> LocalisationManager::GetArray(std::string_view key) const
{
    const std::vector<std::string>* array = FindArray(key);
    return array != nullptr ? *array : std::vector<std::string>();
}

// An unknown key and an empty array both give 0.
std::int32_t LocalisationManager::GetArrayCount(std::string_view key) const
{
    const std::vector<std::string>* array = FindArray(key);
    return array != nullptr ? static_cast<std::int32_t>(array->size()) : 0;
}

// For three entries, indexes 0 to 2 are accepted; -1 and 3 give the fallback text.
std::string LocalisationManager::GetArrayEntry(std::string_view key, std::int32_t index) const
{
    const std::vector<std::string>* array = FindArray(key);
    if (array == nullptr || index < 0 || static_cast<std::size_t>(index) >= array->size())
    {
        return std::string(FALLBACK_TEXT);
    }
    return (*array)[static_cast<std::size_t>(index)];
}

std::string LocalisationManager::GetArrayRandomEntry(std::string_view key) const
{
    const std::vector<std::string>* array = FindArray(key);
    if (array == nullptr || array->empty())
    {
        return std::string(FALLBACK_TEXT);
    }
    return (*array)[DrawIndex(array->size())];
}

// Looks among the single texts only, so the key of an array is not found here.
bool LocalisationManager::ContainsKey(std::string_view key) const
{
    return m_currentLanguage && m_currentLanguage->Strings().members.contains(key);
}

// Zero also stands for having no current table.
std::int32_t LocalisationManager::GetCurrentVersion() const
{
    return m_currentLanguage ? m_currentLanguage->Version() : 0;
}

// The text is written as given, without being parsed; it is checked as JSON only when
// ReadLanguageFile loads it.
bool LocalisationManager::SaveLanguageToFile(const std::string& text, const std::string& languageID) const
{
    Platform::Application* app = Platform::Application::Current();
    const std::string id = SafeLanguageId(languageID);
    if (app == nullptr || id.empty())
    {
        return false;
    }
    std::filesystem::path assets = app->Config().assetsDir;
    if (assets.empty())
    {
        assets = Platform::Application::DefaultAssetsDir();
    }
    const std::filesystem::path file = assets / ResourcePath(id);
    std::error_code error;
    // The error is not tested here: if the folder is missing, the stream below fails to open and
    // the flush test returns false.
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside the file and renamed over it, so a failed write never leaves a torn table.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
        {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // This call sets the error afresh, so a failure left over from creating the folders does not
    // affect the result.
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// Keeps ASCII letters, digits, "_" and "-" and drops the rest, so dots and slashes never reach the
// resource path: "en/../US" becomes "enUS". The result can be empty, which callers have to test.
std::string LocalisationManager::SafeLanguageId(std::string_view languageID)
{
    std::string safe;
    safe.reserve(languageID.size());
    for (char c : languageID)
    {
        // std::isalnum is undefined for negative values, which a plain char may hold, so the byte
        // is made unsigned first.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && (std::isalnum(byte) != 0 || c == '_' || c == '-'))
        {
            safe.push_back(c);
        }
    }
    return safe;
}

// Adds no file extension and does no filtering, so the id must already have gone through
// SafeLanguageId.
std::string LocalisationManager::ResourcePath(std::string_view safeLanguageId)
{
    return std::string(FILEFOLDER) + "/" + std::string(BASEFILENAME) + std::string(safeLanguageId);
}

}
