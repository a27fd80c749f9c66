#pragma once

#include "core/SaveData/SaveValueConverter.h"
#include "core/Utils/JsonSerializer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QVCore::SaveData
{

// The record a saved dictionary is stored as: the JSON object {"key": [keys], "value": [values]},
// the two lists in step. Any thread.
template<SaveListValue K, SaveListValue V>
struct TemplateDictionary
{
    static constexpr std::string_view KEY_KEY = "key";
    static constexpr std::string_view KEY_VALUE = "value";

    std::vector<K> key;
    std::vector<V> value;

    // The record of a map, in the map's order.
    static TemplateDictionary FromMap(const std::map<K, V>& map)
    {
        TemplateDictionary record;
        record.key.reserve(map.size());
        record.value.reserve(map.size());
        for (const auto& [k, v] : map)
        {
            record.key.push_back(k);
            record.value.push_back(v);
        }
        return record;
    }

    // key[i] -> value[i] for every index of the key list; a key without a value gets V's default,
    // and a repeated key keeps its last value.
    std::map<K, V> ToMap() const
    {
        std::map<K, V> map;
        for (std::size_t i = 0; i < key.size(); ++i)
        {
            map[key[i]] = i < value.size() ? value[i] : V{};
        }
        return map;
    }

    // The compact JSON text of the record; nullopt only when encoding fails.
    std::optional<std::string> ToJson() const
    {
        Dynamic record = Dynamic::MakeTable();
        record.Set(KEY_KEY, ToList(key));
        record.Set(KEY_VALUE, ToList(value));
        return Utils::JsonSerializer::JsonEncode(record, false);
    }

    // The record held by text, or nullopt when the text is not a JSON object. A member that is
    // missing or not a list reads as an empty list; elements of another kind read as the default.
    static std::optional<TemplateDictionary> FromJson(std::string_view text)
    {
        bool success = false;
        const Dynamic record = Utils::JsonSerializer::JsonDecode(text, success);
        if (!success || !record.IsTable())
        {
            return std::nullopt;
        }
        TemplateDictionary dictionary;
        FromList(record.Find(KEY_KEY), dictionary.key);
        FromList(record.Find(KEY_VALUE), dictionary.value);
        return dictionary;
    }

private:
    template<class T>
    static Dynamic ToList(const std::vector<T>& items)
    {
        Dynamic::List list;
        list.reserve(items.size());
        for (const T& item : items)
        {
            list.push_back(SaveValueConverter<T>::ToDynamic(item));
        }
        return Dynamic(std::move(list));
    }

    template<class T>
    static void FromList(const Dynamic* member, std::vector<T>& out)
    {
        if (member == nullptr || !member->IsList())
        {
            return;
        }
        out.reserve(member->Size());
        for (const Dynamic& item : *member->AsList())
        {
            out.push_back(SaveValueConverter<T>::FromDynamic(item));
        }
    }
};

}
