/*
 * Checks the text that the JSON encoder writes, byte for byte: separators, string escapes, number
 * formats, the depth limit, appending and the indented layout. The tests build `Dynamic` values
 * and compare their encoding with literal texts, mostly through `Encode`. Where a table of cases
 * can't cover enough, loops move one character through many positions or compare random numbers
 * with the C library's formatting. The tests share no state and can run in any order.
 */
#include "backend/JSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "backend/DynamicPrinting.h"

namespace {

using QVServer::JSON;

// A failed encode comes back as "<failed>", which is no JSON text, so the comparison fails
// readably instead of on an empty optional.
std::string Encode(const Dynamic& value)
{
    return JSON::JsonEncode(value).value_or("<failed>");
}

TEST(JsonEncodeTest, ContainersUseTheCompactSeparators)
{
    Dynamic value;
    value.Set("a", 1);
    // The new member holds no value yet; the first `Append` turns it into a list.
    Dynamic& list = value["b"];
    list.Append(true);
    list.Append(nullptr);
    list.Append("x");
    // The compact form has a space after the comma but none after the colon.
    EXPECT_EQ(Encode(value), R"({"a":1, "b":[true, null, "x"]})");
    EXPECT_EQ(Encode(Dynamic::MakeTable()), "{}");
    EXPECT_EQ(Encode(Dynamic::MakeList()), "[]");
    EXPECT_EQ(Encode(Dynamic()), "null");
    EXPECT_EQ(Encode(Dynamic(false)), "false");
}

TEST(JsonEncodeTest, StringsEscapeEveryUnitOutsidePrintableAscii)
{
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"\"\\\n", R"("\"\\\n")"},
        {"/", R"("/")"},
        {"\b\f\r\t", R"("\b\f\r\t")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001f")"},
        {" ~\x7F", R"(" ~\u007f")"},
        {"\xC3\xA9", R"("\u00e9")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xEF\xBF\xBF", R"("\uffff")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},
        {"\xFF", R"("\ufffd")"},
        {"a\xE2\x82z", R"("a\ufffd\ufffdz")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"\xF0\x9F\x98", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(Dynamic(c.text)), c.encoded);
    }
    // Member names go through the same escaping as string values.
    Dynamic keyed;
    keyed.Set("k\xC3\xA9\"", 1);
    EXPECT_EQ(Encode(keyed), R"({"k\u00e9\"":1})");
}

// Long texts cross the scanner's 16-byte blocks; the character to escape sits at every offset.
TEST(JsonEncodeTest, LongStringsEscapeAtEveryOffset)
{
    // Offsets 0 to 39 pass the block edges at 16 and 32; at offset 15 the two bytes of C3 A9 lie
    // on both sides of an edge. The suffix length varies from 27 to 35, so that the end of the
    // text moves as well.
    for (std::size_t offset = 0; offset < 40; ++offset) {
        const std::string prefix(offset, 'a');
        const std::string suffix(35 - offset % 9, 'b');
        EXPECT_EQ(Encode(Dynamic(prefix + "\"" + suffix)), '"' + prefix + "\\\"" + suffix + '"');
        EXPECT_EQ(Encode(Dynamic(prefix + "\xC3\xA9" + suffix)), '"' + prefix + "\\u00e9" + suffix + '"');
        EXPECT_EQ(Encode(Dynamic(prefix + "\x7F" + suffix)), '"' + prefix + "\\u007f" + suffix + '"');
        EXPECT_EQ(Encode(Dynamic(prefix + "\x1F" + suffix)), '"' + prefix + "\\u001f" + suffix + '"');
    }
    // With every character escaped the output is twice the input, 6000 characters between the
    // quotes, and there is no plain run to copy.
    const std::string allEscaped(3000, '\n');
    std::string expected = "\"";
    for (int i = 0; i < 3000; ++i) {
        expected += "\\n";
    }
    EXPECT_EQ(Encode(Dynamic(allEscaped)), expected + "\"");
}

// Integers are written exactly, floating-point values with at most 15 significant digits. The
// choice of form follows the rounding: 999999999999999.9 rounds up to 1E+15 and takes the
// exponent. A float is widened first, so 0.1f shows its own error as 0.100000001490116. Negative
// zero, NaN and the infinities are all written as 0.
TEST(JsonEncodeTest, NumbersFollowTheirRules)
{
    const struct {
        Dynamic value;
        const char* encoded;
    } cases[] = {
        {Dynamic(123), "123"},
        {Dynamic(-2147483647 - 1), "-2147483648"},
        {Dynamic(std::int64_t{9007199254740993}), "9007199254740993"},
        {Dynamic(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {Dynamic(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Dynamic(std::int64_t{1608473600000}), "1608473600000"},
        {Dynamic(1608473600000.0), "1608473600000"},
        {Dynamic(1e15), "1E+15"},
        {Dynamic(0.00001), "1E-05"},
        {Dynamic(0.0001), "0.0001"},
        {Dynamic(0.1f), "0.100000001490116"},
        {Dynamic(1.5f), "1.5"},
        {Dynamic(1e15f), "999999986991104"},
        {Dynamic(-1.5), "-1.5"},
        {Dynamic(100.0), "100"},
        {Dynamic(1e14), "100000000000000"},
        {Dynamic(123456789012345.0), "123456789012345"},
        {Dynamic(1234567890123456.0), "1.23456789012346E+15"},
        {Dynamic(999999999999999.9), "1E+15"},
        {Dynamic(99999999999999.9), "99999999999999.9"},
        {Dynamic(1.0 / 3.0), "0.333333333333333"},
        {Dynamic(2.0 / 3.0), "0.666666666666667"},
        {Dynamic(0.1 + 0.2), "0.3"},
        {Dynamic(1.5e300), "1.5E+300"},
        {Dynamic(-2.5e-300), "-2.5E-300"},
        {Dynamic(5e-324), "4.94065645841247E-324"},
        {Dynamic(std::numeric_limits<double>::max()), "1.79769313486232E+308"},
        {Dynamic(0.0), "0"},
        {Dynamic(-0.0), "0"},
        {Dynamic(-0.0f), "0"},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()), "0"},
        {Dynamic(std::numeric_limits<float>::infinity()), "0"},
        {Dynamic(-std::numeric_limits<double>::infinity()), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.value), c.encoded) << ::testing::PrintToString(c.value.AsDouble());
    }
}

