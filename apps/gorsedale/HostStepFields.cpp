/*
 * Reads the fields of one step's table with type and range checks, for the script parser and the
 * parsers of the step kinds. Reads go through Take, which notes the field's name before looking it
 * up; FirstUnread later compares the table with those names. Failures go through Fail, which keeps
 * the first reason, so parsers can chain reads with || and report Error() once.
 */
#include "apps/gorsedale/HostStepFields.h"

#include <cmath>
#include <cstdio>

namespace
{

std::string Quoted(std::string_view name)
{
    std::string text = "\"";
    for (char c : name)
    {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
        // negative, compare below 0x20 and turn into '?'.
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return text + "\"";
}

// %g keeps six significant digits and drops trailing zeros: 540.0 prints as 540, and 1.0e6 as
// 1e+06.
std::string NumberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

}

std::string HostTarget::Describe() const
{
    if (IsElement())
    {
        return Quoted(objectName);
    }
    return "(" + NumberText(point.x) + ", " + NumberText(point.y) + ")";
}

// The name is noted even when the field is absent, which is harmless: FirstUnread walks the
// table's own keys.
const Dynamic* HostStepFields::Take(std::string_view name)
{
    m_read.emplace(name);
    return m_step.Find(name);
}

bool HostStepFields::Fail(std::string reason)
{
    if (m_error.empty())
    {
        m_error = std::move(reason);
    }
    return false;
}

bool HostStepFields::Require(std::string_view name)
{
    m_read.emplace(name);
    return Has(name) || Fail("field " + Quoted(name) + " is missing");
}

bool HostStepFields::ReadWhole(std::string_view name, int32_t& out, int32_t min, int32_t max)
{
    const Dynamic* value = Take(name);
    if (value == nullptr)
    {
        return true;
    }
    const int64_t whole = value->AsInt64(0);
    // The range is checked in 64 bits before narrowing; 4294967297 cast first would become 1 and
    // pass. The type is checked as well, since the fallback 0 lies inside some ranges.
    if (!value->IsInteger() || whole < min || whole > max)
    {
        return Fail("field " + Quoted(name) + " must be a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max));
    }
    out = static_cast<int32_t>(whole);
    return true;
}

bool HostStepFields::ReadNumber(std::string_view name, double& out, double min, double max, bool minExclusive)
{
    const Dynamic* value = Take(name);
    if (value == nullptr)
    {
        return true;
    }
    const double number = value->AsDouble(0.0);
    // With a minimum of 0, the value 0 passes normally and is refused when minExclusive is set.
    const bool aboveMin = minExclusive ? number > min : number >= min;
    if (!value->IsNumber() || !std::isfinite(number) || !aboveMin || number > max)
    {
        return Fail("field " + Quoted(name) + " must be a number " + (minExclusive ? "above " : "from ") +
                    NumberText(min) + (minExclusive ? " up to " : " to ") + NumberText(max));
    }
    out = number;
    return true;
}

bool HostStepFields::ReadText(std::string_view name, std::string& out)
{
    const Dynamic* value = Take(name);
    if (value == nullptr)
    {
        return true;
    }
    if (!value->IsString() || value->AsString().empty())
    {
        return Fail("field " + Quoted(name) + " must be a non-empty text");
    }
    out = std::string(value->AsString());
    return true;
}

bool HostStepFields::ReadTarget(std::string_view name, HostTarget& out)
{
    const Dynamic* value = Take(name);
    if (value == nullptr)
    {
        return true;
    }
    // An empty name must not get through, because an empty objectName is what marks a target as a
    // point.
    if (value->IsString() && !value->AsString().empty())
    {
        out = HostTarget{std::string(value->AsString()), glm::vec2(0.0f)};
        return true;
    }
    const DynamicList* list = value->AsList();
    if (list != nullptr && list->size() == 2)
    {
        const Dynamic& x = (*list)[0];
        const Dynamic& y = (*list)[1];
        const double px = x.AsDouble(0.0);
        const double py = y.AsDouble(0.0);
        // The bounds are written as "within" tests, so a NaN coordinate fails them.
        if (x.IsNumber() && y.IsNumber() && std::abs(px) <= MAX_COORDINATE && std::abs(py) <= MAX_COORDINATE)
        {
            out = HostTarget{{}, glm::vec2(static_cast<float>(px), static_cast<float>(py))};
            return true;
        }
    }
    return Fail("field " + Quoted(name) + " must be an object name or a screen point [x, y] within " +
                NumberText(MAX_COORDINATE) + " pixels");
}

// Unlike the scalar reads, this overwrites `out` on every call: null with true means absent, null
// with false means the wrong type. ReadList does the same.
bool HostStepFields::ReadTable(std::string_view name, const DynamicTable*& out)
{
    const Dynamic* value = Take(name);
    out = value != nullptr ? value->AsTable() : nullptr;
    return value == nullptr || out != nullptr || Fail("field " + Quoted(name) + " must be a JSON object");
}

bool HostStepFields::ReadList(std::string_view name, const DynamicList*& out)
{
    const Dynamic* value = Take(name);
    out = value != nullptr ? value->AsList() : nullptr;
    return value == nullptr || out != nullptr || Fail("field " + Quoted(name) + " must be a JSON list");
}

// For a step with "kind" and a misspelt "frmae", "kind" has been noted by then, so "frmae" is
// returned, quoted for the message.
std::optional<std::string> HostStepFields::FirstUnread() const
{
    for (const auto& [key, value] : m_step)
    {
        if (!m_read.contains(std::string_view(key)))
        {
            return Quoted(key);
        }
    }
    return std::nullopt;
}
