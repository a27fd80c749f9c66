/*
 * Turns numbers into text by standard formats such as "F2" or custom ones such as "#,##0.00", and
 * fills "{index,width:format}" items in a string, without depending on the process locale. Every
 * number except one shown in hexadecimal first becomes a `Number`, a short decimal with digits,
 * scale and sign; rounding, percent and scaling then work on those digits and not on binary
 * values. `FormatInteger` and `FormatFloating` handle what is special to their types and pass the
 * rest to `FormatNumber`, which picks the standard, general or custom path. `TryFormat` parses the
 * composite string and calls back into the same path for each item.
 */
#include "platform/engine/TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {

// Significant digits a value is converted to unless "R" or a wider "G" asks for more. Seven digits
// make the float 0.1 print as 0.1, though its binary value is about 0.100000001490116.
constexpr int FLOAT_PRECISION = 7;
constexpr int DOUBLE_PRECISION = 15;
// The widest "G" precision that still means something for each type: beyond it the digits of the
// binary value are noise.
constexpr int FLOAT_MAX_PRECISION = 9;
constexpr int DOUBLE_MAX_PRECISION = 17;
// Digits of the widest magnitude, 2147483648 and 9223372036854775808. They are also the default
// "G" precision of integers, and `FormatInteger` tells the two types apart by them.
constexpr int INT32_DIGITS = 10;
constexpr int INT64_DIGITS = 19;
// Ten digits past the rounding position tell a value from a tie unless they read 5000000000;
// only then does the exact expansion (at most 767 significant digits for a double) decide.
constexpr int TIE_PROBE_DIGITS = 10;
constexpr int EXACT_DIGITS = 780;
// Exclusive bound for item indexes and widths. Checking it after every digit also keeps the
// running `int` far from overflow.
constexpr int COMPOSITE_LIMIT = 1000000;
constexpr std::string_view CURRENCY_SYMBOL = "\xC2\xA4";
constexpr std::string_view PER_MILLE = "\xE2\x80\xB0";

// A decimal: 0.d0 d1 ... d(count-1) × 10^scale, without trailing zeros; count 0 is zero.
struct Number {
    // Room for the 19 digits of a 64-bit integer, and for the 17 digits of a double plus the extra
    // digit `FromFloating` appends to force rounding.
    static constexpr int CAPACITY = 32;

    std::array<char, CAPACITY> digits{};
    int count = 0;
    // Position of the decimal point relative to the first digit: 123.45 is digits 12345 with scale
    // 3, and 0.00123 is digits 123 with scale -2.
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return count == 0; }
    // Positions outside the stored digits read as '0', so callers can ask for leading and trailing
    // places without checking the range.
    char Digit(int index) const { return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0'; }

    void StripZeros()
    {
        // Dropping trailing zeros leaves the scale alone, because the scale counts from the first
        // digit. Zero always ends with scale 0 but keeps its sign flag, so code that writes a sign
        // must check `IsZero` too.
        while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') {
            --count;
        }
        if (count == 0) {
            scale = 0;
        }
    }

    // Keeps the first `keep` digits, rounding half away from zero on the digit after them.
    void RoundAt(int keep)
    {
        if (keep >= count) {
            return;
        }
        // The rounding position lies before the first digit, so the digit after it is a leading
        // zero and the result is zero: 0.04 without decimals has scale -1 and `keep` -1. With
        // `keep` 0 the first digit still decides, so 0.6 becomes 1.
        if (keep < 0) {
            count = 0;
            scale = 0;
            return;
        }
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        count = keep;
        if (up) {
            int i = keep - 1;
            // Nines that take the carry turn into zeros and are dropped. If all kept digits are
            // nines the number gains a place: 9.996 to two decimals keeps 999, which becomes digit
            // 1 with scale 2 and prints as 10.00.
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                --i;
            }
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++scale;
            } else {
                ++digits[static_cast<std::size_t>(i)];
                count = i + 1;
            }
        }
        StripZeros();
    }
};