// The C library's "%.15G" states the same rule for doubles and floats widened to doubles (15 significant digits, exponent form outside
// -4..14, "E" with a sign and at least two digits, trailing zeros dropped); it is the oracle here.
TEST(JsonEncodeTest, FloatingPointMatchesFifteenSignificantDigits)
{
    // The fixed seed gives the same sequence of generator bits on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(2024);
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 200000; ++i) {
        double value;
        // Five kinds of value in turn: any double bit pattern, a mantissa with a wide exponent,
        // decimals from integers of up to 15 digits or so, any float bit pattern, and floats of
        // moderate size.
        switch (i % 5) {
        case 0: {
            std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            break;
        }
        // Exponents down to -320 reach the subnormal doubles, and the upper end can overflow to
        // infinity, which is filtered out below.
        case 1:
            value = mantissa(random) * std::pow(10.0, exponent(random));
            break;
        case 2:
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000000) - 1000000000000000) /
                    std::pow(10.0, static_cast<int>(random() % 20));
            break;
        case 3: {
            std::uint32_t bits = static_cast<std::uint32_t>(random());
            float narrow;
            std::memcpy(&narrow, &bits, sizeof narrow);
            value = narrow;
            break;
        }
        default:
            // The remainder keeps its sign, so the exponent lies between -21 and 21 and the result
            // stays within the range of a float.
            value = static_cast<float>(mantissa(random) * std::pow(10.0, exponent(random) % 22));
            break;
        }
        // Here the encoder and printf part ways: the encoder writes 0 for NaN, infinity and
        // negative zero, where printf writes a word or "-0".
        if (!std::isfinite(value) || value == 0.0) {
            continue;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", value);
        ASSERT_EQ(Encode(Dynamic(value)), expected);
        // A value that a float holds exactly is also encoded as a float, and must give the same
        // text as its double.
        if (static_cast<double>(static_cast<float>(value)) == value) {
            ASSERT_EQ(Encode(Dynamic(static_cast<float>(value))), expected);
        }
    }
}

// `leaf` walks one level down with each append, so after the loop the root holds MAX_DEPTH lists
// inside one another with a null in the innermost. That is still allowed; for a limit of 3 it
// would be [[[null]]].
TEST(JsonEncodeTest, NestingDeeperThanTheLimitFails)
{
    Dynamic root;
    Dynamic* leaf = &root;
    for (int i = 0; i < JSON::MAX_DEPTH; ++i) {
        leaf = &leaf->Append(Dynamic());
    }
    EXPECT_TRUE(JSON::JsonEncode(root).has_value());
    // Appending to the null makes it a list too, one level past the limit.
    leaf->Append(Dynamic());
    EXPECT_FALSE(JSON::JsonEncode(root).has_value());
    std::string appended = "x";
    EXPECT_FALSE(JSON::JsonEncodeTo(root, appended));
}

TEST(JsonEncodeTest, EncodeToAppends)
{
    std::string out = "prefix:";
    ASSERT_TRUE(JSON::JsonEncodeTo(Dynamic("v"), out));
    EXPECT_EQ(out, "prefix:\"v\"");
    std::string large(5000, 'x');
    // The second value follows the first with no separator: the function adds to the text and
    // leaves what is there alone.
    ASSERT_TRUE(JSON::JsonEncodeTo(Dynamic(large), out));
    EXPECT_EQ(out, "prefix:\"v\"\"" + large + "\"");
}

// Each level indents by two spaces and the colon gets a space, but empty containers stay on one
// line as {} and [].
TEST(JsonEncodeTest, IndentedLayoutReadsBackTheSame)
{
    const Dynamic value = JSON::JsonDecode(R"({"a":1, "b":[true, {}, []], "c":{"d":"e"}})");
    const std::optional<std::string> text = JSON::JsonEncode(value, JSON::Layout::Indented);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    {},\n    []\n  ],\n  \"c\": {\n    \"d\": \"e\"\n  }\n}");
    EXPECT_EQ(JSON::JsonDecode(*text), value);
}

}
