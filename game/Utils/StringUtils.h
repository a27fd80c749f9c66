#pragma once

#include <string>
#include <string_view>

// Text helpers of the game. Main thread or any thread; no state.
class StringUtils
{
public:
    StringUtils() = delete;

    // Camel or Pascal case to upper snake case: an "_" goes before each upper-case letter (not the
    // first character) that follows a lower-case letter somewhere after the previous inserted "_"
    // (so "HTTPServer" stays one word), then everything is upper-cased and every white-space
    // character removed ("my Value" gives "MY_VALUE"). Letters are ASCII; other bytes pass through
    // unchanged.
    static std::string ConvertToConstCase(std::string_view input);
};
