#include "game/Utils/StringUtils.h"

namespace
{

// The C locale's classes, spelt out so that the result never depends on the process locale.
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char ToUpper(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

}

std::string StringUtils::ConvertToConstCase(std::string_view input)
{
    std::string separated;
    separated.reserve(input.size() * 2);
    bool lowerSeen = false;
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        const char c = input[i];
        if (i > 0 && IsUpper(c) && lowerSeen)
        {
            separated.push_back('_');
            lowerSeen = false;
        }
        if (IsLower(c))
        {
            lowerSeen = true;
        }
        separated.push_back(c);
    }
    // White space is dropped only now, so a blank between two words still lets the second word's
    // capital take its "_".
    std::string result;
    result.reserve(separated.size());
    for (const char c : separated)
    {
        if (!IsWhiteSpace(c))
        {
            result.push_back(ToUpper(c));
        }
    }
    return result;
}
