#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Localisation/LocalisedLanguage.h"

namespace QVLocalisation::Localisation
{

// Loads language tables from the text resources "Configs/Localisation/Localisation_<id>" and
// answers texts from the current one. A language id is reduced to letters, digits, "_" and "-"
// before it names a resource, so no id reaches outside that folder. Tables stay loaded for the
// manager's life. Main thread only.
class LocalisationManager
{
public:
    static constexpr std::string_view FALLBACK_TEXT = "-KEY NOT FOUND-";
    static constexpr std::string_view DEFAULT_LANGUAGE_ID = "en";
    static constexpr std::string_view BASEFILENAME = "Localisation_";
    static constexpr std::string_view FILEEXTENSION = ".txt";
    static constexpr std::string_view FILEFOLDER = "Configs/Localisation";

    // Sets the current id to "en"; loads nothing.
    void Initialize();

    // Chooses the language: the id itself, else the part before its first "_" (when that is not at
    // the start), else "en"; each when its resource reads or it is already loaded. The current
    // language becomes the loaded table of the chosen id, or stays as it was when there is none.
    void SetLanguage(const std::string& languageID);
    void SetCurrentLanguage(const std::string& languageID) { SetLanguage(languageID); }

    // Reads the id's resource. False when there is none, it does not hold a JSON object, it names
    // no locale (each logged to the platform log; the first as "The text file is not in JSON
    // format, " followed by the resource path and what was wrong), or a table of that locale with
    // an equal or higher version is already loaded (which is kept). A locale that differs from the
    // id is logged; the table is still kept under its locale.
    bool ReadLanguageFile(const std::string& languageId);
    bool DoLanguageExist(const std::string& languageID) const;

    // The text of a dotted key in the current language, or FALLBACK_TEXT.
    std::string GetString(std::string_view key) const;
    // The text array under a full dotted key; empty when absent.
    std::vector<std::string> GetArray(std::string_view key) const;
    std::int32_t GetArrayCount(std::string_view key) const;
    // FALLBACK_TEXT for an absent key or an index outside the array.
    std::string GetArrayEntry(std::string_view key, std::int32_t index) const;
    // An entry at a uniformly drawn index (the application's seeded random source); FALLBACK_TEXT
    // for an absent or empty array.
    std::string GetArrayRandomEntry(std::string_view key) const;
    // Whether the current language's top level has a member of exactly that name (a dotted key is
    // not walked).
    bool ContainsKey(std::string_view key) const;
    // The current language's version; 0 without one.
    std::int32_t GetCurrentVersion() const;

    // Editor tool: writes the text into the folder of the language resources under the application's
    // assets, as "Localisation_<id>" without extension. False when it could not be written.
    bool SaveLanguageToFile(const std::string& text, const std::string& languageID) const;

    const std::string& CurrentLanguageID() const { return m_currentLanguageID; }
    // The table texts are read from; null before a language is chosen.
    std::shared_ptr<const LocalisedLanguage> CurrentLanguage() const { return m_currentLanguage; }

    // The id reduced to letters, digits, "_" and "-".
    static std::string SafeLanguageId(std::string_view languageID);
    static std::string ResourcePath(std::string_view safeLanguageId);

private:
    const std::vector<std::string>* FindArray(std::string_view key) const;

    std::string m_currentLanguageID = std::string(DEFAULT_LANGUAGE_ID);
    std::map<std::string, std::shared_ptr<LocalisedLanguage>, std::less<>> m_languages;
    std::shared_ptr<const LocalisedLanguage> m_currentLanguage;
};

}