Number FromInteger(std::int64_t value)
{
    Number number;
    number.negative = value < 0;
    // Negated as unsigned, because the magnitude of the smallest 64-bit value does not fit the
    // signed type.
    std::uint64_t magnitude =
        number.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char reversed[24];
    int length = 0;
    while (magnitude != 0) {
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int i = 0; i < length; ++i) {
        number.digits[static_cast<std::size_t>(i)] = reversed[length - 1 - i];
    }
    number.count = length;
    // Every digit is an integer digit, so the scale equals the length before zeros are stripped:
    // 1200 becomes digits 12 with scale 4. Zero runs no loop and stays at count 0 and scale 0.
    number.scale = length;
    number.StripZeros();
    return number;
}

// Reads the digits and exponent of std::to_chars scientific text ("d.ddde+XX").
int ReadScientific(const char* text, const char* end, char* digits, int capacity, int& exponent)
{
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && count < capacity) {
            digits[count++] = *p;
        }
    }
    exponent = 0;
    if (p < end) {
        // `std::from_chars` accepts a minus sign but no plus, so only the plus is skipped: "e+05"
        // is read from "05" and "e-05" from "-05".
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    }
    return count;
}

// The finite, non-negative `value` in `precision` significant digits, rounded half away from zero
// on its exact binary value.
Number FromFloating(double value, int precision)
{
    Number number;
    number.negative = std::signbit(value);
    const double magnitude = std::abs(value);
    if (magnitude == 0.0) {
        return number;
    }
    char text[64];
    // One digit precedes the point, so this yields `precision` + 10 digits in all. The digit at
    // index `precision` is the first one dropped.
    const auto probe = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                     precision - 1 + TIE_PROBE_DIGITS);
    char digits[48];
    int exponent = 0;
    const int count = ReadScientific(text, probe.ptr, digits, sizeof digits, exponent);
    bool up = digits[precision] >= '5';
    if (std::string_view(digits + precision, static_cast<std::size_t>(count - precision)) == "5000000000") {
        // The probe may have rounded a value just below the tie up to it; only the exact
        // expansion tells.
        char exact[EXACT_DIGITS + 16];
        const auto full =
            std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, EXACT_DIGITS);
        const char* end = full.ptr;
        // Steps over the point and the `precision` - 1 kept decimals to the first dropped digit.
        // In the full expansion a true tie has a 5 there, and a value just below it has a 4.
        const char* tail = std::find(static_cast<const char*>(exact), end, '.') + 1 + (precision - 1);
        const char* stop = std::find(tail, end, 'e');
        up = tail < stop && *tail >= '5';
    }
    for (int i = 0; i < precision; ++i) {
        number.digits[static_cast<std::size_t>(i)] = digits[i];
    }
    number.count = precision;
    // Scientific text has one digit before the point while `Number` has none, hence the 1: 1.5e+02
    // is 0.15 × 10^3.
    number.scale = exponent + 1;
    if (up) {
        // RoundAt decides on the digit after the kept ones; hand it that decision.
        number.digits[static_cast<std::size_t>(precision)] = '5';
        number.count = precision + 1;
        number.RoundAt(precision);
    } else {
        number.StripZeros();
    }
    return number;
}

Number FromShortest(double value, bool isFloat)
{
    Number number;
    number.negative = std::signbit(value);
    const double magnitude = std::abs(value);
    if (magnitude == 0.0) {
        return number;
    }
    char text[64];
    // Without a precision, `std::to_chars` writes the fewest digits that read back as the same
    // value. A float has to be converted as a float: taken as a double, 0.1f would need many more
    // digits than the single 1.
    const auto result =
        isFloat ? std::to_chars(text, text + sizeof text, static_cast<float>(magnitude), std::chars_format::scientific)
                : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    int exponent = 0;
    number.count = ReadScientific(text, result.ptr, number.digits.data(), Number::CAPACITY, exponent);
    number.scale = exponent + 1;
    number.StripZeros();
    return number;
}

