#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Appends `text` as a quoted JSON string. Bytes from 0x80 up pass as they are, so UTF-8 text keeps its
// stored form; only quotes, backslashes and control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

}
