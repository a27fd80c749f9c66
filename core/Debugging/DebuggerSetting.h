/*
 * Pairs one log system with an on/off flag as a small value; the settings asset code keeps a list
 * of these and writes each one out under its system name.
 */
#pragma once

#include "core/Debugging/SharedSystems.h"

#include <string>

namespace QVCore::Debugging
{

// One per-system log switch of the debugger settings asset.
class DebuggerSetting
{
public:
    DebuggerSetting(SharedSystems::Systems debugSystem, bool isEnabled)
        : m_debugSystem(debugSystem), m_isEnabled(isEnabled)
    {
    }

    SharedSystems::Systems DebugSystem() const { return m_debugSystem; }
    void SetDebugSystem(SharedSystems::Systems debugSystem) { m_debugSystem = debugSystem; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool isEnabled) { m_isEnabled = isEnabled; }

    // The enumerator's name of the system ("ADS").
    std::string SystemName() const { return std::string(SharedSystems::Name(m_debugSystem)); }

    DebuggerSetting Clone() const { return DebuggerSetting(m_debugSystem, m_isEnabled); }

    // Compares the system and the flag, so settings for the same system with different switches
    // are unequal.
    friend bool operator==(const DebuggerSetting&, const DebuggerSetting&) = default;

private:
    SharedSystems::Systems m_debugSystem;
    bool m_isEnabled;
};

}
