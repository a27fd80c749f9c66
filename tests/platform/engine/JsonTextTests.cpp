/*
 * Checks that AppendJsonString adds a quoted, escaped JSON string to the end of existing text and
 * passes UTF-8 bytes through unchanged.
 */
#include "platform/engine/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTextTest, EscapesQuotesBackslashesAndControlsAndKeepsUtf8)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
    };
    for (const Case& c : cases) {
        // The starting x shows that the text is appended and not overwritten.
        std::string out = "x";
        Platform::AppendJsonString(out, c.text);
        EXPECT_EQ(out, "x" + c.quoted) << c.text;
    }
}

}
