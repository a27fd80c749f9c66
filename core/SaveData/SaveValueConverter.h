#pragma once

#include "backend/Dynamic.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace QVCore::SaveData
{

// A record a saved list may hold: it writes itself as a JSON table and reads itself back from one
// (a damaged table reads as whatever the record makes of it, default fields included).
template<class T>
concept SaveRecordValue = std::default_initializable<T> && requires(const T& record, const Dynamic::Table& table)
{
    {
        record.ToSaveTable()
        } -> std::same_as<Dynamic::Table>;
    {
        T::FromSaveTable(table)
        } -> std::same_as<T>;
};

// The element types that saved lists and dictionaries hold: text, 32- and 64-bit signed integers,
// 32-bit floats and records (stored as tables, so the stored form of the other lists is unchanged).
// Doubles are left out on purpose: the stored-data reader gives every number with a point as a
// 32-bit float, so a double would come back rounded.
template<class T>
concept SaveListValue = std::same_as<T, std::string> || std::same_as<T, float> ||
                        (std::signed_integral<T> && (sizeof(T) == 4 || sizeof(T) == 8)) ||
                        SaveRecordValue<T>;

// Conversions between list elements and dynamic values. Stateless; any thread.
template<SaveListValue T>
struct SaveValueConverter
{
    // 32-bit integers become Int32, 64-bit ones Int64, records tables.
    static Dynamic ToDynamic(const T& value)
    {
        if constexpr (SaveRecordValue<T>)
        {
            return Dynamic(value.ToSaveTable());
        }
        else
        {
            return Dynamic(value);
        }
    }

    // The element held by a dynamic value; a value of another kind gives T's default, so that a
    // damaged element keeps the positions of the others.
    static T FromDynamic(const Dynamic& value)
    {
        if constexpr (SaveRecordValue<T>)
        {
            const Dynamic::Table* table = value.AsTable();
            return table != nullptr ? T::FromSaveTable(*table) : T{};
        }
        else if constexpr (std::same_as<T, std::string>)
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
