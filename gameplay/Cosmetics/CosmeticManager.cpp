/*
 * Keeps two item lists, the full catalogue as set and the ordered list in play, and answers
 * queries by combining the second with the saved state in its UnlockManager. Settings arrive once
 * in OnStart and again on each update event, and both routes rebuild the ordered list from the
 * full one. Unlocks and skips pass an id check against the ordered list, go to the UnlockManager,
 * and then trigger a pass that can put skipped items back on offer. SetCatalogue has to run before
 * OnStart, which reads the default item and the sub-key.
 */
#include "gameplay/Cosmetics/CosmeticManager.h"

#include <algorithm>

#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace QVGameplay
{

namespace
{

using Settings = QVGameSettings::GameSettings::GameSettings;

// The result points into the settings object, so it is usable only while that object lives. Null
// means no order at all, which ReorderCosmetics treats differently from an order that is present
// but empty.
const std::vector<std::string>* UnlockOrder(const Settings* settings)
{
    if (settings == nullptr || !settings->gameplaySettings || !settings->gameplaySettings->cosmeticSettings)
    {
        return nullptr;
    }
    return &settings->gameplaySettings->cosmeticSettings->cosmeticUnlockOrder;
}

void LogError(const std::string& line)
{
    QVCore::Debugging::PlatformLog(line);
}

}

void CosmeticManager::SetCatalogue(std::string subKey, std::vector<CosmeticData> cosmetics,
                                   CosmeticData defaultCosmetic)
{
    m_subKey = std::move(subKey);
    m_allCosmetics = std::move(cosmetics);
    // Copied so that the full list stays intact for later re-orderings; until the first one, items
    // keep the order given here.
    m_cosmetics = m_allCosmetics;
    m_defaultCosmetic = std::move(defaultCosmetic);
}

void CosmeticManager::Init()
{
    // The handler tests a Ref on each event instead of using a bare this, so an event that finds
    // the manager gone does nothing.
    const Platform::Ref<CosmeticManager> self(this);
    m_settingsConnection = QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect([self] {
        if (CosmeticManager* live = self.Get())
        {
            live->OnGameSettingsUpdated();
        }
    });
}

void CosmeticManager::OnStart()
{
    OnGameSettingsUpdated();
    m_cosmeticManager.ConfigureSystem(m_defaultCosmetic.clientID, m_subKey);
}

void CosmeticManager::OnGameSettingsUpdated()
{
    ReorderCosmetics(Quorvin::GetGameSettings().get());
}

// An id the catalogue lacks adds nothing, and an item the order omits drops out. With a catalogue
// of A, B, C and the order C, X, A the result is C, A; an empty order leaves no items.
void CosmeticManager::ReorderCosmetics(const Settings* settings)
{
    const std::vector<std::string>* order = UnlockOrder(settings);
    if (order == nullptr)
    {
        return;
    }
    // Built from m_allCosmetics, not the current list, so an item left out by one order can return
    // with a later one.
    std::vector<CosmeticData> ordered;
    for (const std::string& id : *order)
    {
        for (const CosmeticData& item : m_allCosmetics)
        {
            if (item.clientID == id)
            {
                ordered.push_back(item);
            }
        }
    }
    m_cosmetics = std::move(ordered);
}

std::optional<CosmeticData> CosmeticManager::GetNextUnlock(bool ignoreAnyItemWithProgress) const
{
    const std::int32_t start = Quorvin::GetInt(COSMETIC_UNLOCK_INDEX, 0);
    // Also rejects an empty catalogue, as no index is below a size of 0, so the size() - 1 that
    // follows cannot wrap.
    if (start < 0 || static_cast<std::size_t>(start) >= m_cosmetics.size())
    {
        return std::nullopt;
    }
    const std::size_t last = m_cosmetics.size() - 1;
    // No end test is needed: the continue is taken only before the last index, so the last item
    // returns one way or the other.
    for (std::size_t i = static_cast<std::size_t>(start);; ++i)
    {
        const CosmeticData& item = m_cosmetics[i];
        const bool unlocked = m_cosmeticManager.HasUnlockedItem(item.clientID);
        const bool skipped = m_cosmeticManager.HasSkippedItem(item.clientID);
        // Progress is saved per item, with the item's id as the sub-key, and is read only when the
        // caller asked for the check.
        const bool progressed = ignoreAnyItemWithProgress &&
                                Quorvin::GetFloat(PROGRESS_REWARD_CURRENT_PROGRESS, 0.0f, item.clientID) > 0.0f;
        const bool passedOver = unlocked || skipped || progressed;
        if (passedOver && i < last)
        {
            continue;
        }
        // Reached with an open item, or with the last one whatever its state. For A unlocked, B
        // skipped, C open, a walk from 0 returns C. If C is skipped it is still returned; if C is
        // unlocked the result is none, although B was skipped.
        if (unlocked || progressed)
        {
            return std::nullopt;
        }
        return item;
    }
}

bool CosmeticManager::IsCatalogueID(const std::string& id) const
{
    return !id.empty() && std::any_of(m_cosmetics.begin(), m_cosmetics.end(),
                                      [&id](const CosmeticData& item) { return item.clientID == id; });
}

void CosmeticManager::UnlockItemWithClientID(const std::string& id, bool equip)
{
    if (!IsCatalogueID(id))
    {
        LogError(id + "  is not a valid unlock id");
        return;
    }
    m_cosmeticManager.UnlockItemWithClientID(id, equip);
    // Runs after the unlock because that is what appends the id to the seen list counted here.
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& id)
{
    if (!IsCatalogueID(id))
    {
        LogError(id + "  is not a valid client id to skip");
        return;
    }
    m_cosmeticManager.SkipItemWithClientID(id);
    CheckSeenCosmetics();
}

// Compares counts, not ids. With 4 catalogue items and 4 seen entries, one of them skipped, that
// id leaves the seen list, the count falls to 3 and the item can be offered again.
void CosmeticManager::CheckSeenCosmetics()
{
    const std::int32_t seen = m_cosmeticManager.GetSeenCosmeticCount();
    if (seen <= 0 || static_cast<std::size_t>(seen) != m_cosmetics.size())
    {
        return;
    }
    // Every item has been offered: the passed-up ones become available again.
    for (const CosmeticData& item : m_cosmetics)
    {
        if (m_cosmeticManager.HasSkippedItem(item.clientID))
        {
            m_cosmeticManager.RemoveFromSeenCosmetics(item.clientID);
        }
    }
    // Has to follow the loop, which still reads the skipped list. Its save also stores the seen
    // list, which the loop changed without saving.
    m_cosmeticManager.ClearSkippedItems();
}

// Tests the ids of the order itself, not the catalogue, so an ordered id without a catalogue item
// still counts. An empty order gives true.
bool CosmeticManager::HasUnlockedAllItemsInCosmeticOrder() const
{
    const std::vector<std::string>* order = UnlockOrder(Quorvin::GetGameSettings().get());
    if (order == nullptr)
    {
        return true;
    }
    return std::all_of(order->begin(), order->end(),
                       [this](const std::string& id) { return m_cosmeticManager.HasUnlockedItem(id); });
}

// The reference points into this object's own data: do not keep it across a re-ordering or a new
// SetCatalogue, which replace the items.
const CosmeticData& CosmeticManager::GetCosmeticFromClientID(const std::string& id) const
{
    const auto found = std::find_if(m_cosmetics.begin(), m_cosmetics.end(),
                                    [&id](const CosmeticData& item) { return item.clientID == id; });
    return found != m_cosmetics.end() ? *found : m_defaultCosmetic;
}

std::vector<CosmeticData> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    if (!onlyIncludeUnlocked)
    {
        return m_cosmetics;
    }
    std::vector<CosmeticData> result;
    std::copy_if(m_cosmetics.begin(), m_cosmetics.end(), std::back_inserter(result),
                 [this](const CosmeticData& item) { return m_cosmeticManager.HasUnlockedItem(item.clientID); });
    return result;
}

