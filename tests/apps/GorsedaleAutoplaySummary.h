#pragma once

#include <string>

namespace GorsedaleTest
{

// The value of the host summary line `name: value`, or "(absent)" when the line is not there.
inline std::string SummaryValue(const std::string& output, const std::string& name)
{
    const std::string prefix = "\n" + name + ": ";
    const std::string text = "\n" + output;
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
    {
        return "(absent)";
    }
    const std::size_t start = at + prefix.size();
    return text.substr(start, text.find('\n', start) - start);
}

}
