#pragma once

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

// The game's three upgrades: registers "engine", "fuel" and "offline_earnings" with the gameplay
// library's upgrade manager from the remote settings' "upgrades" block, in that order (so their
// indices are 0, 1 and 2), and rebuilds their ladders whenever a new settings document is in
// force. The run loop's one-time set-up calls `Config` before the level manager exists, since the
// fuel system reads the "fuel" level. Main thread only.
class ProjectUpgradeManager : public QVCore::Utils::MonoSingleton<ProjectUpgradeManager>
{
public:
    static constexpr const char* ENGINE_UPGRADE = "engine";
    static constexpr const char* FUEL_UPGRADE = "fuel";
    static constexpr const char* OFFLINE_EARNINGS_UPGRADE = "offline_earnings";

    // Registers the upgrades and finishes the upgrade manager's set-up; without an "upgrades" block
    // nothing is registered (every upgrade then reads level 0 and value 0).
    void Config();
    // Handler of the settings update: new ladders for the registered upgrades (levels stay), then
    // one money-changed notification with the unchanged balance so that prices refresh.
    void UpdateUpgrades();

protected:
    void Init() override;

private:
    // Never released: the manager lives as long as the process.
    Platform::EventConnection m_settingsUpdated;
};
