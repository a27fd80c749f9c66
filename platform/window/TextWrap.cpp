#include "platform/window/TextWrap.h"

#include <algorithm>

namespace Platform {

std::vector<std::size_t> WrapLineStarts(std::u32string_view codes, std::span<const float> advances, float wrapWidth)
{
    const std::size_t count = std::min(codes.size(), advances.size());
    std::vector<std::size_t> starts{0};
    const bool wraps = wrapWidth > 0.0f;
    float pen = 0.0f;
    // The character after the last space of this line: where the word being laid out began.
    std::size_t wordStart = 0;
    bool spaceOnLine = false;
    const auto startLine = [&](std::size_t at, std::size_t upTo) {
        starts.push_back(at);
        pen = 0.0f;
        for (std::size_t i = at; i < upTo; ++i) {
            pen += advances[i];
        }
        spaceOnLine = false;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t code = codes[i];
        if (code == U'\n') {
            startLine(i + 1, i + 1);
            continue;
        }
        if (code == U' ') {
            // Spaces may run past the width: nothing of them is drawn.
            pen += advances[i];
            wordStart = i + 1;
            spaceOnLine = true;
            continue;
        }
        if (wraps && pen + advances[i] > wrapWidth && pen > 0.0f) {
            if (spaceOnLine) {
                startLine(wordStart, i);
            }
            // Still too wide on a line of its own, or no space to break at: the word splits here.
            if (pen + advances[i] > wrapWidth && pen > 0.0f) {
                startLine(i, i);
            }
        }
        pen += advances[i];
    }
    return starts;
}

float LineWidth(std::u32string_view codes, std::span<const float> advances, std::size_t begin, std::size_t end)
{
    end = std::min({end, codes.size(), advances.size()});
    while (end > begin && (codes[end - 1] == U' ' || codes[end - 1] == U'\n')) {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += advances[i];
    }
    return width;
}

}
