/*
 * Finds a language's own name for itself from a tag. The tag is split at its dashes, checked and
 * normalised by Parse, and its language is then looked up in a constant table; Chinese takes a
 * further step that picks the script form from the script or region. A tag that fails at either
 * stage gives nullopt. There is no mutable shared state, so calls do not affect each other.
 */
#include "core/Device/CultureNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace QVCore::Utils
{
namespace
{

// Both views point at string literals, so nothing is owned. The language must be lower case,
// because Parse lowers the tag's language before the exact comparison.
struct NeutralCulture
{
    std::string_view language;
    std::string_view nativeName;
};

// The languages of the keyboards phones ship with; "iw", "in" and "ji" are the older codes some
// devices still report for Hebrew, Indonesian and Yiddish.
constexpr std::array<NeutralCulture, 58> NEUTRAL_CULTURES = {{
    {"af", "Afrikaans"},   {"ar", "العربية"},       {"az", "azərbaycan"}, {"be", "беларуская"},
    {"bg", "български"},   {"bn", "বাংলা"},          {"ca", "català"},      {"cs", "čeština"},
    {"cy", "Cymraeg"},     {"da", "dansk"},          {"de", "Deutsch"},     {"el", "Ελληνικά"},
    {"en", "English"},     {"es", "español"},        {"et", "eesti"},       {"eu", "euskara"},
    {"fa", "فارسی"},        {"fi", "suomi"},          {"fil", "Filipino"},   {"fr", "français"},
    {"ga", "Gaeilge"},     {"gl", "galego"},         {"gu", "ગુજરાતી"},      {"he", "עברית"},
    {"hi", "हिन्दी"},        {"hr", "hrvatski"},       {"hu", "magyar"},      {"hy", "հայերեն"},
    {"id", "Indonesia"},   {"in", "Indonesia"},      {"is", "íslenska"},    {"it", "italiano"},
    {"iw", "עברית"},        {"ja", "日本語"},          {"ji", "ייִדיש"},        {"ka", "ქართული"},
    {"kk", "қазақ тілі"},  {"ko", "한국어"},          {"lt", "lietuvių"},    {"lv", "latviešu"},
    {"mk", "македонски"},  {"ms", "Melayu"},         {"nb", "norsk bokmål"}, {"nl", "Nederlands"},
    {"no", "norsk"},       {"pl", "polski"},         {"pt", "português"},   {"ro", "română"},
    {"ru", "русский"},     {"sk", "slovenčina"},     {"sl", "slovenščina"}, {"sr", "српски"},
    {"sv", "svenska"},     {"th", "ไทย"},            {"tr", "Türkçe"},      {"uk", "українська"},
    {"vi", "Tiếng Việt"},  {"zh", "中文"},
}};

constexpr std::string_view CHINESE_SIMPLIFIED = "中文(简体)";
constexpr std::string_view CHINESE_TRADITIONAL = "中文(繁體)";

// True for empty text, so callers check the length as well. The cast to unsigned char is needed
// because the C character tests are undefined for negative values, which bytes above 127 can be
// where char is signed.
bool AllOf(std::string_view text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// Gives at least one part, even for an empty tag, so Parse may read parts[0] unchecked.
// "zh-Hant-TW" gives three parts; "en-" gives "en" and an empty part, which Parse then refuses as
// a region. The views point into the tag's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view tag)
{
    std::vector<std::string_view> parts;
    for (;;)
    {
        const std::size_t dash = tag.find('-');
        parts.push_back(tag.substr(0, dash));
        if (dash == std::string_view::npos)
        {
            return parts;
        }
        tag.remove_prefix(dash + 1);
    }
}

struct ParsedTag
{
    std::string language;  // lower case
    std::string script;    // lower case, may be empty
    std::string region;    // upper case for letters, may be empty
};

std::optional<ParsedTag> Parse(std::string_view tag)
{
    const std::vector<std::string_view> parts = Split(tag);
    // "en_GB" is refused here: without a dash it is one part of five characters, so callers must
    // write "_" as "-" first.
    if (parts.size() > 3 || parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], std::isalpha))
    {
        return std::nullopt;
    }
    ParsedTag parsed{Lower(parts[0]), {}, {}};
    std::size_t next = 1;
    // The length tells a script from a region: in "en-GB" the second part has two letters, so next
    // stays at 1 and the same part is read as the region below.
    if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], std::isalpha))
    {
        parsed.script = Lower(parts[next++]);
    }
    if (next < parts.size())
    {
        const std::string_view region = parts[next++];
        const bool letters = region.size() == 2 && AllOf(region, std::isalpha);
        const bool digits = region.size() == 3 && AllOf(region, std::isdigit);
        if (!letters && !digits)
        {
            return std::nullopt;
        }
        parsed.region = Lower(region);
        std::transform(parsed.region.begin(), parsed.region.end(), parsed.region.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    }
    // A part left over means the order was wrong: "en-GB-US" has no script, so next stops at 2 of
    // 3 parts and the tag is refused.
    if (next != parts.size())
    {
        return std::nullopt;
    }
    return parsed;
}

// The script outranks the region: "zh-Hans-TW" gives the simplified name although TW alone would
// give the traditional one. A region outside the three listed, as in "zh-SG", gives the simplified
// name, and plain "zh" the name without a script.
std::string_view ChineseName(const ParsedTag& tag)
{
    if (tag.script == "hant")
    {
        return CHINESE_TRADITIONAL;
    }
    if (tag.script == "hans")
    {
        return CHINESE_SIMPLIFIED;
    }
    if (tag.region.empty())
    {
        return "中文";
    }
    const bool traditional = tag.region == "TW" || tag.region == "HK" || tag.region == "MO";
    return traditional ? CHINESE_TRADITIONAL : CHINESE_SIMPLIFIED;
}

}

std::optional<std::string> CultureNames::NeutralNativeName(std::string_view tag)
{
    const std::optional<ParsedTag> parsed = Parse(tag);
    if (!parsed)
    {
        return std::nullopt;
    }
    // Only the language is looked up. A well-formed region is not checked against a list, so
    // "en-ZZ" still gives "English". Chinese needs its table row too, or it would end in nullopt
    // before reaching ChineseName.
    const auto found = std::find_if(NEUTRAL_CULTURES.begin(), NEUTRAL_CULTURES.end(),
                                    [&parsed](const NeutralCulture& culture) { return culture.language == parsed->language; });
    if (found == NEUTRAL_CULTURES.end())
    {
        return std::nullopt;
    }
    if (parsed->language == "zh")
    {
        return std::string(ChineseName(*parsed));
    }
    return std::string(found->nativeName);
}

}
