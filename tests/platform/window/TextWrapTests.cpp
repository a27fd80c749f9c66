#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/TextWrap.h"

namespace Platform {
namespace {

// The lines `text` wraps into when every character is one unit across.
std::vector<std::string> Lines(const std::string& text, float width)
{
    const std::u32string codes(text.begin(), text.end());
    const std::vector<float> advances(codes.size(), 1.0f);
    const std::vector<std::size_t> starts = WrapLineStarts(codes, advances, width);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        lines.push_back(text.substr(starts[i], end - starts[i]));
    }
    return lines;
}

TEST(TextWrapTest, LinesBreakBetweenWordsAndSplitOnlyAWordWiderThanALine)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The width falls inside "reached": the whole word moves down.
        {"You reached the top", 8.0f, {"You ", "reached ", "the top"}},
        {"You reached the top", 19.0f, {"You reached the top"}},
        {"You reached the top", 0.0f, {"You reached the top"}},
        // A word that fits exactly stays; the spaces after it may run past the width.
        {"fits   next", 4.0f, {"fits   ", "next"}},
        // Too long for any line: split where it crosses, after moving to a line of its own.
        {"a extraordinary b", 5.0f, {"a ", "extra", "ordin", "ary b"}},
        {"unbreakable", 4.0f, {"unbr", "eaka", "ble"}},
        // Line feeds always break, and the wrap starts again after them.
        {"ab\ncd ef", 0.0f, {"ab\n", "cd ef"}},
        {"one two\nthree four", 5.0f, {"one ", "two\n", "three ", "four"}},
        {"", 3.0f, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextWrapTest, ALinesWidthLeavesOutTheSpacesItEndsIn)
{
    const std::u32string codes = U"ab  cd \n";
    const std::vector<float> advances{1.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_FLOAT_EQ(LineWidth(codes, advances, 0, 4), 3.0f);
    EXPECT_FLOAT_EQ(LineWidth(codes, advances, 0, codes.size()), 7.0f);
    EXPECT_FLOAT_EQ(LineWidth(codes, advances, 2, 4), 0.0f);
}

}
}