void AppendGrouped(std::string& out, std::string_view integerDigits)
{
    const std::size_t length = integerDigits.size();
    for (std::size_t i = 0; i < length; ++i) {
        out += integerDigits[i];
        // A comma follows a digit when the number of digits still to come is a multiple of three:
        // in 1234567 that is after the 1 (six left) and after the 4 (three left), giving
        // 1,234,567.
        const std::size_t left = length - 1 - i;
        if (left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
}

std::string IntegerDigits(const Number& number)
{
    // Stripped zeros come back through `Digit`: digits 12 with scale 4 give "1200". A value below
    // 1 gives an empty string, and the caller decides whether a 0 is shown.
    std::string digits;
    for (int i = 0; i < number.scale; ++i) {
        digits += number.Digit(i);
    }
    return digits;
}

// Fixed notation of an already rounded number, without sign.
void AppendFixed(std::string& out, const Number& number, int decimals, bool grouped)
{
    const std::string integer = IntegerDigits(number);
    if (integer.empty()) {
        out += '0';
    } else if (grouped) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // `scale` is the index of the first decimal and may be negative: 0.05 is digit 5 with
            // scale -1, so the decimals are read at -1 and 0 and give "05".
            out += number.Digit(number.scale + k);
        }
    }
}

void AppendExponent(std::string& out, char letter, int exponent, int minDigits)
{
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, std::abs(exponent));
    // Pads to a minimum only; a longer exponent is written in full. Exponent 5 with `minDigits` 3
    // becomes +005.
    for (int i = static_cast<int>(result.ptr - text); i < minDigits; ++i) {
        out += '0';
    }
    out.append(text, result.ptr);
}

std::string Signed(const Number& number, std::string body)
{
    // A value rounded to zero loses its sign: -0.001 with "F2" prints as 0.00.
    return number.negative && !number.IsZero() ? "-" + body : body;
}

std::string General(Number number, int precision, char letter)
{
    // Rounding comes before the choice of notation because it can move the scale: 999.6 to three
    // digits becomes 1000 with scale 4, which exceeds the precision and prints as 1E+03.
    number.RoundAt(precision);
    if (number.IsZero()) {
        return "0";
    }
    std::string out;
    // Small values stay in fixed notation down to 0.0001, which has scale -3; 0.00001 has scale -4
    // and becomes 1E-05.
    if (number.scale > precision || number.scale < -3) {
        out += number.digits[0];
        if (number.count > 1) {
            out += '.';
            out.append(number.digits.data() + 1, static_cast<std::size_t>(number.count - 1));
        }
        AppendExponent(out, letter == 'g' ? 'e' : 'E', number.scale - 1, 2);
    } else {
        // Trailing zeros are already stripped, so this is exactly the number of decimals that
        // carry digits: 12.5 has count 3 and scale 2, hence one.
        const int decimals = std::max(0, number.count - number.scale);
        AppendFixed(out, number, decimals, false);
    }
    return Signed(number, std::move(out));
}

// ASCII only: the C library's character classes follow the process locale.
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct StandardFormat {
    char letter = 0;
    // -1 means that no precision was written. Each format then uses its own default, and it stays
    // distinct from an explicit 0 as in "F0".
    int precision = -1;
};

// A letter followed by at most two digits; anything else is a custom format.
std::optional<StandardFormat> ParseStandard(std::string_view format)
{
    // The length limit keeps the precision at 99 or below. "F100" is therefore read as a custom
    // format, as is any text that does not start with a letter.
    if (format.empty() || format.size() > 3 || !IsAsciiLetter(format[0])) {
        return std::nullopt;
    }
    StandardFormat standard{format[0], -1};
    if (format.size() > 1) {
        int precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            precision = precision * 10 + (c - '0');
        }
        standard.precision = precision;
    }
    return standard;
}