std::vector<CosmeticData> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    if (!onlyIncludeUnlocked)
    {
        return m_cosmetics;
    }
    std::vector<CosmeticData> result;
    std::copy_if(m_cosmetics.begin(), m_cosmetics.end(), std::back_inserter(result), [this](const CosmeticData& item) {
        return m_cosmeticManager.HasUnlockedItem(item.clientID) || m_cosmeticManager.HasSkippedItem(item.clientID);
    });
    return result;
}

namespace
{

// The position is relative to the list passed in, so an index from a filtered list means nothing
// in the full one; -1 when the id is absent.
std::int32_t IndexOf(const std::vector<CosmeticData>& list, const std::string& id)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&id](const CosmeticData& item) { return item.clientID == id; });
    return found != list.end() ? static_cast<std::int32_t>(found - list.begin()) : -1;
}

// An index outside the list falls back to the first item, so both -1 from IndexOf and one step
// past the end land there. Only an empty list gives an empty id.
std::string IdAt(const std::vector<CosmeticData>& list, std::int32_t index)
{
    if (list.empty())
    {
        return {};
    }
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < list.size();
    return list[inside ? static_cast<std::size_t>(index) : 0].clientID;
}

}

std::int32_t CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const
{
    return IndexOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), GetClientIDOfCurrentCosmetic());
}

// Pair this with ClientIDFromUnlockedSkipIndex and the same flag, since both then index the same
// filtered list.
std::int32_t CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const
{
    return IndexOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), GetClientIDOfCurrentCosmetic());
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(std::int32_t index, bool onlyIncludeUnlocked) const
{
    return IdAt(GetAllCosmeticsInGame(onlyIncludeUnlocked), index);
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(std::int32_t index, bool onlyIncludeUnlocked) const
{
    return IdAt(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), index);
}

std::string CosmeticManager::GetNextCosmeticID() const
{
    const std::vector<CosmeticData> unlocked = GetAllCosmeticsInGame(true);
    if (unlocked.empty())
    {
        // No unlocked item in the catalogue: the equipped id, else the default.
        const std::string equipped = GetClientIDOfCurrentCosmetic();
        return equipped.empty() ? m_defaultCosmetic.clientID : equipped;
    }
    // An equipped id that is not in the unlocked list gives -1, so next becomes 0 and the cycle
    // starts at the first unlocked item.
    const std::int32_t index = IndexOf(unlocked, GetClientIDOfCurrentCosmetic());
    std::size_t next = static_cast<std::size_t>(index + 1);
    if (m_cosmetics.empty() || next > m_cosmetics.size() - 1)
    {
        next = 0;
    }
    // With A, B, D unlocked and B equipped, next is 2 and gives D; with D equipped, next is 3,
    // past the end, and wraps to A.
    return unlocked[next < unlocked.size() ? next : 0].clientID;
}

std::int32_t CosmeticManager::NumberOfUnlocks() const
{
    // Capped because the saved list may hold ids that the current order leaves out: 6 saved
    // unlocks against 4 items give 4.
    return std::min(m_cosmeticManager.NumberOfCosmeticsUnlocked(), static_cast<std::int32_t>(m_cosmetics.size()));
}

std::int32_t CosmeticManager::NumberOfCosmetics() const
{
    // The cast comes before the subtraction, so an empty catalogue gives -1, raised to 1, instead
    // of wrapping as an unsigned size.
    return std::max(static_cast<std::int32_t>(m_cosmetics.size()) - 1, 1);
}

}
