/*
 * Converts loosely typed back-end values into the exact type of a record field. The four public
 * functions switch on the kind of the value: texts are parsed whole, fractional numbers are
 * rounded or narrowed with a range check, and integers are widened, checked or printed. An empty
 * result means that the kind has no conversion and the field should stay as it is, while
 * FieldConversionError means that a conversion applied but the value did not fit.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "backend/ServerObjects/FieldTraits.h"

namespace QVServer::Server::FieldConvert {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The invariant integer form: optional white space, an optional sign, decimal digits.
template<class T>
T ParseInteger(std::string_view source)
{
    std::string_view text = Trim(source);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand. Without this test
        // "+-5" would then be read as -5.
        if (!text.empty() && text.front() == '-') {
            throw FieldConversionError("a text that is not a number");
        }
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters are checked before the range, so "99999999999x" is reported as no
    // integer, while "99999999999" in a 32-bit field is reported as out of range.
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        throw FieldConversionError("a text that is not an integer");
    }
    if (error == std::errc::result_out_of_range) {
        throw FieldConversionError("an integer text beyond the field's range");
    }
    return value;
}

float ParseFloat(std::string_view source)
{
    std::string_view text = Trim(source);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        throw FieldConversionError("a text that is not a number");
    }
    if (error == std::errc::result_out_of_range) {
        // Too large fails; too small reads as zero.
        double wide = 0.0;
        // The float parser gives the same error for too large and too small, so the text is read
        // again as a double to tell them apart: "1e50" fails, "1e-50" becomes 0.
        const auto [wideEnd, wideError] = std::from_chars(text.data(), text.data() + text.size(), wide);
        if (wideError == std::errc::result_out_of_range || std::fabs(wide) > 1.0) {
            throw FieldConversionError("a number text beyond the float range");
        }
        return 0.0f;
    }
    return value;
}

// Rounds half to even (the default rounding mode) and checks the target range.
template<class T>
T RoundToInteger(double value)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The upper bound is written as
    // minus the minimum, which is 2^31 or 2^63 and exact as a double; the 64-bit maximum is not,
    // and would round up to a value that overflows the cast.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded >= -static_cast<double>(std::numeric_limits<T>::min())) {
        throw FieldConversionError("a number beyond the field's range");
    }
    return static_cast<T>(rounded);
}

// The shortest text that reads back as the same float, with the exponent form "1E+20" outside the
// decimal exponents -5..14.
std::string FloatText(float value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char scientific[32];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    const std::string_view text(scientific, static_cast<std::size_t>(result.ptr - scientific));
    const std::size_t e = text.find('e');
    // The exponent is read back from the scientific form: for 1.5e+20 the text after "e" is "+20",
    // and stoi accepts the sign.
    const int exponent = std::stoi(std::string(text.substr(e + 1)));
    if (exponent >= -5 && exponent < 15) {
        char fixed[64];
        const auto written = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
        return std::string(fixed, written.ptr);
    }
    std::string mantissa(text.substr(0, e));
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::string out = mantissa + (exponent < 0 ? "E-" : "E+");
    // The exponent has at least two digits, so 1e-6 is written "1E-06".
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

}

// Gives a 32-bit integer. Booleans, null, tables and lists have no conversion and give none.
std::optional<std::int32_t> ToInt(const Dynamic& value)
{
    switch (value.GetKind()) {
    case Dynamic::Kind::String:
        return ParseInteger<std::int32_t>(value.AsString());
    case Dynamic::Kind::Float:
    case Dynamic::Kind::Double:
        return RoundToInteger<std::int32_t>(value.AsDouble());
    case Dynamic::Kind::Int32:
        return value.AsInt32();
    case Dynamic::Kind::Int64: {
        const std::int64_t wide = value.AsInt64();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            throw FieldConversionError("a 64-bit value beyond the 32-bit range");
        }
        return static_cast<std::int32_t>(wide);
    }
    default:
        return std::nullopt;
    }
}

// Same rules as ToInt, but a 32-bit value is simply widened and needs no range check.
std::optional<std::int64_t> ToLong(const Dynamic& value)
{
    switch (value.GetKind()) {
    case Dynamic::Kind::String:
        return ParseInteger<std::int64_t>(value.AsString());
    case Dynamic::Kind::Float:
    case Dynamic::Kind::Double:
        return RoundToInteger<std::int64_t>(value.AsDouble());
    case Dynamic::Kind::Int32:
    case Dynamic::Kind::Int64:
        return value.AsInt64();
    default:
        return std::nullopt;
    }
}

// Integers may lose precision, since a float holds whole numbers exactly only up to 16777216.
std::optional<float> ToFloat(const Dynamic& value)
{
    switch (value.GetKind()) {
    case Dynamic::Kind::String:
        return ParseFloat(value.AsString());
    case Dynamic::Kind::Int32:
    case Dynamic::Kind::Int64:
    case Dynamic::Kind::Float:
        return value.AsFloat();
    case Dynamic::Kind::Double: {
        const double wide = value.AsDouble();
        // Only finite values are tested, so a NaN or an infinity passes through as itself while
        // 1e300 fails.
        if (std::isfinite(wide) && std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw FieldConversionError("a number beyond the float range");
        }
        return static_cast<float>(wide);
    }
    default:
        return std::nullopt;
    }
}

// Strings have no case here because the text field takes them directly before asking for a
// conversion.
std::optional<std::string> ToText(const Dynamic& value)
{
    switch (value.GetKind()) {
    case Dynamic::Kind::Int32:
        return std::to_string(value.AsInt32());
    case Dynamic::Kind::Int64:
        return std::to_string(value.AsInt64());
    case Dynamic::Kind::Float:
        return FloatText(value.AsFloat());
    case Dynamic::Kind::Double:
        // A double is narrowed first, so its text has float precision: 123456789.0 is written
        // "123456792".
        return FloatText(static_cast<float>(value.AsDouble()));
    default:
        return std::nullopt;
    }
}

}
