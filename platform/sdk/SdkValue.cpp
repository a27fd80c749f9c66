/*
 * Turns a parameter value into log text by visiting whichever alternative the variant holds.
 */
#include "platform/sdk/SdkValue.h"

#include <charconv>
#include <cmath>

namespace Platform {

std::string SdkValueText(const SdkValue& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const
        {
            char buffer[32];
            // Writes the shortest text that reads back as the same double, without a terminator,
            // so the string must end at result.ptr; 1.0 becomes "1".
            auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, value);
}

}
