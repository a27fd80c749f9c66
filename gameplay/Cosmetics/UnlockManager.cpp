/*
 * Holds the unlocked, skipped and seen lists in memory and writes them out together with the
 * equipped id. ConfigureSystem has to come first, because it sets the sub-key and default id that
 * loading and saving use. Membership tests read the lists in memory, while the equipped id is read
 * back from the saved value, so a change of equipment takes effect for readers only through Save.
 */
#include "gameplay/Cosmetics/UnlockManager.h"

#include <algorithm>

#include "core/Quorvin.h"

namespace QVGameplay
{

namespace
{

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

}

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey)
{
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    m_seenCosmetics = Quorvin::GetList<std::string>(SEEN_COSMETICS, m_subKey);
    m_unlockedItems = Quorvin::GetList<std::string>(UNLOCKED_ITEMS, m_subKey);
    // An empty unlocked list is the sign of a first run, since the default item is put in it at
    // once.
    if (!m_unlockedItems.empty())
    {
        m_currentCosmeticItem = GetCurrentCosmetic();
    }
    else
    {
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        m_seenCosmetics.push_back(m_defaultCosmetic);
        // Cleared before Save so that a first run stores an empty skipped list, which the load at
        // the end then reads back.
        m_skippedItems.clear();
        Save();
    }
    // Save writes all the lists, so on the returning path it must not run before this load, or the
    // saved skips would be overwritten.
    m_skippedItems = Quorvin::GetList<std::string>(SKIPPED_ITEMS, m_subKey);
}

void UnlockManager::Save()
{
    Quorvin::SetList(UNLOCKED_ITEMS, m_unlockedItems, m_subKey);
    Quorvin::SetString(CURRENT_COSMETIC, m_currentCosmeticItem, m_subKey);
    Quorvin::SetList(SKIPPED_ITEMS, m_skippedItems, m_subKey);
    Quorvin::SetList(SEEN_COSMETICS, m_seenCosmetics, m_subKey);
    Quorvin::Save();
}

void UnlockManager::UnlockItemWithClientID(const std::string& id, bool equip)
{
    if (id.empty() || HasUnlockedItem(id))
    {
        return;
    }
    m_unlockedItems.push_back(id);
    if (equip)
    {
        // Has to follow the push, because Equip refuses an id that is not unlocked.
        // CosmeticEquipped is therefore sent before CosmeticUnlocked, and before the id is in the
        // seen list.
        Equip(id);
    }
    m_seenCosmetics.push_back(id);
    CosmeticUnlocked.Send(id);
    // Needed even after Equip has saved, as the seen entry was added later.
    Save();
}

void UnlockManager::Equip(const std::string& id)
{
    if (!HasUnlockedItem(id))
    {
        return;
    }
    m_currentCosmeticItem = id;
    // Saved before the event goes out, so a listener that calls GetCurrentCosmetic gets the new
    // id.
    Save();
    CosmeticEquipped.Send(id);
}

void UnlockManager::RemoveUnlock(const std::string& id)
{
    const auto found = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), id);
    if (found != m_unlockedItems.end())
    {
        m_unlockedItems.erase(found);
        Save();
    }
}

void UnlockManager::SkipItemWithClientID(const std::string& id)
{
    if (!id.empty() && !HasUnlockedItem(id))
    {
        // Skipping the same id twice adds it to both lists again, which also raises the seen
        // count.
        m_skippedItems.push_back(id);
        m_seenCosmetics.push_back(id);
        CosmeticSkipped.Send(id);
    }
    Save();
}

void UnlockManager::ClearSkippedItems()
{
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& id)
{
    const auto found = std::find(m_seenCosmetics.begin(), m_seenCosmetics.end(), id);
    if (found != m_seenCosmetics.end())
    {
        m_seenCosmetics.erase(found);
    }
}

std::string UnlockManager::GetCurrentCosmetic() const
{
    // The default id stands in both as the lookup's fallback and for an empty optional.
    return Quorvin::GetString(CURRENT_COSMETIC, m_defaultCosmetic, m_subKey).value_or(m_defaultCosmetic);
}

bool UnlockManager::HasUnlockedItem(const std::string& id) const
{
    return !id.empty() && Contains(m_unlockedItems, id);
}

bool UnlockManager::HasSkippedItem(const std::string& id) const
{
    return !id.empty() && Contains(m_skippedItems, id);
}

}
