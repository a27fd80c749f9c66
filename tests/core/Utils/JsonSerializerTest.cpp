/*
 * Holds the serializer for stored data against the back-end codec. In these tests the two agree on
 * compact output and on odd or malformed text, and part ways on numbers with a lower-case
 * exponent. Decoding from bytes and indented output are checked as well.
 */
#include "core/Utils/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/DynamicPrinting.h"
#include "backend/JSON.h"

namespace {

using QVCore::Utils::JsonSerializer;

// Stored data reads a number as a float only when its text has "." or an upper-case "E"; the
// back-end codec also takes a lower-case "e".
TEST(JsonSerializerTest, NumbersReadAsFloatsOnlyWithAPointOrUpperCaseExponent)
{
    // A failed decode is expected to give a null value, written as {} in the serializer's column.
    const struct {
        const char* text;
        bool success;
        Dynamic expected;
        Dynamic codecExpected;
    } cases[] = {
        {"1.5", true, 1.5f, 1.5f},
        {"123", true, 123, 123},
        {"2147483648", true, std::int64_t{2147483648}, std::int64_t{2147483648}},
        {"-2147483648", true, std::int64_t{-2147483648}, std::int64_t{-2147483648}},
        {"123456789012", true, std::int64_t{123456789012}, std::int64_t{123456789012}},
        {"1e5", false, {}, 100000.0f},
        {"1e-5", false, {}, 0.00001f},
        {"1.5e3", true, 1500.0f, 1500.0f},
        {"1E5", true, 100000.0f, 100000.0f},
        {"1E+15", true, 1e15f, 1e15f},
        {"[1e5]", false, {}, Dynamic(Dynamic::List{100000.0f})},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a decoder that never writes it fails the
        // test.
        bool success = !c.success;
        EXPECT_EQ(JsonSerializer::JsonDecode(c.text, success), c.expected) << c.text;
        EXPECT_EQ(success, c.success) << c.text;
        EXPECT_EQ(JsonSerializer::JsonDecode(c.text), c.expected) << c.text;
        EXPECT_EQ(QVServer::JSON::JsonDecode(c.text), c.codecExpected) << c.text;
    }
}

TEST(JsonSerializerTest, OtherRulesAreTheCodecs)
{
    // The rows don't say whether a text is accepted, just that both decoders return the same value
    // and flag.
    const char* texts[] = {
        R"({"a":1 "b":[,true,,null,]} tail)",
        R"("\ud83d\ude00\q\/")",
        R"({"a":1,"a":"x"})",
        "truex",
        "{\"a\" 1}",
        "",
    };
    for (const char* text : texts) {
        bool serializerSuccess = false;
        bool codecSuccess = false;
        EXPECT_EQ(JsonSerializer::JsonDecode(text, serializerSuccess), QVServer::JSON::JsonDecode(text, codecSuccess)) << text;
        EXPECT_EQ(serializerSuccess, codecSuccess) << text;
    }
}

TEST(JsonSerializerTest, BytesAreUtf8WithAnOptionalByteOrderMark)
{
    const std::string text = "{\"name\":\"caf\xC3\xA9\"}";
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    // These three bytes are the UTF-8 byte order mark, which has to be skipped before parsing.
    std::vector<std::uint8_t> marked = {0xEF, 0xBB, 0xBF};
    marked.insert(marked.end(), text.begin(), text.end());
    const Dynamic expected = JsonSerializer::JsonDecode(text);
    // Without this check, two failed decodes would both be null and compare as equal.
    ASSERT_TRUE(expected.IsTable());
    EXPECT_EQ(JsonSerializer::JsonDecode(plain), expected);
    EXPECT_EQ(JsonSerializer::JsonDecode(marked), expected);
    EXPECT_TRUE(JsonSerializer::JsonDecode(std::vector<std::uint8_t>{}).IsNull());
}

TEST(JsonSerializerTest, EncodeIsCompactOrIndented)
{
    Dynamic value;
    value.Set("version", "1.1.0.2094");
    value.Set("compressed", true);
    value["data"].Append(0.1f);
    // 0.1f is not exactly 0.1; widened to double and printed with 15 significant digits it reads
    // 0.100000001490116. Members come out in the order they were set.
    EXPECT_EQ(JsonSerializer::JsonEncode(value, false), R"({"version":"1.1.0.2094", "compressed":true, "data":[0.100000001490116]})");
    EXPECT_EQ(JsonSerializer::JsonEncode(value, false), QVServer::JSON::JsonEncode(value));

    const std::optional<std::string> pretty = JsonSerializer::JsonEncode(value, true);
    ASSERT_TRUE(pretty.has_value());
    EXPECT_EQ(*pretty, "{\n  \"version\": \"1.1.0.2094\",\n  \"compressed\": true,\n  \"data\": [\n    0.100000001490116\n  ]\n}");
    // The printed digits are enough to read the same float back.
    EXPECT_EQ(JsonSerializer::JsonDecode(*pretty), value);
}

}
