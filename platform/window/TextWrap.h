#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

// Where each line of a run of characters begins (indices into `codes`, the first 0) when laid out
// with their `advances` at most `wrapWidth` across (no limit when 0 or below). A line ends after
// a '\n', or before a word that would cross the width: the break falls after the spaces in front
// of it, which stay at the end of the line they follow. Only a word wider than a line by itself
// is split, at the character that would cross.
std::vector<std::size_t> WrapLineStarts(std::u32string_view codes, std::span<const float> advances, float wrapWidth);

// The width of the characters in [begin, end) without the spaces and line feed at its end.
float LineWidth(std::u32string_view codes, std::span<const float> advances, std::size_t begin, std::size_t end);

}
