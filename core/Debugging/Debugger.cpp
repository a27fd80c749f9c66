/*
 * Filters debug lines by severity and by system, tags the ones that pass and hands them to the
 * platform log. The public logging calls funnel into Write, which asks ShouldWrite before it
 * builds any text. The switches they read are atomics shared by the whole process, so they can be
 * changed while other threads log. Init loads the per-system switches from a settings resource;
 * until then messages with a system stay silent unless all systems are enabled. A separate,
 * mutex-guarded set remembers ignored stack traces.
 */
#include "core/Debugging/Debugger.h"

#include "backend/Dynamic.h"
#include "core/Debugging/DebuggerSettingsScriptable.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Utils/JsonSerializer.h"

#include <array>
#include <atomic>
#include <mutex>
#include <set>

namespace QVCore::Debugging
{
namespace
{

struct SwitchState
{
    std::array<std::atomic<bool>, SharedSystems::SYSTEM_COUNT> systemEnabled{};
    std::atomic<bool> allSystems{false};
    std::atomic<std::int32_t> level{static_cast<std::int32_t>(Debugger::Severity::MESSAGE)};
};

// The state is built on first use, so code that logs during static initialisation still finds it
// constructed.
SwitchState& Switches()
{
    static SwitchState s_state;
    return s_state;
}

std::mutex s_ignoredMutex;
std::set<std::string, std::less<>> s_ignoredTraces;

// The level is tested first, so enabling all systems does not bring back lines below it. NO_SYSTEM
// is accepted before the range check; any other id outside 0 to SYSTEM_COUNT - 1 passes only while
// all systems are enabled.
bool ShouldWrite(Debugger::Severity severity, std::int32_t system)
{
    if constexpr (!Debugger::DEVELOPMENT_OUTPUT)
    {
        return false;
    }
    SwitchState& state = Switches();
    if (static_cast<std::int32_t>(severity) < state.level.load())
    {
        return false;
    }
    if (system == SharedSystems::NO_SYSTEM || state.allSystems.load())
    {
        return true;
    }
    return system >= 0 && system < SharedSystems::SYSTEM_COUNT &&
           state.systemEnabled[static_cast<std::size_t>(system)].load();
}

void Write(Debugger::Severity severity, std::int32_t system, std::string_view text)
{
    if (!ShouldWrite(severity, system))
    {
        return;
    }
    std::string line;
    switch (severity)
    {
    case Debugger::Severity::WARNING: line = "[WARNING]"; break;
    case Debugger::Severity::ERROR: line = "[ERROR]"; break;
    default: line = "[MESSAGE]"; break;
    }
    // An empty name leaves the tag out: a warning "low" reads "[WARNING] [Net] low" for a system
    // named "Net", and "[WARNING] low" without a name.
    const std::string_view name = SharedSystems::Name(system);
    if (!name.empty())
    {
        line.append(" [").append(name).append("]");
    }
    line.append(" ").append(text);
    PlatformLog(line);
}

// A value that cannot be encoded becomes empty text, so the caller's line still appears with its
// label.
std::string EncodeOrEmpty(const Dynamic& value)
{
    return Utils::JsonSerializer::JsonEncode(value, false).value_or(std::string{});
}

}

void Debugger::Init()
{
    const std::optional<DebuggerSettingsScriptable> settings =
        DebuggerSettingsScriptable::Load(std::string(DEBUGGER_SETTINGS_RESOURCES_PATH));
    // Without the resource the switches keep their current values.
    if (!settings)
    {
        return;
    }
    // Systems not listed are left as they are, and if one is listed twice the later entry wins.
    for (const DebuggerSetting& setting : settings->DebuggerSettings())
    {
        SetLoggingEnabled(setting.IsEnabled(), setting.DebugSystem());
    }
}

void Debugger::SetLoggingEnabled(bool enabled, std::int32_t system)
{
    if (system >= 0 && system < SharedSystems::SYSTEM_COUNT)
    {
        Switches().systemEnabled[static_cast<std::size_t>(system)].store(enabled);
    }
}

void Debugger::EnableDebugPopups(bool enabled) {}

void Debugger::EnableAllSystems(bool enable)
{
    Switches().allSystems.store(enable);
}

void Debugger::SetLoggingLevel(std::int32_t level)
{
    Switches().level.store(level);
}

void Debugger::CloseFileStream() {}

void Debugger::Log(std::string_view log, Severity severity, std::int32_t system, Colour colour)
{
    Write(severity, system, log);
}

void Debugger::Log(std::string_view log, std::int32_t system, Colour colour)
{
    Write(Severity::MESSAGE, system, log);
}

void Debugger::Warning(std::string_view log, std::int32_t system)
{
    Write(Severity::WARNING, system, log);
}

void Debugger::Error(std::string_view log)
{
    Write(Severity::ERROR, SharedSystems::NO_SYSTEM, log);
}

// A failed condition is only logged, subject to the level like any error; execution continues in
// the caller.
void Debugger::Assert(bool condition, std::string_view message)
{
    if (!condition)
    {
        Write(Severity::ERROR, SharedSystems::NO_SYSTEM, message);
    }
}

void Debugger::LogHashtableAsJson(std::string_view message, const Dynamic& table, std::int32_t system)
{
    // Write repeats this test, but asking here first avoids encoding the table for a line that
    // would be dropped.
    if (ShouldWrite(Severity::MESSAGE, system))
    {
        Write(Severity::MESSAGE, system, std::string(message) + " " + EncodeOrEmpty(table));
    }
}

void Debugger::PrintHashTableAsServerObject(const Dynamic& table, std::string_view name, std::int32_t system)
{
    if (ShouldWrite(Severity::MESSAGE, system))
    {
        Write(Severity::MESSAGE, system, std::string(name) + " = " + EncodeOrEmpty(table));
    }
}

void Debugger::PrintDictionaryAsServerObject(const DynamicTable& dictionary, std::string_view name,
                                             std::int32_t system)
{
    if (ShouldWrite(Severity::MESSAGE, system))
    {
        Write(Severity::MESSAGE, system, std::string(name) + " = " + EncodeOrEmpty(Dynamic(dictionary)));
    }
}

void Debugger::PrintHashTableKeys(const Dynamic& table, std::string_view name, std::int32_t system)
{
    // The table test must come before AsTable is dereferenced below. An empty table still gives a
    // line, ending in "keys:".
    if (!ShouldWrite(Severity::MESSAGE, system) || !table.IsTable())
    {
        return;
    }
    std::string line = std::string(name) + " keys:";
    for (const auto& [key, value] : *table.AsTable())
    {
        line.append(" ").append(key);
    }
    Write(Severity::MESSAGE, system, line);
}

void Debugger::IgnoreStackTrace(std::string_view stackTrace)
{
    const std::lock_guard lock(s_ignoredMutex);
    s_ignoredTraces.emplace(stackTrace);
}

bool Debugger::IsStackTraceIgnored(std::string_view stackTrace)
{
    const std::lock_guard lock(s_ignoredMutex);
    // The match is on the whole text. The set's transparent comparison lets the view be looked up
    // without building a string.
    return s_ignoredTraces.find(stackTrace) != s_ignoredTraces.end();
}

std::string Debugger::GetColour(Colour colour)
{
    static constexpr std::array<std::string_view, 6> CODES = {"C0C0C0FF", "FF0000FF", "00FFFFFF",
                                                              "00FF00FF", "FFFF00FF", "000000FF"};
    const auto index = static_cast<std::int32_t>(colour);
    // An enum can hold a value outside the list, so the index is checked: 2 gives "00FFFFFF",
    // while 6 or -1 falls back to the first code.
    if (index < 0 || index >= static_cast<std::int32_t>(CODES.size()))
    {
        return std::string(CODES[0]);
    }
    return std::string(CODES[static_cast<std::size_t>(index)]);
}

}