// Standard formats shared by every number type; nullopt for a letter that is not one of them.
std::optional<std::string> FormatStandard(Number number, StandardFormat format, int generalPrecision)
{
    const char upper = AsciiUpper(format.letter);
    std::string out;
    switch (upper) {
    case 'F':
    case 'N': {
        const int decimals = format.precision < 0 ? 2 : format.precision;
        // The first dropped digit sits `decimals` places after the point: 1234.567 with "F2" has
        // scale 4, keeps 6 digits and becomes 1234.57.
        number.RoundAt(number.scale + decimals);
        AppendFixed(out, number, decimals, upper == 'N');
        return Signed(number, std::move(out));
    }
    case 'P': {
        const int decimals = format.precision < 0 ? 2 : format.precision;
        // Multiplying by 100 only moves the point, so no precision is lost: 0.1234 with "P1" goes
        // from scale 0 to 2 and prints as 12.3 %. Zero is left out to keep its scale at 0.
        if (!number.IsZero()) {
            number.scale += 2;
        }
        number.RoundAt(number.scale + decimals);
        AppendFixed(out, number, decimals, true);
        return Signed(number, out + " %");
    }
    case 'C': {
        const int decimals = format.precision < 0 ? 2 : format.precision;
        number.RoundAt(number.scale + decimals);
        out += CURRENCY_SYMBOL;
        AppendFixed(out, number, decimals, true);
        // Negative amounts are put in parentheses instead of getting a minus sign.
        return number.negative && !number.IsZero() ? "(" + out + ")" : out;
    }
    case 'E': {
        const int decimals = format.precision < 0 ? 6 : format.precision;
        // One digit goes before the point, so `decimals` + 1 significant digits are kept: 1234.5
        // with "E2" becomes 1.23E+003.
        number.RoundAt(decimals + 1);
        out += number.Digit(0);
        if (decimals > 0) {
            out += '.';
            for (int k = 1; k <= decimals; ++k) {
                out += number.Digit(k);
            }
        }
        // Zero has scale 0, which would give exponent -1, so its exponent is set to 0.
        AppendExponent(out, format.letter, number.IsZero() ? 0 : number.scale - 1, 3);
        return Signed(number, std::move(out));
    }
    case 'G':
        // "G" and "G0" both mean the default precision of the type.
        return General(number, format.precision > 0 ? format.precision : generalPrecision, format.letter);
    default:
        return std::nullopt;
    }
}

// What one section asks for, gathered before anything is printed. "#,##0.0#" has four integer
// places of which at least one is shown, two decimals of which at least one is shown, and
// grouping.
struct CustomSection {
    std::string_view text;
    int integerPlaceholders = 0;
    int minInteger = 0;
    int fractionPlaceholders = 0;
    int minFraction = 0;
    bool grouped = false;
    // Power of ten applied to the value before rounding: +2 for each percent sign, +3 for each per
    // mille sign, -3 for each scaling comma.
    int scaleShift = 0;
};

// Calls visit(kind, begin, end) for each element of a custom section: 'q' a literal run, or the
// special character itself ('0', '#', '.', ',', '%', 'm' for per mille).
template<class Visit>
void ScanSection(std::string_view text, Visit visit)
{
    // Both the analysis and the output pass use this scan, so they agree on what is a placeholder
    // and what is literal text.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = text.find(c, i + 1);
            // A quote that is never closed makes the rest of the section literal.
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            visit('q', text.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape and prints nothing.
            if (i + 1 < text.size()) {
                visit('q', text.substr(i + 1, 1));
            }
            i += 2;
        } else if (text.substr(i, PER_MILLE.size()) == PER_MILLE) {
            visit('m', PER_MILLE);
            i += PER_MILLE.size();
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            visit(c, text.substr(i, 1));
            ++i;
        } else {
            visit('q', text.substr(i, 1));
            ++i;
        }
    }
}

CustomSection AnalyseSection(std::string_view text)
{
    CustomSection section;
    section.text = text;
    bool inFraction = false;
    int firstZero = -1;
    int pendingCommas = 0;
    ScanSection(text, [&](char kind, std::string_view) {
        if (kind == '0' || kind == '#') {
            if (inFraction) {
                ++section.fractionPlaceholders;
                if (kind == '0') {
                    // Runs up to the last 0, so a # placed before it is always shown too: "0.0#0"
                    // has a minimum of three decimals.
                    section.minFraction = section.fractionPlaceholders;
                }
                return;
            }
            if (kind == '0' && firstZero < 0) {
                firstZero = section.integerPlaceholders;
            }
            // Commas count as grouping only once another integer placeholder follows. Commas
            // directly before the point or at the end of the section divide by 1000 each, so "0,,"
            // prints 12345678 as 12.
            if (pendingCommas > 0) {
                section.grouped = true;
                pendingCommas = 0;
            }
            ++section.integerPlaceholders;
        } else if (kind == '.' && !inFraction) {
            inFraction = true;
            section.scaleShift -= 3 * pendingCommas;
            pendingCommas = 0;
        } else if (kind == ',' && !inFraction && section.integerPlaceholders > 0) {
            ++pendingCommas;
        } else if (kind == '%') {
            section.scaleShift += 2;
        } else if (kind == 'm') {
            section.scaleShift += 3;
        }
    });
    if (!inFraction) {
        section.scaleShift -= 3 * pendingCommas;
    }
    if (firstZero >= 0) {
        // Every place from the first 0 to the point is mandatory, a # among them included: "#00#"
        // needs at least three digits.
        section.minInteger = section.integerPlaceholders - firstZero;
    }
    return section;
}

