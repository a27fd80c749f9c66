#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace QVGameplay
{

// The saved unlock state of the cosmetics: unlocked, skipped and seen ids (the last two may repeat
// ids) and the equipped id, each saved under its key with the manager's sub-key. Every change is
// saved with an immediate bucket write. Main thread only.
class UnlockManager
{
public:
    static constexpr std::string_view UNLOCKED_ITEMS = "unlocked_items";
    static constexpr std::string_view SKIPPED_ITEMS = "skipped_items";
    static constexpr std::string_view SEEN_COSMETICS = "seen_cosmetics";
    static constexpr std::string_view CURRENT_COSMETIC = "current_cosmetic";

    static constinit inline Platform::Event<std::string> CosmeticEquipped;
    static constinit inline Platform::Event<std::string> CosmeticUnlocked;
    static constinit inline Platform::Event<std::string> CosmeticSkipped;

    // Loads the state; on a first run (nothing unlocked) the default item is unlocked, equipped and
    // seen, and the state saved.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);
    void Save();

    // Nothing for an empty or unlocked id; otherwise unlocks (and equips), marks it seen, raises
    // `CosmeticUnlocked` and saves.
    void UnlockItemWithClientID(const std::string& id, bool equip);
    // Only an unlocked id: equips, saves, raises `CosmeticEquipped`.
    void Equip(const std::string& id);
    void RemoveUnlock(const std::string& id);
    // An id neither empty nor unlocked is skipped and seen, with `CosmeticSkipped`; saves always.
    void SkipItemWithClientID(const std::string& id);
    void ClearSkippedItems();
    // Removes the first occurrence; not saved.
    void RemoveFromSeenCosmetics(const std::string& id);

    // The saved equipped id (the default id when none is saved).
    std::string GetCurrentCosmetic() const;
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    bool HasUnlockedItem(const std::string& id) const;
    bool HasSkippedItem(const std::string& id) const;
    std::int32_t NumberOfCosmeticsUnlocked() const { return static_cast<std::int32_t>(m_unlockedItems.size()); }
    std::int32_t NumberOfCosmeticsSkipped() const { return static_cast<std::int32_t>(m_skippedItems.size()); }
    std::int32_t GetSeenCosmeticCount() const { return static_cast<std::int32_t>(m_seenCosmetics.size()); }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenCosmetics() const { return m_seenCosmetics; }

private:
    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
    std::string m_currentCosmeticItem;
};

}
