/*
 * Turns a decoded language table into two stores and answers dotted keys from the first.
 * ParseJsonData resets both and walks "text" recursively: texts and groups form a tree with one
 * map per level, while arrays go into one flat map under their full dotted key. GetString follows
 * the tree segment by segment, so it never finds an array.
 */
#include "core/Localisation/LocalisedLanguage.h"

#include "backend/Dynamic.h"
#include "core/Utils/JsonSerializer.h"

namespace QVLocalisation::Localisation
{
namespace
{

// A text array holds texts; any other element is written as its JSON text, so that an index
// still names the same entry as in the file.
std::string ElementText(const Dynamic& element)
{
    if (element.IsString())
    {
        return std::string(element.AsString());
    }
    // An element that cannot be encoded becomes an empty text, which still holds its place in the
    // array.
    return QVCore::Utils::JsonSerializer::JsonEncode(element, false).value_or(std::string());
}

// An empty prefix marks the top level: "Tips" stays "Tips" there and becomes "Shop.Tips" inside
// "Shop".
std::string Extend(const std::string& prefix, std::string_view key)
{
    return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
}

}

void LocalisedLanguage::ParseJsonData(const Dynamic& table)
{
    const Dynamic& version = table["version"];
    m_version = version.IsInteger() ? version.AsInt32(0) : 0;
    const Dynamic& locale = table["locale"];
    m_hasLocale = locale.IsString();
    m_id = std::string(locale.AsString());
    // Both stores are emptied so that parsing again replaces the earlier texts instead of mixing
    // with them.
    m_strings.members.clear();
    m_arrays.clear();
    const Dynamic& text = table["text"];
    if (text.IsTable())
    {
        ParseRecursive(text, m_strings, std::string());
    }
}

void LocalisedLanguage::ParseRecursive(const Dynamic& table, LocalisedStrings& map, const std::string& prefix)
{
    // The caller must have tested IsTable first, because the table pointer is dereferenced here
    // without a check.
    for (const auto& [key, value] : *table.AsTable())
    {
        if (value.IsString())
        {
            map.members.insert_or_assign(std::string(key), std::string(value.AsString()));
        }
        else if (const Dynamic::List* list = value.AsList())
        {
            std::vector<std::string> texts;
            texts.reserve(list->size());
            for (const Dynamic& element : *list)
            {
                texts.push_back(ElementText(element));
            }
            m_arrays.insert_or_assign(Extend(prefix, key), std::move(texts));
        }
        else if (value.IsTable())
        {
            auto group = std::make_unique<LocalisedStrings>();
            ParseRecursive(value, *group, Extend(prefix, key));
            map.members.insert_or_assign(std::string(key), std::move(group));
        }
    }
}

std::optional<std::string> LocalisedLanguage::GetString(std::string_view key) const
{
    if (key.empty())
    {
        return std::nullopt;
    }
    const LocalisedStrings* level = &m_strings;
    // For "Shop.Title" the first pass finds the group "Shop" and cuts the key to "Title"; the
    // second finds no dot and must end on a text. A member whose own name contains a dot is
    // therefore out of reach.
    for (;;)
    {
        const std::size_t dot = key.find('.');
        const auto found = level->members.find(key.substr(0, dot));
        if (found == level->members.end())
        {
            return std::nullopt;
        }
        if (dot == std::string_view::npos)
        {
            const std::string* text = std::get_if<std::string>(&found->second);
            return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
        }
        const auto* group = std::get_if<std::unique_ptr<LocalisedStrings>>(&found->second);
        if (group == nullptr)
        {
            return std::nullopt;
        }
        level = group->get();
        key.remove_prefix(dot + 1);
    }
}

}
