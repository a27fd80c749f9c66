#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Dynamic;

namespace QVLocalisation::Localisation
{

// One level of a language's texts: each member is a text or a nested group.
struct LocalisedStrings
{
    using Value = std::variant<std::string, std::unique_ptr<LocalisedStrings>>;
    std::map<std::string, Value, std::less<>> members;
};

// The texts of one language, as read from its resource. Plain value; main thread only.
class LocalisedLanguage
{
public:
    // Reads a decoded resource: "text" (no texts when it is not a table), "version" (0 when it is
    // not an integer) and "locale" (empty when it is not a text). Inside "text" a text member is
    // a text, a list member a text array (under its full dotted key), a table member a group;
    // members of any other kind (numbers, booleans, null) are skipped.
    void ParseJsonData(const Dynamic& table);

    // The text of a dotted key: every segment but the last names a group, the last a text;
    // nullopt otherwise.
    std::optional<std::string> GetString(std::string_view key) const;

    std::int32_t Version() const { return m_version; }
    const LocalisedStrings& Strings() const { return m_strings; }
    const std::map<std::string, std::vector<std::string>, std::less<>>& Arrays() const { return m_arrays; }
    const std::string& ID() const { return m_id; }
    // Whether "locale" held a text.
    bool HasLocale() const { return m_hasLocale; }

private:
    void ParseRecursive(const Dynamic& table, LocalisedStrings& map, const std::string& prefix);

    LocalisedStrings m_strings;
    std::int32_t m_version = 0;
    std::string m_id;
    bool m_hasLocale = false;
    std::map<std::string, std::vector<std::string>, std::less<>> m_arrays;
};

}
