/*
 * Converts the category and unlock-type enumerations to their names, and category names back. Both
 * category directions read one table, so a name written by one is found again by the other.
 */
#include "game/Customisation/ObjectCustomisationItemData.h"

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<ObjectCustomisationCategory, std::string_view>, 3> CATEGORY_NAMES{{
    {ObjectCustomisationCategory::BODIES, "BODIES"},
    {ObjectCustomisationCategory::COLOURS, "COLOURS"},
    {ObjectCustomisationCategory::ACCESSORIES, "ACCESSORIES"},
}};

}

std::string_view CategoryName(ObjectCustomisationCategory category)
{
    for (const auto& [value, name] : CATEGORY_NAMES)
    {
        if (value == category)
        {
            return name;
        }
    }
    return {};
}

// The match is exact: "COLOURS" gives a category, while "colours" or an empty name gives nullopt.
std::optional<ObjectCustomisationCategory> CategoryFromName(std::string_view name)
{
    for (const auto& [value, text] : CATEGORY_NAMES)
    {
        if (text == name)
        {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view UnlockTypeName(ObjectCustomisationUnlockType unlockType)
{
    switch (unlockType)
    {
    case ObjectCustomisationUnlockType::REWARD:
        return "REWARD";
    case ObjectCustomisationUnlockType::PROGRESSION:
        return "PROGRESSION";
    case ObjectCustomisationUnlockType::CURRENCY:
        return "CURRENCY";
    case ObjectCustomisationUnlockType::CHEATS:
        return "CHEATS";
    }
    // Reached by a number outside the enumeration, such as a cast 7; the result is an empty name.
    return {};
}
