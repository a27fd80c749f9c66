/*
 * Pins down what the JSON decoder accepts, what it refuses and which value and number width each
 * text gives, including its leniency towards loose input. Most tests are tables of `DecodeCase`
 * run through `ExpectDecodes`, with `List` and `Table` building the expected values. Two tests use
 * random numbers with `std::from_chars` as the reference, and others build long, deep or large
 * texts in loops. The last test joins decoder and encoder and checks that values survive the way
 * out and back.
 */
#include "backend/JSON.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "backend/DynamicPrinting.h"

namespace {

using QVServer::JSON;

// One text and its result. `expected` counts only when `success` is true; a failed decode is
// compared with a null value instead.
struct DecodeCase {
    std::string text;
    bool success;
    Dynamic expected;
};

void ExpectDecodes(const std::vector<DecodeCase>& cases)
{
    for (const DecodeCase& c : cases) {
        // Starts as the opposite of the expected flag, so a decoder that forgot to write it would
        // be caught.
        bool success = !c.success;
        const Dynamic value = JSON::JsonDecode(c.text, success);
        EXPECT_EQ(success, c.success) << "text: " << c.text;
        EXPECT_EQ(value, c.success ? c.expected : Dynamic()) << "text: " << c.text;
        // The overload without a flag must give the same value, also on failure.
        EXPECT_EQ(JSON::JsonDecode(c.text), value) << "text: " << c.text;
    }
}

Dynamic List(std::vector<Dynamic> items)
{
    Dynamic::List list;
    for (Dynamic& item : items) {
        list.push_back(std::move(item));
    }
    return Dynamic(std::move(list));
}

// Members are set in the given order, and a repeated key would replace the earlier value.
Dynamic Table(std::vector<std::pair<std::string, Dynamic>> members)
{
    Dynamic table = Dynamic::MakeTable();
    for (auto& [key, value] : members) {
        table.Set(key, std::move(value));
    }
    return table;
}

// Decoding stops after the first complete value, so {"a":1}xyz succeeds. Commas are optional and
// may repeat: [1,,2,] and [1 2] both give two items. The colon and the closing bracket or brace
// are required, and form feed and vertical tab don't count as white space. When a key is repeated,
// the last value wins.
TEST(JsonDecodeTest, Structure)
{
    ExpectDecodes({
        {"{}", true, Dynamic::MakeTable()},
        {"[]", true, Dynamic::MakeList()},
        {"", false, {}},
        {" \t\r\n ", false, {}},
        {"{\"a\":1}xyz", true, Table({{"a", 1}})},
        {"  [1]  ]]]", true, List({1})},
        {"{\"a\":1,\"a\":2}", true, Table({{"a", 2}})},
        {"[1,,2,]", true, List({1, 2})},
        {"[1 2]", true, List({1, 2})},
        {"[,,1]", true, List({1})},
        {"{,\"a\":1,,}", true, Table({{"a", 1}})},
        {"{\"a\":1 \"b\":2}", true, Table({{"a", 1}, {"b", 2}})},
        {"{ \"a\" : [ { \"b\" : null } ] }", true, Table({{"a", List({Table({{"b", nullptr}})})}})},
        {"{\"a\" 1}", false, {}},
        {"{\"a\":1", false, {}},
        {"{\"a\":}", false, {}},
        {"{\"a\"", false, {}},
        {"[1", false, {}},
        {"{", false, {}},
        {"[", false, {}},
        {"]", false, {}},
        {"}", false, {}},
        {",", false, {}},
        {":", false, {}},
        {"\"abc", false, {}},
        {"[\"a\" : 1]", false, {}},
        {"\f1", false, {}},
        {"\v1", false, {}},
        {"x", false, {}},
        {"{x\":1}", false, {}},
    });
}

// A key is read by skipping one character as its opening quote without looking at it, whatever
// token the look-ahead saw.
TEST(JsonDecodeTest, KeysSkipTheirFirstCharacterUnchecked)
{
    // In {true":1} the look-ahead sees the token true, then the t is skipped as if it were a quote
    // and the key is "rue". In the same way 7ab" gives "ab". The skip needs a look-ahead that is a
    // token at all: {x":1} fails in the structure test.
    ExpectDecodes({
        {"{true\":1}", true, Table({{"rue", 1}})},
        {"{7ab\":1}", true, Table({{"ab", 1}})},
        {"{{\":1}", true, Table({{"", 1}})},
    });
}

// Only the letters of the literal are compared, not what follows, so truex is true with a rest
// that is ignored. A cut-off word or other letter case fails.
TEST(JsonDecodeTest, LiteralsMatchByPrefix)
{
    ExpectDecodes({
        {"true", true, true},
        {"false", true, false},
        {"null", true, nullptr},
        {"truex", true, true},
        {"nullnull", true, nullptr},
        {"[true false null]", true, List({true, false, nullptr})},
        {"tru", false, {}},
        {"fals", false, {}},
        {"nul", false, {}},
        {"TRUE", false, {}},
        {"None", false, {}},
    });
}

// The length, sign included, picks the width. Below 10 characters the value has 32 bits, from 12
// on 64 bits, even for 000000000001. With 10 or 11 characters it has 32 bits only from -2147483647
// to 2147483647, so -2147483648 is read as 64 bits although it would fit in 32. A value outside 64
// bits fails.
TEST(JsonDecodeTest, NumberWidthsFollowTheTextLength)
{
    ExpectDecodes({
        {"0", true, 0},
        {"-0", true, 0},
        {"123456789", true, 123456789},
        {"-12345678", true, -12345678},
        {"1234567890", true, 1234567890},
        {"0000000001", true, 1},
        {"2147483647", true, 2147483647},
        {"2147483648", true, std::int64_t{2147483648}},
        {"-2147483647", true, -2147483647},
        {"-2147483648", true, std::int64_t{-2147483648}},
        {"12345678901", true, std::int64_t{12345678901}},
        {"123456789012", true, std::int64_t{123456789012}},
        {"000000000001", true, std::int64_t{1}},
        {"9007199254740993", true, std::int64_t{9007199254740993}},
        {"9223372036854775807", true, std::int64_t{9223372036854775807}},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, {}},
        {"-9223372036854775809", false, {}},
        {"99999999999999999999", false, {}},
        {"12abc", true, 12},
        {"[1,-2]", true, List({1, -2})},
    });
}

