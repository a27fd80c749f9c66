#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/TextFormat.h"

// Arbitrary bytes as a composite format with one argument of each kind, and as the numeric format
// of every number type over a few awkward values. Whatever the text: no crash, no read outside it,
// and a composite format either formats or comes back unchanged.
namespace {

using Platform::FormatArgument;
using Platform::TextFormat;

// A number in the input's first bytes makes the values vary with it, so that rounding and carries
// see more than the fixed cases.
double ValueFrom(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double)) {
        return 1234.5;
    }
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    const double value = ValueFrom(data, size);
    const FormatArgument arguments[] = {
        FormatArgument(std::int32_t{-1234567}),
        FormatArgument(std::numeric_limits<std::int64_t>::min()),
        FormatArgument(2.675f),
        FormatArgument(value),
        FormatArgument("text"),
        FormatArgument(true),
        FormatArgument('c'),
    };
    const std::optional<std::string> formatted = TextFormat::TryFormat(format, arguments);
    const std::string text = TextFormat::FormatArguments(format, arguments);
    if (formatted ? text != *formatted : text != format) {
        std::abort();
    }

    for (const double number : {value, -0.0, 0.5, -999999.5, 1e300, 5e-324, std::numeric_limits<double>::infinity()}) {
        TextFormat::ToString(number, format);
        TextFormat::ToString(static_cast<float>(number), format);
    }
    TextFormat::ToString(std::numeric_limits<std::int64_t>::min(), format);
    TextFormat::ToString(std::numeric_limits<std::int32_t>::max(), format);
    TextFormat::ToString(std::int32_t{0}, format);
    return 0;
}
