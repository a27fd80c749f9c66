#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/Dynamic.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// The rules of one cross-promotion location (object type "cross_promotion_location"), with a
// free-form table of custom settings read through CrossPromotionLocationExtension::GetParam. No
// constructor sets a value. Main thread only.
class CrossPromotionLocationInfo : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "cross_promotion_location";

    std::string name;
    bool mute = false;
    bool showAds = false;
    bool dailyReset = false;
    // The decoded JSON object as it came; none when the record carries no table.
    std::optional<DynamicTable> customSettings;

protected:
    void AddMappings() override;
};

class CrossPromotionLocationExtension
{
public:
    CrossPromotionLocationExtension() = delete;

    // The value under `param` in the location's custom settings when the table exists, holds the
    // key and the value is not null and of kind T; otherwise `fallbackValue`. T is bool,
    // std::int32_t (JSON integers that fit arrive as 32-bit), std::string, DynamicTable or
    // DynamicList. No conversion between kinds: the text "3" is not the integer 3.
    template<class T>
    static T GetParam(const CrossPromotionLocationInfo& config, std::string_view param, T fallbackValue)
    {
        if (!config.customSettings)
        {
            return fallbackValue;
        }
        const Dynamic* value = config.customSettings->Find(param);
        if (value == nullptr)
        {
            return fallbackValue;
        }
        if constexpr (std::is_same_v<T, bool>)
        {
            return value->IsBool() ? value->AsBool() : fallbackValue;
        }
        else if constexpr (std::is_same_v<T, std::int32_t>)
        {
            return value->IsInt32() ? value->AsInt32() : fallbackValue;
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            return value->IsString() ? std::string(value->AsString()) : fallbackValue;
        }
        else if constexpr (std::is_same_v<T, DynamicTable>)
        {
            return value->IsTable() ? *value->AsTable() : fallbackValue;
        }
        else
        {
            static_assert(std::is_same_v<T, DynamicList>, "GetParam reads bool, int32, text, table or list");
            return value->IsList() ? *value->AsList() : fallbackValue;
        }
    }
};

}