// A point or an exponent makes the value a float. 16777217 lies halfway between two floats and
// goes to the even one, 16777216; 16777219 goes up to 16777220 by the same rule. Too small a value
// becomes 0 and succeeds, too large a value fails. Signs, points and exponents in the wrong place
// spoil the whole number: 1-2 is an error, not 1 with a rest.
TEST(JsonDecodeTest, NumbersWithPointOrExponentAreFloats)
{
    ExpectDecodes({
        {"1.5", true, 1.5f},
        {"-0.25", true, -0.25f},
        {"1e3", true, 1000.0f},
        {"1.5E3", true, 1500.0f},
        {"1E3", true, 1000.0f},
        {"1e+2", true, 100.0f},
        {"2.5e-1", true, 0.25f},
        {"-.5", true, -0.5f},
        {"1.", true, 1.0f},
        {"0.1", true, 0.1f},
        {"16777217.0", true, 16777216.0f},
        {"16777219.0", true, 16777220.0f},
        {"-0.0", true, -0.0f},
        {"3.4028235e38", true, 3.4028235e38f},
        {"1e-50", true, 0.0f},
        {"0.000000000000000000000000000000000000000000000000001", true, 0.0f},
        {"1e39", false, {}},
        {"-1e39", false, {}},
        {"1000000000000000000000000000000000000000.0", false, {}},
        {"1e", false, {}},
        {"1.5.3", false, {}},
        {"1e5e5", false, {}},
        {"-", false, {}},
        {"--1", false, {}},
        {"1-2", false, {}},
        {"1+2", false, {}},
        {"+5", false, {}},
    });
}

// Every float text reads as the float nearest to its exact value; the standard library's
// correctly rounding parser is the oracle.
TEST(JsonDecodeTest, FloatTextsReadAsTheNearestFloat)
{
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
    for (int i = 0; i < 100000; ++i) {
        // Spreads the sizes evenly over the powers of ten from 1e-12 to 1e12, with either sign.
        const double value = std::pow(10.0, magnitude(random)) * (random() % 2 == 0 ? 1 : -1);
        char text[64];
        const int decimals = static_cast<int>(random() % 25);
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        const std::size_t length = std::strlen(text);
        // With 0 decimals printf writes no point and the text would be read as an integer; adding
        // one, as in "5.", keeps it a float.
        if (std::strchr(text, '.') == nullptr) {
            text[length] = '.';
            text[length + 1] = '\0';
        }
        float expected = 0.0f;
        const char* end = text + std::strlen(text);
        const std::from_chars_result oracle = std::from_chars(text, end, expected);
        ASSERT_EQ(oracle.ptr, end) << text;
        // Out of range for a float, `from_chars` gives no value to compare with.
        if (oracle.ec != std::errc()) {
            continue;
        }
        bool success = false;
        const Dynamic decoded = JSON::JsonDecode(text, success);
        ASSERT_TRUE(success) << text;
        ASSERT_TRUE(decoded.IsFloat()) << text;
        ASSERT_EQ(decoded.AsFloat(), expected) << text;
    }
}

