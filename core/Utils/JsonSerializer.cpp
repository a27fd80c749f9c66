/*
 * Adapts the back-end JSON codec for stored data: the decode overloads funnel into the one with a
 * success flag, which fixes the float rule.
 */
#include "core/Utils/JsonSerializer.h"

#include "backend/JSON.h"

namespace QVCore::Utils {

Dynamic JsonSerializer::JsonDecode(std::string_view text)
{
    // The flag is dropped here, so a null result may be a stored null or a failure.
    bool success;
    return JsonDecode(text, success);
}

Dynamic JsonSerializer::JsonDecode(std::string_view text, bool& success)
{
    return QVServer::JSON::JsonDecode(text, success, QVServer::JSON::FloatRule::PointOrUpperExponent);
}

Dynamic JsonSerializer::JsonDecode(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) {
        // Only the view moves; the caller's bytes stay unchanged.
        text.remove_prefix(3);
    }
    return JsonDecode(text);
}

std::optional<std::string> JsonSerializer::JsonEncode(const Dynamic& value, bool isPretty)
{
    return QVServer::JSON::JsonEncode(value, isPretty ? QVServer::JSON::Layout::Indented : QVServer::JSON::Layout::Compact);
}

}
