#pragma once

#include "backend/Dynamic.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace QVCore::SaveData
{

// The element types that saved lists and dictionaries hold: text, 32- and 64-bit signed integers
// and 32-bit floats. Doubles are left out on purpose: the stored-data reader gives every number with
// a point as a 32-bit float, so a double would come back rounded.
template<class T>
concept SaveListValue = std::same_as<T, std::string> || std::same_as<T, float> ||
                        (std::signed_integral<T> && (sizeof(T) == 4 || sizeof(T) == 8));

// Conversions between list elements and dynamic values. Stateless; any thread.
template<SaveListValue T>
struct SaveValueConverter
{
    // 32-bit integers become Int32, 64-bit ones Int64.
    static Dynamic ToDynamic(const T& value) { return Dynamic(value); }

    // The element held by a dynamic value; a value of another kind gives T's default, so that a
    // damaged element keeps the positions of the others.
    static T FromDynamic(const Dynamic& value)
    {
        if constexpr (std::same_as<T, std::string>)
        {
            return std::string(value.AsString());
        }
        else if constexpr (std::same_as<T, float>)
        {
            return value.AsFloat();
        }
        else if constexpr (sizeof(T) == 4)
        {
            return static_cast<T>(value.AsInt32());
        }
        else
        {
            return static_cast<T>(value.AsInt64());
        }
    }
};

}
