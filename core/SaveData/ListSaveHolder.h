#pragma once

#include "core/SaveData/SaveValueConverter.h"
#include "core/Utils/JsonSerializer.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QVCore::SaveData
{

// The record a saved list is stored as: the JSON object {"savedList": [elements]}.
// Any thread.
template<SaveListValue T>
struct ListSaveHolder
{
    static constexpr std::string_view KEY_SAVED_LIST = "savedList";

    std::vector<T> savedList;

    // The compact JSON text of the record; nullopt only when encoding fails.
    std::optional<std::string> ToJson() const
    {
        Dynamic::List items;
        items.reserve(savedList.size());
        for (const T& item : savedList)
        {
            items.push_back(SaveValueConverter<T>::ToDynamic(item));
        }
        Dynamic record = Dynamic::MakeTable();
        record.Set(KEY_SAVED_LIST, Dynamic(std::move(items)));
        return Utils::JsonSerializer::JsonEncode(record, false);
    }

    // The record held by text, or nullopt when the text is not a JSON object. An object without a
    // "savedList" list gives an empty list; elements of another kind read as T's default.
    static std::optional<ListSaveHolder> FromJson(std::string_view text)
    {
        bool success = false;
        const Dynamic record = Utils::JsonSerializer::JsonDecode(text, success);
        if (!success || !record.IsTable())
        {
            return std::nullopt;
        }
        ListSaveHolder holder;
        if (const Dynamic* member = record.Find(KEY_SAVED_LIST); member != nullptr && member->IsList())
        {
            holder.savedList.reserve(member->Size());
            for (const Dynamic& item : *member->AsList())
            {
                holder.savedList.push_back(SaveValueConverter<T>::FromDynamic(item));
            }
        }
        return holder;
    }
};

}
