#pragma once

#include <string_view>

namespace QVGameplay
{

// Culture-aware comparison of two UTF-8 texts for sorting names, in the manner of the device
// language's collation (English rules, which other languages share here): letters compare by their
// base letter first, ignoring case and accents ("anna" < "Émile" < "zoe"), digits before letters and
// other characters before digits; ties are broken by accents (none first) and then by case (lower
// case first), and only then by the bytes. Negative when `a` sorts first, 0 when equal. Pure: any
// thread.
int CultureCompare(std::string_view a, std::string_view b);

}
