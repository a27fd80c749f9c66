/*
 * Carries the settings' upgrade blocks into the gameplay library's upgrade manager. `Config`
 * registers the upgrades once, and from then on the settings event connected in `Init` leads to
 * `UpdateUpgrades`, which only refreshes what is already registered. Both read the settings
 * afresh, so no copy of them is held here.
 */
#include "game/Upgrades/ProjectUpgradeManager.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Quorvin.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;

void UpdateIfPresent(QVGameplay::UpgradeManager& upgrades, const char* name,
                     const std::shared_ptr<GameSettings::UpgradeSettings>& block)
{
    // An upgrade whose block was absent during `Config` is not registered, and a later document
    // that brings the block does not add it. An absent block leaves the existing ladder alone.
    if (block && upgrades.IsRegistered(name))
    {
        upgrades.UpdateUpgrade(name, *block);
    }
}

}

void ProjectUpgradeManager::Init()
{
    // The handler captures nothing and asks for the instance when the event fires, so it holds no
    // pointer to this object.
    m_settingsUpdated = QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect([] {
        if (ProjectUpgradeManager* manager = ProjectUpgradeManager::Instance())
        {
            manager->UpdateUpgrades();
        }
    });
}

void ProjectUpgradeManager::Config()
{
    const std::shared_ptr<GameSettings> settings = Quorvin::GetGameSettings();
    QVGameplay::UpgradeManager* upgrades = QVGameplay::UpgradeManager::Instance();
    if (!settings || !settings->upgrades || upgrades == nullptr)
    {
        return;
    }
    const GameSettings::Upgrades& blocks = *settings->upgrades;
    // An absent block skips its own upgrade only; the others are still registered.
    if (blocks.engineSettings)
    {
        upgrades->Register(ENGINE_UPGRADE, *blocks.engineSettings, 0);
    }
    if (blocks.fuelSettings)
    {
        upgrades->Register(FUEL_UPGRADE, *blocks.fuelSettings, 0);
    }
    if (blocks.offlineUpgradeSettings)
    {
        upgrades->RegisterOfflineEarnings(OFFLINE_EARNINGS_UPGRADE, *blocks.offlineUpgradeSettings,
                                          settings->offlineEarningsVideoRewardButton, 0);
    }
    // Comes after the registrations, so the set-up is finished with the upgrades already in place.
    upgrades->Configure(true);
}

void ProjectUpgradeManager::UpdateUpgrades()
{
    const std::shared_ptr<GameSettings> settings = Quorvin::GetGameSettings();
    QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    if (settings && settings->upgrades && upgrades != nullptr)
    {
        const GameSettings::Upgrades& blocks = *settings->upgrades;
        // Updates go by name, so unlike in `Config` their order does not affect the indices.
        UpdateIfPresent(*upgrades, ENGINE_UPGRADE, blocks.engineSettings);
        UpdateIfPresent(*upgrades, OFFLINE_EARNINGS_UPGRADE, blocks.offlineUpgradeSettings);
        UpdateIfPresent(*upgrades, FUEL_UPGRADE, blocks.fuelSettings);
    }
    // Stands outside the settings check, so it runs even when no ladder was updated. It must
    // follow the updates, or listeners would read the old prices.
    if (QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance())
    {
        bank->AddMoney(0, std::nullopt, std::string("collect"));
    }
}