// Splits at ";" outside quotes and escapes; a fourth section and beyond are ignored.
int SplitSections(std::string_view format, std::array<std::string_view, 3>& sections)
{
    int found = 0;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote != 0) {
            // Only the same kind of quote closes a run, so an apostrophe inside double quotes
            // stays literal.
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections[static_cast<std::size_t>(found++)] = format.substr(start, i - start);
            start = i + 1;
            if (found == 3) {
                return found;
            }
        }
    }
    // The rest after the last separator is a section too, possibly empty, so the result is between
    // 1 and 3.
    sections[static_cast<std::size_t>(found++)] = format.substr(start);
    return found;
}

std::string ApplySection(const CustomSection& section, const Number& number)
{
    std::string integer = IntegerDigits(number);
    // Expects a number already scaled and rounded for this section. Padding on the left supplies
    // the digits for mandatory places: 5 with "000" becomes 005.
    if (static_cast<int>(integer.size()) < section.minInteger) {
        integer.insert(0, static_cast<std::size_t>(section.minInteger) - integer.size(), '0');
    }
    const int length = static_cast<int>(integer.size());
    const int present = std::max(0, number.count - number.scale);
    // Decimals that carry digits are shown up to the number of placeholders, but never fewer than
    // the mandatory ones: 1.25 with "0.0##" shows two.
    const int shownFraction = std::max(section.minFraction, std::min(present, section.fractionPlaceholders));
    std::string out;
    bool inFraction = false;
    int integerIndex = 0;
    int fractionIndex = 0;
    const auto emitInteger = [&](int fromRight) {
        out += integer[static_cast<std::size_t>(length - 1 - fromRight)];
        // `fromRight` counts places from the units digit, so a comma follows the digits at places
        // 3, 6 and so on.
        if (section.grouped && fromRight > 0 && fromRight % 3 == 0) {
            out += ',';
        }
    };
    ScanSection(section.text, [&](char kind, std::string_view text) {
        if ((kind == '0' || kind == '#') && !inFraction) {
            const int place = section.integerPlaceholders - 1 - integerIndex;
            // The first placeholder also prints the digits that have no placeholder of their own:
            // 1234 with "00" prints 123 at the first and 4 at the second. A place beyond the
            // number's length prints nothing, so 12 with "####" is just 12. Printing place by
            // place keeps literals in position, so 1234 with "00-00" gives 12-34.
            if (integerIndex == 0) {
                for (int fromRight = length - 1; fromRight >= place && fromRight >= 0; --fromRight) {
                    emitInteger(fromRight);
                }
            } else if (place < length) {
                emitInteger(place);
            }
            ++integerIndex;
        } else if (kind == '0' || kind == '#') {
            if (fractionIndex < shownFraction) {
                out += number.Digit(number.scale + fractionIndex);
            }
            ++fractionIndex;
        } else if (kind == '.') {
            if (!inFraction) {
                inFraction = true;
                // With no integer placeholder before the point, the integer digits are printed
                // here: ".00" shows 12.5 as 12.50 and 0.5 as .50.
                if (section.integerPlaceholders == 0 && section.fractionPlaceholders > 0) {
                    out += IntegerDigits(number);
                }
                if (shownFraction > 0) {
                    out += '.';
                }
            }
        } else if (kind != ',') {
            // Percent and per mille signs are printed like literals; their scaling has already
            // been applied. Commas print nothing here.
            out += text;
        }
    });
    return out;
}

