#include "game/Utils/StringUtils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(StringUtilsTest, ConvertToConstCase)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"levelComplete", "LEVEL_COMPLETE"},
        {"ABCDef", "ABCDEF"},
        // The blank goes only at the end, so the capital after it still takes its "_".
        {"my Value", "MY_VALUE"},
        // No lower-case letter before the S: one word.
        {"HTTPServer", "HTTPSERVER"},
        {"httpServerURL", "HTTP_SERVER_URL"},
        {"PascalCaseName", "PASCAL_CASE_NAME"},
        {"already_CONST", "ALREADY__CONST"},
        {"a", "A"},
        {"A", "A"},
        {"", ""},
        {" \tspaced \n out\r", "SPACEDOUT"},
        {"value2Go", "VALUE2_GO"},
        {"x9Y", "X9_Y"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StringUtils::ConvertToConstCase(c.input), c.expected) << '"' << c.input << '"';
    }
}

}
