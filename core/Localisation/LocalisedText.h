#pragma once

#include <string>

namespace QVLocalisation::Localisation
{

// The localised text of a key through the hub, or empty when localisation is not registered.
std::string Localised(const char* key);

// The text with every "{0}" replaced by the argument; "{{" and "}}" stand for single braces and
// other placeholders are kept as they are, so a translator's slip never loses the rest of a text.
std::string FormatWithArgument(const std::string& format, const std::string& argument);

}
