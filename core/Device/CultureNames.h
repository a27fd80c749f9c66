#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// The cultures the framework can name: a language tag ("en-GB", "pt", "zh-Hant-TW") is known when
// it is well formed (a language of two or three letters, then optionally a four-letter script and
// a region of two letters or three digits, separated by "-") and its language is one of the table's.
// Any thread.
class CultureNames
{
public:
    CultureNames() = delete;

    // The native display name of the tag's neutral culture: the language itself, or for Chinese
    // its script form ("zh-TW" and "zh-Hant" give the traditional form); nullopt for a tag that is
    // unknown or malformed.
    static std::optional<std::string> NeutralNativeName(std::string_view tag);
};

}
