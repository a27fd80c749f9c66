#pragma once

#include <cstdint>
#include <string_view>

namespace QVGameplay
{

// 64-bit and boolean values kept directly in the current application's preference store (not in
// the save buckets). Without an application reads give the default and writes do nothing. Main
// thread only.
class PreferenceStoreExtension
{
public:
    PreferenceStoreExtension() = delete;

    // The key's text read as a decimal 64-bit integer: `defaultValue` when the key is missing or
    // its text empty, 0 when the text is not such a number (also one out of range).
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    // Stored as decimal text.
    static void SetLong(std::string_view key, std::int64_t value);
    // The key's integer (default 1 or 0 from `defaultValue`) equals 1.
    static bool GetBool(std::string_view key, bool defaultValue);
    // Stored as 1 or 0.
    static void SetBool(std::string_view key, bool value);
};

}