// Integer texts of every length, with and without leading zeros, read as their exact value in the
// width their length gives.
TEST(JsonDecodeTest, IntegerTextsReadExactly)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < 100000; ++i) {
        // The random shift of 0 to 63 bits makes short and long numbers about equally common;
        // unshifted 64-bit numbers would nearly all have 18 digits or more.
        const std::int64_t value = static_cast<std::int64_t>(random() >> (random() % 64)) * (random() % 2 == 0 ? 1 : -1);
        // Negated as unsigned, because the magnitude of the smallest 64-bit integer has no signed
        // form.
        const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        // Up to three leading zeros lengthen the text without changing the value, so 123456789 can
        // become a text of 12 characters and move to 64 bits.
        digits.insert(0, random() % 4, '0');
        const std::string text = (value < 0 ? "-" : "") + digits;
        std::int64_t expected = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc()) << text;
        // The decoder's width rule restated: the length decides first, and the range only for 10
        // and 11 characters.
        const bool narrow = text.size() < 10 || (text.size() < 12 && expected >= -2147483647 && expected <= 2147483647);
        // The comma ends the number and is then left over as trailing text, which the decoder
        // ignores.
        const Dynamic decoded = JSON::JsonDecode(text + ",");
        ASSERT_EQ(decoded, narrow ? Dynamic(static_cast<std::int32_t>(expected)) : Dynamic(expected)) << text;
    }
}

TEST(JsonDecodeTest, StringEscapes)
{
    ExpectDecodes({
        {R"("plain")", true, "plain"},
        {R"("\"\\\/\b\f\n\r\t")", true, "\"\\/\b\f\n\r\t"},
        {R"("a\/b")", true, "a/b"},
        {R"("\q")", true, ""},
        {R"("x\qy")", true, "xy"},
        {"\"\\\xC3\xA9z\"", true, "z"},
        {R"("\u0041\u00e9\u20AC")", true, "A\xC3\xA9\xE2\x82\xAC"},
        {R"("\u0000")", true, std::string(1, '\0')},
        {R"("\ud83d\ude00")", true, "\xF0\x9F\x98\x80"},
        {R"("\ud83dxxde00")", true, "\xF0\x9F\x98\x80"},
        {R"("\udc00")", false, {}},
        {R"("\ud83d")", false, {}},
        {R"("\ud83d\u0041")", false, {}},
        {R"("\ud83d\ud83d")", false, {}},
        {R"("\u00")", false, {}},
        {R"("\u00zz")", false, {}},
        {R"("\u 0041")", false, {}},
        {"\"a\\", false, {}},
        {"\"tab\there\nline\"", true, "tab\there\nline"},
        {"\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", true, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"\"\xFF\xFE\"", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\xE2\x82\"", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\xC0\xAF\"", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\xED\xA0\x80\"", true, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\\n\xFF\"", true, "\n\xEF\xBF\xBD"},
        {"{\"k\\u00e9\":1}", true, Table({{"k\xC3\xA9", 1}})},
    });
}

// Long bodies cross the scanner's 16-byte blocks; the special character sits at every offset.
TEST(JsonDecodeTest, LongStringsFindEverySpecialCharacter)
{
    for (std::size_t offset = 0; offset < 40; ++offset) {
        const std::string prefix(offset, 'a');
        // Lengths from 31 to 37 move the closing quote as well as the special character across the
        // block edges.
        const std::string suffix(37 - offset % 7, 'b');
        // In the fourth case the quote at the offset already ends the string and the suffix is
        // ignored; in the last one no quote is ever found and the decode must fail.
        ExpectDecodes({
            {'"' + prefix + "\\n" + suffix + '"', true, prefix + "\n" + suffix},
            {'"' + prefix + "\xC3\xA9" + suffix + '"', true, prefix + "\xC3\xA9" + suffix},
            {'"' + prefix + "\xFF" + suffix + '"', true, prefix + "\xEF\xBF\xBD" + suffix},
            {'"' + prefix + '"' + suffix, true, prefix},
            {'"' + prefix, false, {}},
        });
    }
}

