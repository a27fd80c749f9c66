#pragma once

#include "core/Debugging/DebuggerSetting.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QVCore::Debugging
{

// The per-system log switches, kept as a JSON data asset:
// {"debuggerSettings": [{"debugSystem": "ADS", "isEnabled": false}, ...]}.
// A plain value; main thread only while shared.
class DebuggerSettingsScriptable
{
public:
    static constexpr bool DEFAULT_SETTINGS = false;
    static constexpr std::string_view LIST_KEY = "debuggerSettings";
    static constexpr std::string_view SYSTEM_KEY = "debugSystem";
    static constexpr std::string_view ENABLED_KEY = "isEnabled";

    // One disabled setting for every system, MAX_SYSTEMS included, sorted by system name.
    DebuggerSettingsScriptable();
    // Keeps the list exactly as given.
    explicit DebuggerSettingsScriptable(std::vector<DebuggerSetting> debuggerSettings);

    const std::vector<DebuggerSetting>& DebuggerSettings() const { return m_debuggerSettings; }
    std::vector<DebuggerSetting>& DebuggerSettings() { return m_debuggerSettings; }

    void SetAllEnabled(bool value);

    // The settings of an asset text, or nullopt when the text is not a JSON object with a
    // "debuggerSettings" list. An entry names its system by enumerator name or by number; an entry
    // naming no known system is skipped, and a missing "isEnabled" reads as DEFAULT_SETTINGS.
    static std::optional<DebuggerSettingsScriptable> FromJson(std::string_view text);
    // The indented asset text of these settings.
    std::string ToJson() const;

    // The asset at a resource path of the current Platform::Application; nullopt when there is no
    // application, no such asset, or the asset has no list.
    static std::optional<DebuggerSettingsScriptable> Load(const std::string& resourcePath);

private:
    std::vector<DebuggerSetting> m_debuggerSettings;
};

}
