#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Cosmetics/CosmeticData.h"
#include "gameplay/Cosmetics/UnlockManager.h"
#include "platform/engine/Event.h"

namespace QVGameSettings::GameSettings
{
class GameSettings;
}

namespace QVGameplay
{

// The catalogue of cosmetic items a player can win, ordered by the remote unlock order
// (`gameplaySettings.cosmeticSettings.cosmeticUnlockOrder`), with the rule that picks the next item
// to offer and the unlock, skip and equip operations; the saved state lives in its `UnlockManager`.
// The scene sets the catalogue (`SetCatalogue`) before the first frame, when the catalogue is
// re-ordered once and the unlock state loaded. Main thread only.
class CosmeticManager : public QVCore::Utils::MonoSingleton<CosmeticManager>
{
public:
    static constexpr std::string_view COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr std::string_view PROGRESS_REWARD_CURRENT_PROGRESS = "progress_reward_current_progress";

    // The designer's fields: the sub-key of every saved value, the full catalogue and the item
    // every player owns.
    void SetCatalogue(std::string subKey, std::vector<CosmeticData> cosmetics, CosmeticData defaultCosmetic);

    // Re-orders from the given settings (null, or no unlock order: the catalogue stays): every item
    // whose id the order names, once per naming, in the order's order.
    void ReorderCosmetics(const QVGameSettings::GameSettings::GameSettings* settings);
    // The remote settings changed: re-orders from the current document.
    void OnGameSettingsUpdated();

    // The first catalogue item from the saved start index that is neither unlocked nor skipped
    // (nor, with `ignoreAnyItemWithProgress`, partly won); when the walk reaches the end, the last
    // item if it is merely skipped. None for an empty catalogue or a start index outside it.
    std::optional<CosmeticData> GetNextUnlock(bool ignoreAnyItemWithProgress = false) const;
    // An id that is empty or names no catalogue item is logged and ignored.
    void UnlockItemWithClientID(const std::string& id, bool equip);
    void SkipItemWithClientID(const std::string& id);
    void EquipCosmetic(const std::string& id) { m_cosmeticManager.Equip(id); }
    void RemoveUnlock(const std::string& id) { m_cosmeticManager.RemoveUnlock(id); }
    bool HasUnlockedCosmetic(const std::string& id) const { return m_cosmeticManager.HasUnlockedItem(id); }
    bool HasSkippedCosmetic(const std::string& id) const { return m_cosmeticManager.HasSkippedItem(id); }
    // Every id of the current remote unlock order is unlocked (true without an order).
    bool HasUnlockedAllItemsInCosmeticOrder() const;

    // The first catalogue item with the id, else the default item.
    const CosmeticData& GetCosmeticFromClientID(const std::string& id) const;
    const CosmeticData& GetEquippedCosmetic() const { return GetCosmeticFromClientID(GetClientIDOfCurrentCosmetic()); }
    std::string GetEquipped() const { return GetEquippedCosmetic().itemTemplate; }
    std::string GetClientIDOfCurrentCosmetic() const { return m_cosmeticManager.GetCurrentCosmetic(); }
    const std::vector<CosmeticData>& GetAllCosmetics() const { return m_cosmetics; }
    std::vector<CosmeticData> GetAllCosmeticsInGame(bool onlyIncludeUnlocked = false) const;
    std::vector<CosmeticData> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    std::int32_t GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    std::int32_t GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedIndex(std::int32_t index, bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedSkipIndex(std::int32_t index, bool onlyIncludeUnlocked) const;
    // The unlocked item after the equipped one, wrapping to the first; the default id when none.
    std::string GetNextCosmeticID() const;
    const CosmeticData& GetNextCosmetic() const { return GetCosmeticFromClientID(GetNextCosmeticID()); }
    void CycleForwardsThroughCosmetics() { EquipCosmetic(GetNextCosmeticID()); }
    std::int32_t NumberOfUnlocks() const;
    // Catalogue size - 1, at least 1.
    std::int32_t NumberOfCosmetics() const;

    UnlockManager& Unlocks() { return m_cosmeticManager; }
    const UnlockManager& Unlocks() const { return m_cosmeticManager; }

    void OnStart() override;

protected:
    // Subscribes to the remote settings' update event for the re-ordering.
    void Init() override;

private:
    bool IsCatalogueID(const std::string& id) const;
    void CheckSeenCosmetics();

    std::string m_subKey;
    std::vector<CosmeticData> m_allCosmetics;
    std::vector<CosmeticData> m_cosmetics;
    CosmeticData m_defaultCosmetic;
    UnlockManager m_cosmeticManager;
    Platform::EventConnection m_settingsConnection;
};

}
