#pragma once

#include <cmath>
#include <string_view>

#include <glm/vec4.hpp>

#include "backend/Dynamic.h"

// Readers shared by the stage and lighting file parsers. Each leaves `value` alone when the key is
// absent and answers false when the key is present with a value of the wrong type or range.
namespace StageSceneJson
{

inline bool ReadNumber(const Dynamic::Table& table, std::string_view key, float low, float high, float& value)
{
    const Dynamic* found = table.Find(key);
    if (found == nullptr)
    {
        return true;
    }
    if (!found->IsNumber())
    {
        return false;
    }
    const float number = found->AsFloat();
    if (!std::isfinite(number) || number < low || number > high)
    {
        return false;
    }
    value = number;
    return true;
}

inline bool ReadBool(const Dynamic::Table& table, std::string_view key, bool& value)
{
    const Dynamic* found = table.Find(key);
    if (found == nullptr)
    {
        return true;
    }
    if (!found->IsBool())
    {
        return false;
    }
    value = found->AsBool();
    return true;
}

// A colour as [r, g, b] or [r, g, b, a], each 0 to 1 (alpha 1 when left out).
inline bool ReadColour(const Dynamic::Table& table, std::string_view key, glm::vec4& value)
{
    const Dynamic* found = table.Find(key);
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::List* list = found->AsList();
    if (list == nullptr || list->size() < 3 || list->size() > 4)
    {
        return false;
    }
    glm::vec4 colour{1.0f};
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const Dynamic& channel = (*list)[i];
        const float number = channel.AsFloat(-1.0f);
        if (!channel.IsNumber() || !std::isfinite(number) || number < 0.0f || number > 1.0f)
        {
            return false;
        }
        colour[static_cast<glm::length_t>(i)] = number;
    }
    value = colour;
    return true;
}

// One of a few names, as its index in `names`.
template<std::size_t N>
bool ReadChoice(const Dynamic::Table& table, std::string_view key, const std::string_view (&names)[N], int& value)
{
    const Dynamic* found = table.Find(key);
    if (found == nullptr)
    {
        return true;
    }
    if (!found->IsString())
    {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        if (found->AsString() == names[i])
        {
            value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

}
