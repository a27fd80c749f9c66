/*
 * Turns the list of per-system log switches into asset text and back. Load fetches the text
 * through the platform's resources and hands it to FromJson, which checks the document's shape,
 * reads each entry's system through ReadSystem and builds the object with the list constructor.
 * ToJson goes the other way and writes systems by name, a form that ReadSystem accepts again.
 */
#include "core/Debugging/DebuggerSettingsScriptable.h"

#include "backend/Dynamic.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace QVCore::Debugging
{
namespace
{

// Accepts a name or a number. The range is checked on the 64-bit value before the cast, so a large
// number cannot be narrowed into a valid id: 19 gives ADS, 50 gives MAX_SYSTEMS, and 51 or -1
// gives nullopt.
std::optional<SharedSystems::Systems> ReadSystem(const Dynamic& value)
{
    if (value.IsString())
    {
        return SharedSystems::FromName(value.AsString());
    }
    if (value.IsInteger())
    {
        const std::int64_t number = value.AsInt64();
        if (number >= 0 && number < SharedSystems::SYSTEM_COUNT)
        {
            return static_cast<SharedSystems::Systems>(number);
        }
    }
    return std::nullopt;
}

}

DebuggerSettingsScriptable::DebuggerSettingsScriptable()
{
    m_debuggerSettings.reserve(SharedSystems::SYSTEM_COUNT);
    for (std::int32_t system = 0; system < SharedSystems::SYSTEM_COUNT; ++system)
    {
        m_debuggerSettings.emplace_back(static_cast<SharedSystems::Systems>(system), DEFAULT_SETTINGS);
    }
    // The names are upper-case letters, digits and '_' with no ties, so byte order is the
    // alphabetical order a reader of the asset expects.
    std::sort(m_debuggerSettings.begin(), m_debuggerSettings.end(),
              [](const DebuggerSetting& a, const DebuggerSetting& b) { return a.SystemName() < b.SystemName(); });
}

DebuggerSettingsScriptable::DebuggerSettingsScriptable(std::vector<DebuggerSetting> debuggerSettings)
    : m_debuggerSettings(std::move(debuggerSettings))
{
}

// Touches just the settings in the list; a system that is absent from it is not added.
void DebuggerSettingsScriptable::SetAllEnabled(bool value)
{
    for (DebuggerSetting& setting : m_debuggerSettings)
    {
        setting.SetIsEnabled(value);
    }
}

std::optional<DebuggerSettingsScriptable> DebuggerSettingsScriptable::FromJson(std::string_view text)
{
    const Dynamic document = Utils::JsonSerializer::JsonDecode(text);
    // Points into `document`, which must therefore stay alive until the loop below has finished.
    const Dynamic* list = document.IsTable() ? document.Find(LIST_KEY) : nullptr;
    if (list == nullptr || !list->IsList())
    {
        return std::nullopt;
    }
    std::vector<DebuggerSetting> settings;
    // Entries are kept in asset order without merging, so a system listed twice yields two
    // settings and an unlisted one yields none.
    for (const Dynamic& entry : *list->AsList())
    {
        const Dynamic* system = entry.IsTable() ? entry.Find(SYSTEM_KEY) : nullptr;
        const std::optional<SharedSystems::Systems> parsed = system ? ReadSystem(*system) : std::nullopt;
        if (!parsed)
        {
            continue;
        }
        const Dynamic* enabled = entry.Find(ENABLED_KEY);
        settings.emplace_back(*parsed, enabled ? enabled->AsBool(DEFAULT_SETTINGS) : DEFAULT_SETTINGS);
    }
    return DebuggerSettingsScriptable(std::move(settings));
}

std::string DebuggerSettingsScriptable::ToJson() const
{
    Dynamic list = Dynamic::MakeList();
    for (const DebuggerSetting& setting : m_debuggerSettings)
    {
        Dynamic entry = Dynamic::MakeTable();
        entry.Set(SYSTEM_KEY, setting.SystemName());
        entry.Set(ENABLED_KEY, setting.IsEnabled());
        list.Append(std::move(entry));
    }
    Dynamic document = Dynamic::MakeTable();
    document.Set(LIST_KEY, std::move(list));
    // A failed encoding comes back as an empty string, so callers can tell it from a real
    // document.
    return Utils::JsonSerializer::JsonEncode(document, true).value_or(std::string{});
}

std::optional<DebuggerSettingsScriptable> DebuggerSettingsScriptable::Load(const std::string& resourcePath)
{
    if (Platform::Application::Current() == nullptr)
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath);
    if (!text)
    {
        return std::nullopt;
    }
    return FromJson(*text);
}

}
