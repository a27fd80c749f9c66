/*
 * Pins down the text that number and composite formatting produce, mostly as tables of value,
 * format and expected string. Integers, doubles and floats have separate tables because width and
 * precision depend on the argument type. Later tests cover what must hold for any format: fixed
 * texts for non-finite values, independence from the process locale, and a malformed composite
 * format coming back unchanged. A change to rounding or sign handling will usually show in several
 * tables at once.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "platform/engine/TextFormat.h"

using namespace Platform;

namespace {

// The value type selects the formatting rules under test, so a row has to sit in the table of its
// own type: 0.1 as a float and as a double are different inputs.
template<class T>
struct NumberCase {
    T value;
    const char* format;
    const char* expected;
};

TEST(TextFormatTest, IntegersFollowStandardAndCustomFormats)
{
    // A custom pattern ending in commas divides by 1000 for each: 1500 with "#,##0," is 1.5 and
    // rounds to 2. A percent sign multiplies by 100, so 12 gives 1200%. Sections split by
    // semicolons serve positive, negative and zero values, and the negative one replaces the sign:
    // -5 gives (5). The smallest 64-bit value is listed because its magnitude does not fit the
    // signed type, so plain negation would overflow.
    const NumberCase<std::int64_t> cases[] = {
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {0, "#,##0", "0"},
        {-1234, "#,##0", "-1,234"},
        {std::numeric_limits<std::int64_t>::min(), "#,##0", "-9,223,372,036,854,775,808"},
        {1234567, "N0", "1,234,567"},
        {1234567, "n0", "1,234,567"},
        {1234567, "N2", "1,234,567.00"},
        {1234567, "N", "1,234,567.00"},
        {-5, "N0", "-5"},
        {1234, "F2", "1234.00"},
        {1234, "", "1234"},
        {-1234, "", "-1234"},
        {5, "0.0", "5.0"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {0, "D", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {5, "P0", "500 %"},
        {5, "C", "¤5.00"},
        {-1234, "C0", "(¤1,234)"},
        {1234, "E2", "1.23E+003"},
        {1235, "e2", "1.24e+003"},
        {12345, "G3", "1.23E+04"},
        {1500, "#,##0,", "2"},
        {1234567, "0,,", "1"},
        {12, "0%", "1200%"},
        {5, "$#,##0", "$5"},
        {-5, "$#,##0", "-$5"},
        {5, "#,##0;(#,##0);zero", "5"},
        {-5, "#,##0;(#,##0);zero", "(5)"},
        {0, "#,##0;(#,##0);zero", "zero"},
        {123, "'#'0", "#123"},
        {123, "\\#0", "#123"},
        {12345, "#,##0' coins'", "12,345 coins"},
        {1234, "##-##", "12-34"},
        {0, "#", ""},
        {7, "000", "007"},
        {1234, "Z", "1234"},
        {1234, "Nx", "Nx"},
    };
    // An unknown single letter such as Z falls back to the plain number, while "Nx" is no standard
    // format and is read as a custom pattern made of literal text.
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(TextFormatTest, Int32KeepsItsWidth)
{
    // Eight digits, against sixteen for the same value in the 64-bit table: widening the argument
    // before hexadecimal output would break this.
    EXPECT_EQ(TextFormat::ToString(std::int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(TextFormat::ToString(std::numeric_limits<std::int32_t>::min(), "N0"), "-2,147,483,648");
    EXPECT_EQ(TextFormat::ToString(std::int32_t{2147483647}, "G"), "2147483647");
}

// Digits are rounded half away from zero on the 15 significant digits of a double, not on its
// binary value: 2.675 and 1.005 lie just below their halves in binary.
TEST(TextFormatTest, DoublesRoundHalfAwayFromZero)
{
    // Carries can lengthen the number: 9.995 becomes 10.00, and 999999.5 gains both a digit and a
    // group separator. The sign is decided after rounding, so -0.001 with two decimals prints 0.00
    // without a minus. The sixteen-digit rows show the limit of 15 digits: a final 5 rounds the
    // digit before it up, a final 4 is replaced by 0.
    const NumberCase<double> cases[] = {
        {2.675, "F2", "2.68"},
        {1.005, "F2", "1.01"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.5, "F0", "4"},
        {1.25, "0.0", "1.3"},
        {9.995, "N2", "10.00"},
        {999999.5, "#,##0", "1,000,000"},
        // An exact tie at the sixteenth digit is rounded away from zero too.
        {1234567890123445.0, "F0", "1234567890123450"},
        {1234567890123444.0, "F0", "1234567890123440"},
        {-0.001, "F2", "0.00"},
        {-0.4, "0", "0"},
        {-0.0, "", "0"},
        {-0.0, "F1", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(TextFormatTest, DoublesFollowStandardAndCustomFormats)
{
    // The default text uses 15 digits, which hides the noise in 0.1 + 0.2, while "R" prints as
    // many as are needed to read the same double back. The default form turns to an exponent at
    // 1E+15 and below 0.0001. Section choice also follows the rounded value: -0.04 with one
    // decimal becomes zero and takes the third section, or the first if there is no third. "D" and
    // "X" are integer formats, so 1.5 gets its default text.
    const NumberCase<double> cases[] = {
        {3.14159, "0.00", "3.14"},
        {1234.5678, "N2", "1,234.57"},
        {1234.5678, "N0", "1,235"},
        {1234.5678, "#,##0.0", "1,234.6"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "R", "0.1"},
        {1e16, "R", "1E+16"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-1.5e-7, "g", "-1.5e-07"},
        {1.0 / 3.0, "G17", "0.33333333333333331"},
        {1.23456789, "G3", "1.23"},
        {1234.5, "E", "1.234500E+003"},
        {0.000123, "e1", "1.2e-004"},
        {0.0, "E2", "0.00E+000"},
        {0.5, "#.##", ".5"},
        {0.5, "0.##", "0.5"},
        {2.0, "0.##", "2"},
        {5.5, ".00", "5.50"},
        {0.005, "0.00#", "0.005"},
        {0.256, "0%", "26%"},
        {0.256, "P1", "25.6 %"},
        {-0.256, "P1", "-25.6 %"},
        {0.0256, "0.0\xE2\x80\xB0", "25.6\xE2\x80\xB0"},
        {-1.5, "0.0;(0.0)", "(1.5)"},
        {-0.04, "0.0;(0.0);nil", "nil"},
        {-0.04, "0.0;(0.0)", "0.0"},
        {12.5, "0.0 'km/h'", "12.5 km/h"},
        {1.5, "D2", "1.5"},
        {1.5, "X", "1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

// Floats go through 7 significant digits first, so their binary noise never shows.
TEST(TextFormatTest, FloatsUseSevenSignificantDigits)
{
    // 2.675f is stored slightly below 2.675, yet seven digits restore 2.675000, which then rounds
    // to 2.68. 16777216 has eight digits, so the default form shortens it to an exponent, and "R"
    // is needed to print it in full.
    const NumberCase<float> cases[] = {
        {2.675f, "F2", "2.68"},
        {0.005f, "F2", "0.01"},
        {12.345f, "0.00", "12.35"},
        {1.0f / 3.0f, "", "0.3333333"},
        {0.1f, "", "0.1"},
        {0.1f, "R", "0.1"},
        {16777216.0f, "", "1.677722E+07"},
        {16777216.0f, "R", "16777216"},
        {1234.5f, "N1", "1,234.5"},
        {59.6f, "0", "60"},
        {1.5f, "", "1.5"},
        {100.0f, "", "100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(TextFormatTest, NonFiniteValuesHaveFixedTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The list mixes the default, standard and custom formats, as the check for non-finite values
    // has to come before any of them is applied.
    for (const char* format : {"", "N2", "F0", "#,##0", "R", "E"}) {
        EXPECT_EQ(TextFormat::ToString(nan, format), "NaN") << format;
        EXPECT_EQ(TextFormat::ToString(inf, format), "Infinity") << format;
        EXPECT_EQ(TextFormat::ToString(-inf, format), "-Infinity") << format;
        EXPECT_EQ(TextFormat::ToString(static_cast<float>(-inf), format), "-Infinity") << format;
    }
}

// Decimal commas and dot groups, as a German user's process would have them.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, here three digits, and the last size repeats for
    // the rest of the number.
    std::string do_grouping() const override { return "\3"; }
};

// Neither the C nor the C++ process locale may leak into the text.
TEST(TextFormatTest, OutputIgnoresTheProcessLocale)
{
    // Copied into a string because the returned pointer refers to storage that the next setlocale
    // call may overwrite.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The locale owns the facet passed to it and deletes it with its last reference, so there is
    // no matching delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // These checks do not stop the test when they fail, so the two restoring calls below still run
    // and later tests keep their locale.
    EXPECT_EQ(TextFormat::ToString(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(TextFormat::ToString(0.5f, ""), "0.5");
    EXPECT_EQ(TextFormat::ToString(std::int64_t{1234567}, "#,##0"), "1,234,567");
    EXPECT_EQ(TextFormat::Format("{0:0.00}", 2.25), "2.25");
    std::locale::global(previous);
    // Restored last, since setting a named global C++ locale also sets the C locale.
    std::setlocale(LC_ALL, previousC.c_str());
}

TEST(TextFormatTest, CompositeFormatsPlaceArguments)
{
    const std::string name = "Not Found";
    EXPECT_EQ(TextFormat::Format("{0}", 10), "10");
    EXPECT_EQ(TextFormat::Format("Level {0}", 3), "Level 3");
    EXPECT_EQ(TextFormat::Format("${0}", std::int64_t{150}), "$150");
    EXPECT_EQ(TextFormat::Format("{0}s", 1.5f), "1.5s");
    EXPECT_EQ(TextFormat::Format("{0}/{1}", 3, 7), "3/7");
    EXPECT_EQ(TextFormat::Format("{1} {0} {1}", "a", "b"), "b a b");
    EXPECT_EQ(TextFormat::Format("l{0}s{1}", 3, 1), "l3s1");
    EXPECT_EQ(TextFormat::Format("HTTP/1.1 {0} {1}", 404, name), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(TextFormat::Format("{0:n0}", std::int64_t{1234567}), "1,234,567");
    EXPECT_EQ(TextFormat::Format("Speed: {0:0.00}", 12.3456f), "Speed: 12.35");
    EXPECT_EQ(TextFormat::Format("{0:0}", 59.6f), "60");
    EXPECT_EQ(TextFormat::Format("{0:#,##0} coins", 12345), "12,345 coins");
    // Doubled braces stand for one literal brace. The outer pairs are read first, which leaves {0}
    // in the middle and gives {5}.
    EXPECT_EQ(TextFormat::Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(TextFormat::Format("{{0}}"), "{0}");
    // The number after the comma is a minimum width: positive pads on the left, negative on the
    // right.
    EXPECT_EQ(TextFormat::Format("{0,5}|", 42), "   42|");
    EXPECT_EQ(TextFormat::Format("{0,-5}|", 42), "42   |");
    EXPECT_EQ(TextFormat::Format("{0,6:F1}", 3.14159), "   3.1");
    // Width counts characters and not bytes: the argument is two bytes that form one UTF-8
    // character, so a width of 3 adds two spaces.
    EXPECT_EQ(TextFormat::Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9");
    EXPECT_EQ(TextFormat::Format("{0} {1}", true, 'x'), "True x");
    // A number format has no effect on text, and the null string in the next check counts as
    // empty.
    EXPECT_EQ(TextFormat::Format("{0:N2}", "abc"), "abc");
    EXPECT_EQ(TextFormat::Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(TextFormat::Format("{0}", 7u), "7");
    EXPECT_EQ(TextFormat::Format("no items"), "no items");
}

// Formats come from localised texts and remote settings: a broken one shows as it is.
TEST(TextFormatTest, MalformedCompositeFormatsGiveTheFormatText)
{
    const char* formats[] = {
        "{0",   "{",     "}",    "a}b",     "{1}",       "{-1}",        "{a}",   "{}",         "{0:N2",
        "{0,}", "{0,x}", "{0,5", "{0:{1}}", "{1000000}", "{0,1000000}", "{0 x}", "text {0} {",
    };
    // With a single argument, {1} is as invalid as a missing brace. Huge indices and widths are
    // refused too, so a stray number in a text cannot ask for a giant result.
    const std::vector<FormatArgument> arguments = {FormatArgument(5)};
    for (const char* format : formats) {
        EXPECT_EQ(TextFormat::FormatArguments(format, arguments), format) << format;
        // TryFormat is the way to notice the failure, since the text from FormatArguments looks
        // like any other result.
        EXPECT_FALSE(TextFormat::TryFormat(format, arguments).has_value()) << format;
    }
    EXPECT_EQ(TextFormat::Format("{0}"), "{0}");
    // A missing argument leaves the whole text as it was; the valid {0} is not filled in on its
    // own.
    EXPECT_EQ(TextFormat::Format("{0} {1}", 1), "{0} {1}");
}

}