TEST(JsonDecodeTest, RepeatedKeysKeepTheirFirstPosition)
{
    const Dynamic value = JSON::JsonDecode(R"({"a":1,"b":2,"a":{"x":3}})");
    ASSERT_TRUE(value.IsTable());
    // Checked through the encoded text, which shows the order of members: the second "a" replaces
    // the value but stays ahead of "b".
    EXPECT_EQ(JSON::JsonEncode(value), R"({"a":{"x":3}, "b":2})");
}

TEST(JsonDecodeTest, NestingDeeperThanTheLimitFails)
{
    // Wraps the number 1 in `depth` containers: a depth of 3 with brackets gives [[[1]]].
    const auto nested = [](int depth, char open, char close) {
        std::string text(static_cast<std::size_t>(depth), open);
        text += '1';
        text.append(static_cast<std::size_t>(depth), close);
        return text;
    };
    bool success = false;
    EXPECT_TRUE(JSON::JsonDecode(nested(JSON::MAX_DEPTH, '[', ']'), success).IsList());
    EXPECT_TRUE(success);
    // One level more than the limit gives null and a false flag, not a shortened value.
    EXPECT_TRUE(JSON::JsonDecode(nested(JSON::MAX_DEPTH + 1, '[', ']'), success).IsNull());
    EXPECT_FALSE(success);

    std::string objects;
    for (int i = 0; i < JSON::MAX_DEPTH; ++i) {
        objects += "{\"k\":";
    }
    objects += '1';
    objects.append(JSON::MAX_DEPTH, '}');
    EXPECT_TRUE(JSON::JsonDecode(objects, success).IsTable());
    EXPECT_TRUE(success);
    // Lists and objects draw on the same limit: objects at full depth are accepted alone but fail
    // inside one more list.
    std::string wrapped = "[";
    wrapped += objects;
    wrapped += ']';
    EXPECT_TRUE(JSON::JsonDecode(wrapped, success).IsNull());
    EXPECT_FALSE(success);

    // Siblings do not add up: depth is the nesting, not the count of containers.
    std::string siblings = "[";
    // Creates 4001 containers in all, yet none lies deeper than three levels.
    for (int i = 0; i < 2000; ++i) {
        siblings += "[{}],";
    }
    siblings += "]";
    EXPECT_EQ(JSON::JsonDecode(siblings, success).Size(), 2000u);
    EXPECT_TRUE(success);

    // Nesting far beyond the limit, and never closed, must still come back as an ordinary failure.
    EXPECT_TRUE(JSON::JsonDecode(std::string(100000, '['), success).IsNull());
    EXPECT_FALSE(success);
}

TEST(JsonDecodeTest, LargeObjectsKeepEveryMember)
{
    std::string text = "{";
    for (int i = 0; i < 500; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // Repeats a key from the middle of the 500, so the size must stay 500 while its value changes
    // to -7.
    text += "\"k7\":-7}";
    const Dynamic value = JSON::JsonDecode(text);
    ASSERT_EQ(value.Size(), 500u);
    EXPECT_EQ(value["k499"], Dynamic(499));
    EXPECT_EQ(value["k7"], Dynamic(-7));
    // Members keep the order of the text even in a large object.
    EXPECT_EQ(value.AsTable()->begin()->Key(), "k0");
}

// The comparison starts from the decoded value, not from the document, since the first decode
// already changes some of the text: \/ becomes a plain slash and the byte FF becomes U+FFFD.
// Floats come back unchanged because the encoder's 15 digits are more than the 9 that a float
// needs.
TEST(JsonRoundTripTest, DecodedDocumentsEncodeAndDecodeToTheSameValue)
{
    const std::string documents[] = {
        R"({"id":"p1", "level":12, "coins":9007199254740993, "ratio":0.75, "tags":["a", "\u00e9", "\ud83d\ude00"], "flags":{"on":true, "off":false, "none":null}})",
        R"([[], {}, [[]], {"":""}, -2147483648, 2147483647, 1.5E+30, 1E-05, "\"\\\/\b\f\n\r\t\u0001\u007f"])",
        "\"\xFF text \xE2\x82\xAC\"",
    };
    for (const std::string& document : documents) {
        bool success = false;
        const Dynamic first = JSON::JsonDecode(document, success);
        ASSERT_TRUE(success) << document;
        const std::optional<std::string> text = JSON::JsonEncode(first);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(JSON::JsonDecode(*text), first) << *text;
        // Encoding once more must give the identical text, so the encoder's own output is a fixed
        // point.
        EXPECT_EQ(JSON::JsonEncode(JSON::JsonDecode(*text)), text);
    }
}

}