std::string FormatCustom(const Number& value, std::string_view format)
{
    std::array<std::string_view, 3> sections;
    const int count = SplitSections(format, sections);
    std::size_t chosen = 0;
    // The sections are for positive, negative and zero values. An empty negative or zero section
    // falls back to the first one.
    if (value.negative && !value.IsZero() && count >= 2 && !sections[1].empty()) {
        chosen = 1;
    } else if (value.IsZero() && count >= 3 && !sections[2].empty()) {
        chosen = 2;
    }
    auto render = [&](std::size_t index, bool& zero) {
        const CustomSection section = AnalyseSection(sections[index]);
        Number number = value;
        if (!number.IsZero()) {
            number.scale += section.scaleShift;
        }
        // The number of decimals kept is the section's placeholder count, so whether a value
        // becomes zero can differ between sections.
        number.RoundAt(number.scale + section.fractionPlaceholders);
        zero = number.IsZero();
        return ApplySection(section, number);
    };
    bool zero = false;
    std::string out = render(chosen, zero);
    // A value that rounds to zero is treated as zero: -0.001 with "0.0;(0.0);none" prints the
    // third section, and with "0.0;(0.0)" the first one without a sign.
    if (zero && chosen != 2) {
        if (count >= 3 && !sections[2].empty()) {
            return render(2, zero);
        }
        if (chosen == 1) {
            return render(0, zero);
        }
        return out;
    }
    // The minus is added only for the first section; a negative section brings its own marking, so
    // -5 with "0;(0)" prints (5).
    if (chosen == 0 && value.negative && !zero) {
        out.insert(0, 1, '-');
    }
    return out;
}

std::string FormatNumber(const Number& number, std::string_view format, int generalPrecision)
{
    if (format.empty()) {
        return General(number, generalPrecision, 'G');
    }
    if (const std::optional<StandardFormat> standard = ParseStandard(format)) {
        if (std::optional<std::string> text = FormatStandard(number, *standard, generalPrecision)) {
            return std::move(*text);
        }
        // A standard-looking format whose letter is not supported for this type falls back to the
        // general form, for example "R" on an integer or "D" on a double.
        return General(number, generalPrecision, 'G');
    }
    return FormatCustom(number, format);
}

