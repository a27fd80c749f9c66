#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "backend/Dynamic.h"

// Where a step acts: a UI element by object name, or a screen point in pixels ((0, 0) at the
// bottom-left corner).
struct HostTarget
{
    std::string objectName;  // empty for a point
    glm::vec2 point{0.0f};

    bool IsElement() const { return !objectName.empty(); }
    // "\"PlayButton\"" or "(540, 960)", safe to print: control characters of a name become '?'.
    std::string Describe() const;
};

// One step's table of an input script as the step parsers read it. Every read names its field,
// refuses a value of the wrong type or outside its range with a one-line reason, and remembers the
// field, so that the script parser can refuse a field no parser read (a misspelt "frmae").
//
// A Read leaves `out` unchanged when the field is absent, so `out` carries the default; it returns
// false, with Error() set, when the field is present but unusable. `Require` fails on an absent
// field. Once a read failed, the first reason stays.
class HostStepFields
{
public:
    static constexpr float MAX_COORDINATE = 1.0e6f;  // pixels, either sign

    explicit HostStepFields(const DynamicTable& step) : m_step(step) {}

    bool Has(std::string_view name) const { return m_step.Contains(name); }
    bool Require(std::string_view name);

    // A whole number in [min, max].
    bool ReadWhole(std::string_view name, int32_t& out, int32_t min, int32_t max);
    // Any number in [min, max]; `minExclusive` makes the lower bound open.
    bool ReadNumber(std::string_view name, double& out, double min, double max, bool minExclusive = false);
    // Non-empty text.
    bool ReadText(std::string_view name, std::string& out);
    // An object name (non-empty text) or a point [x, y] with |x|, |y| <= MAX_COORDINATE.
    bool ReadTarget(std::string_view name, HostTarget& out);

    // The raw value for a parser that reads a field of several shapes; null when absent.
    const Dynamic* ReadValue(std::string_view name) { return Take(name); }
    // A JSON object / list; `out` is null when the field is absent.
    bool ReadTable(std::string_view name, const DynamicTable*& out);
    bool ReadList(std::string_view name, const DynamicList*& out);

    // Records a reason of the parser's own (two fields that exclude each other); returns false.
    bool Fail(std::string reason);
    const std::string& Error() const { return m_error; }

    // The first field in the step's order that no read has named; none when all were read.
    std::optional<std::string> FirstUnread() const;

private:
    const Dynamic* Take(std::string_view name);

    const DynamicTable& m_step;
    std::set<std::string, std::less<>> m_read;
    std::string m_error;
};
