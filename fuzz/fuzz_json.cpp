#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Utils/JsonSerializer.h"

// Both readers on arbitrary bytes. Whatever decodes must encode, and the text must read back as
// the same value: numbers may change kind on the way (a float 1.5E+15 stays a float, but a float
// 3 is written as 3 and reads back as an integer), so numbers compare by value; and encoding that
// second value must give the same text again.
namespace {

using QVServer::JSON;

bool SameNumber(const Dynamic& a, const Dynamic& b)
{
    if (a.IsInteger() && b.IsInteger()) {
        return a.AsInt64() == b.AsInt64();
    }
    return a.AsDouble() == b.AsDouble();
}

bool Equivalent(const Dynamic& a, const Dynamic& b)
{
    if (a.IsNumber() && b.IsNumber()) {
        return SameNumber(a, b);
    }
    if (a.GetKind() != b.GetKind()) {
        return false;
    }
    if (const Dynamic::Table* table = a.AsTable()) {
        if (table->Size() != b.Size()) {
            return false;
        }
        for (const auto& [key, value] : *table) {
            const Dynamic* other = b.Find(key);
            if (other == nullptr || !Equivalent(value, *other)) {
                return false;
            }
        }
        return true;
    }
    if (const Dynamic::List* list = a.AsList()) {
        if (list->size() != b.Size()) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!Equivalent((*list)[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

void CheckRoundTrip(const Dynamic& first, Dynamic (*decode)(std::string_view, bool&))
{
    const std::optional<std::string> text = JSON::JsonEncode(first);
    if (!text) {
        std::abort();
    }
    bool success = false;
    const Dynamic second = decode(*text, success);
    if (!success || !Equivalent(first, second)) {
        std::abort();
    }
    if (JSON::JsonEncode(second) != text) {
        std::abort();
    }
}

Dynamic DecodeCodec(std::string_view text, bool& success)
{
    return JSON::JsonDecode(text, success);
}

Dynamic DecodeSerializer(std::string_view text, bool& success)
{
    return QVCore::Utils::JsonSerializer::JsonDecode(text, success);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto decode : {DecodeCodec, DecodeSerializer}) {
        bool success = false;
        const Dynamic value = decode(text, success);
        if (success) {
            CheckRoundTrip(value, decode);
        } else if (!value.IsNull()) {
            std::abort();
        }
    }
    return 0;
}
