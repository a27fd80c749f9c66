/*
 * Fetches texts through the hub and fills in a single argument in one pass from left to right.
 */
#include "core/Localisation/LocalisedText.h"

#include "core/Zazoruze.h"

namespace QVLocalisation::Localisation
{

std::string Localised(const char* key)
{
    const QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    return localisation != nullptr ? localisation->GetLocalisedString(key) : std::string();
}

std::string FormatWithArgument(const std::string& format, const std::string& argument)
{
    std::string result;
    result.reserve(format.size() + argument.size());
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        // The argument is appended to the result and not scanned again, so a "{0}" inside it stays
        // as written.
        if (format.compare(i, 3, "{0}") == 0)
        {
            result += argument;
            i += 2;
        }
        else if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0)
        {
            // One brace is written and its twin skipped: "{{0}}" gives "{0}", not the argument.
            result.push_back(format[i]);
            ++i;
        }
        else
        {
            result.push_back(format[i]);
        }
    }
    return result;
}

}
