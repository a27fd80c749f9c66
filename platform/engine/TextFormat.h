#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

// Integer types other than the two widths that format as themselves (and bool and char, which are
// not numbers here).
template<class T>
concept OtherInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, std::int32_t> && !std::same_as<T, std::int64_t>;

// One argument of a composite format: a number (kept at its declared width) or a text. A text
// argument only views its characters: keep them alive for the formatting call.
class FormatArgument {
public:
    enum class Kind : std::uint8_t { Int32, Int64, Float, Double, Bool, Char, Text };

    FormatArgument(std::int32_t value) noexcept : m_kind(Kind::Int32), m_int(value) {}
    FormatArgument(std::int64_t value) noexcept : m_kind(Kind::Int64), m_int(value) {}
    // Other integer types are taken as 64-bit (unsigned values above the 64-bit signed range wrap).
    template<OtherInteger T>
    FormatArgument(T value) noexcept : m_kind(Kind::Int64), m_int(static_cast<std::int64_t>(value))
    {}
    FormatArgument(float value) noexcept : m_kind(Kind::Float), m_double(value) {}
    FormatArgument(double value) noexcept : m_kind(Kind::Double), m_double(value) {}
    // Written "True" or "False".
    FormatArgument(bool value) noexcept : m_kind(Kind::Bool), m_int(value ? 1 : 0) {}
    FormatArgument(char value) noexcept : m_kind(Kind::Char), m_int(static_cast<unsigned char>(value)) {}
    FormatArgument(std::string_view value) noexcept : m_kind(Kind::Text), m_text(value) {}
    FormatArgument(const std::string& value) noexcept : m_kind(Kind::Text), m_text(value) {}
    // A null pointer is the empty text.
    FormatArgument(const char* value) noexcept : m_kind(Kind::Text), m_text(value ? value : "") {}

    Kind GetKind() const noexcept { return m_kind; }
    // The text of the argument with a numeric format (ignored by texts, booleans and characters).
    std::string ToString(std::string_view format = {}) const;

private:
    Kind m_kind;
    std::int64_t m_int = 0;
    double m_double = 0.0;
    std::string_view m_text;
};

// Number and text formatting in the invariant culture: "." for decimals, "," between groups of
// three integer digits, "-" for negatives, "NaN", "Infinity" and "-Infinity" for the non-finite
// values; never the C locale or any other process-wide setting. Pure functions: any thread.
//
// Numeric formats (`ToString`):
// - Standard: a letter and an optional precision of one or two digits. "F"/"f" fixed decimals
//   (default 2), "N"/"n" the same with group separators, "P"/"p" times 100 with group separators
//   and " %" after, "C"/"c" the invariant currency "¤1,234.50" (negatives in parentheses), "E"/"e"
//   d.dddE+ddd (default 6 decimals, at least three exponent digits), "G"/"g" the shorter of fixed and
//   scientific in that many significant digits (E+dd), "R"/"r" the shortest text that reads back as
//   the same float or double, "D"/"d" integers with at least that many digits, "X"/"x" integers in
//   hexadecimal (negatives as their two's complement in the value's width). "D" and "X" on a float
//   or double, and an unknown letter, give the default text.
// - Custom, anything else: "0" a digit or a zero, "#" a digit when there is one, "." the decimal
//   point, "," between integer placeholders for group separators and right before the point (or
//   the end) for each division by 1000, "%" times 100, "‰" times 1000, '...' and "..." quoted
//   literals, "\" escapes the next character, up to three sections split by ";" for positive,
//   negative and zero values (a negative in the first section gets its "-" in front of everything).
//   Other characters, "E" included, are literal. Examples: "#,##0" gives 1,234,567; "0.00" 3.14;
//   "0.0" 2.5; "$#,##0" $1,234.
// - Empty: the general format, with 7 significant digits for a float and 15 for a double.
//
// Rounding: a float is first taken to 7 significant digits and a double to 15, each rounded half
// away from zero on the exact binary value; that decimal is then rounded half away from zero to the
// digits the format shows. So 2.675 (binary 2.67499999...) with "F2" gives 2.68, 0.125 with "0.00"
// gives 0.13 and -2.5 with "0" gives -3. A value that rounds to zero never shows a minus sign.
//
// Composite formats (`Format`): "{index[,alignment][:format]}" items with the arguments by index
// (alignment: pad with spaces to that width, on the left when positive, on the right when
// negative; format: the numeric format of a number argument, ignored for others), "{{" and "}}"
// for braces, everything else literal. A malformed format (a lone "}", an unclosed or empty item,
// an index without argument, an index or width of 1,000,000 or more) gives the format text itself
// from Format, and nothing from TryFormat; neither ever throws or reads outside the format.
class TextFormat {
public:
    static std::string ToString(std::int32_t value, std::string_view format = {});
    static std::string ToString(std::int64_t value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(double value, std::string_view format = {});

    template<class... Args>
    static std::string Format(std::string_view format, const Args&... arguments)
    {
        if constexpr (sizeof...(Args) == 0) {
            return FormatArguments(format, {});
        } else {
            const FormatArgument list[] = {FormatArgument(arguments)...};
            return FormatArguments(format, list);
        }
    }
    static std::string FormatArguments(std::string_view format, std::span<const FormatArgument> arguments);
    static std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArgument> arguments);
};

}