// typeDigits: the decimal digits of the widest value of the type (10 or 19).
std::string FormatInteger(std::int64_t value, std::string_view format, int typeDigits)
{
    if (const std::optional<StandardFormat> standard = ParseStandard(format)) {
        const char upper = AsciiUpper(standard->letter);
        // At least one digit, because zero has no integer digits and would otherwise print as
        // nothing with "D".
        const int minDigits = std::max(standard->precision, 1);
        if (upper == 'D') {
            const Number number = FromInteger(value);
            std::string digits = IntegerDigits(number);
            if (static_cast<int>(digits.size()) < minDigits) {
                digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
            }
            return value < 0 ? "-" + digits : digits;
        }
        if (upper == 'X') {
            std::uint64_t bits = static_cast<std::uint64_t>(value);
            // A negative 32-bit value arrives sign-extended to 64 bits. The mask cuts it back, so
            // -1 prints as FFFFFFFF and not as sixteen Fs.
            if (typeDigits == INT32_DIGITS) {
                bits &= 0xFFFFFFFFu;
            }
            const char* alphabet = standard->letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            do {
                digits.insert(digits.begin(), alphabet[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            if (static_cast<int>(digits.size()) < minDigits) {
                digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
            }
            return digits;
        }
    }
    return FormatNumber(FromInteger(value), format, typeDigits);
}

std::string FormatFloating(double value, std::string_view format, bool isFloat)
{
    // NaN and the infinities ignore the format, and must be dealt with before `FromFloating`,
    // which needs a finite value.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const int precision = isFloat ? FLOAT_PRECISION : DOUBLE_PRECISION;
    if (const std::optional<StandardFormat> standard = ParseStandard(format)) {
        const char upper = AsciiUpper(standard->letter);
        if (upper == 'R') {
            const Number shortest = FromShortest(value, isFloat);
            // The precision grows to the digit count when that is larger, so `General` drops no
            // digit needed to read the same value back.
            return General(shortest, std::max(precision, shortest.count), 'G');
        }
        if (upper == 'G' && standard->precision > precision) {
            // More digits than the default are taken afresh from the binary value, up to the
            // type's limit: the double 0.1 with "G17" prints 0.10000000000000001.
            const int wide = std::min(standard->precision, isFloat ? FLOAT_MAX_PRECISION : DOUBLE_MAX_PRECISION);
            return General(FromFloating(value, wide), wide, standard->letter);
        }
    }
    // Every other format works on the default number of digits, and places beyond them print as
    // zeros: one third as a float with "F10" gives 0.3333333000.
    return FormatNumber(FromFloating(value, precision), format, precision);
}

std::size_t CodePoints(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a character of several
    // bytes counts once when `TryFormat` pads an item.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A decimal number of at most six digits at `at`; false when there is none or it is too large.
bool ReadSmallNumber(std::string_view text, std::size_t& at, int& value)
{
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        if (value >= COMPOSITE_LIMIT) {
            return false;
        }
        ++at;
    }
    // On success `at` is left on the first character after the digits, where the caller goes on
    // parsing.
    return at > start;
}

void SkipSpaces(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
}

}

std::string FormatArgument::ToString(std::string_view format) const
{
    // Casting back to the original type matters: it selects the 32-bit mask for hexadecimal and
    // the float precision. Bool, char and text arguments ignore the format.
    switch (m_kind) {
    case Kind::Int32:
        return TextFormat::ToString(static_cast<std::int32_t>(m_int), format);
    case Kind::Int64:
        return TextFormat::ToString(m_int, format);
    case Kind::Float:
        return TextFormat::ToString(static_cast<float>(m_double), format);
    case Kind::Double:
        return TextFormat::ToString(m_double, format);
    case Kind::Bool:
        return m_int != 0 ? "True" : "False";
    case Kind::Char:
        return std::string(1, static_cast<char>(m_int));
    case Kind::Text:
        return std::string(m_text);
    }
    return {};
}

std::string TextFormat::ToString(std::int32_t value, std::string_view format)
{
    return FormatInteger(value, format, INT32_DIGITS);
}

std::string TextFormat::ToString(std::int64_t value, std::string_view format)
{
    return FormatInteger(value, format, INT64_DIGITS);
}

std::string TextFormat::ToString(float value, std::string_view format)
{
    // Widening a float to double is exact; the flag keeps the output at float precision.
    return FormatFloating(value, format, true);
}

std::string TextFormat::ToString(double value, std::string_view format)
{
    return FormatFloating(value, format, false);
}

std::optional<std::string> TextFormat::TryFormat(std::string_view format, std::span<const FormatArgument> arguments)
{
    // Copies literal text and replaces each item, giving up with nullopt at the first malformed
    // one or at an index without an argument. "{0,8:F2}" with 3.14159 formats to 3.14 and puts
    // four spaces in front to reach width 8.
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // A closing brace in literal text must be doubled; a single one makes the whole format
            // invalid.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t at = i + 1;
        int index = 0;
        if (!ReadSmallNumber(format, at, index) || static_cast<std::size_t>(index) >= arguments.size()) {
            return std::nullopt;
        }
        SkipSpaces(format, at);
        int width = 0;
        bool leftAlign = false;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipSpaces(format, at);
            if (at < format.size() && format[at] == '-') {
                leftAlign = true;
                ++at;
            }
            if (!ReadSmallNumber(format, at, width)) {
                return std::nullopt;
            }
            SkipSpaces(format, at);
        }
        std::string_view itemFormat;
        if (at < format.size() && format[at] == ':') {
            const std::size_t start = at + 1;
            const std::size_t close = format.find_first_of("{}", start);
            // An item format ends at the first closing brace and cannot contain braces itself, so
            // an opening brace or a missing end is an error.
            if (close == std::string_view::npos || format[close] == '{') {
                return std::nullopt;
            }
            itemFormat = format.substr(start, close - start);
            at = close;
        }
        if (at >= format.size() || format[at] != '}') {
            return std::nullopt;
        }
        const std::string text = arguments[static_cast<std::size_t>(index)].ToString(itemFormat);
        const std::size_t length = CodePoints(text);
        // The width is a minimum: longer text is printed whole. Testing before subtracting keeps
        // the unsigned result from wrapping around.
        const std::size_t padding =
            static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        if (!leftAlign) {
            out.append(padding, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(padding, ' ');
        }
        i = at + 1;
    }
    return out;
}

std::string TextFormat::FormatArguments(std::string_view format, std::span<const FormatArgument> arguments)
{
    if (std::optional<std::string> text = TryFormat(format, arguments)) {
        return std::move(*text);
    }
    // A malformed format is returned unchanged, so the caller still gets readable text instead of
    // an error.
    return std::string(format);
}

}
