/*
 * Adds 64-bit and boolean values to a store used here through its string and int calls: longs
 * travel as decimal text, booleans as the ints 1 and 0. Each call fetches the store afresh through
 * Store(), so no pointer outlives a change of application.
 */
#include "gameplay/Utils/PreferenceStoreExtension.h"

#include <charconv>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/TextFormat.h"
#include "platform/storage/PreferenceStore.h"

namespace QVGameplay
{

namespace
{

Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

// A fixed ASCII set, so parsing does not depend on the locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer with optional surrounding white space and sign, the whole text taken.
std::int64_t ParseLong(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus but no plus, so one plus is dropped: "+42" gives 42. In
    // "+-5" the plus stays and the parse fails, giving 0 instead of -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: "12a" parses 12 but stops at the "a", so the
    // result is 0.
    if (error != std::errc() || end != text.data() + text.size())
    {
        return 0;
    }
    return value;
}

}

std::int64_t PreferenceStoreExtension::GetLong(std::string_view key, std::int64_t defaultValue)
{
    const Platform::PreferenceStore* store = Store();
    if (store == nullptr)
    {
        return defaultValue;
    }
    const std::string text = store->GetString(key, "");
    // Text of only white space is not empty, so it gives 0, not the default.
    return text.empty() ? defaultValue : ParseLong(text);
}

void PreferenceStoreExtension::SetLong(std::string_view key, std::int64_t value)
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetString(key, Platform::TextFormat::ToString(value));
    }
}

bool PreferenceStoreExtension::GetBool(std::string_view key, bool defaultValue)
{
    const Platform::PreferenceStore* store = Store();
    if (store == nullptr)
    {
        return defaultValue;
    }
    // Any stored integer other than 1, such as 2, reads as false.
    return store->GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferenceStoreExtension::SetBool(std::string_view key, bool value)
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetInt(key, value ? 1 : 0);
    }
}

}
