/*
 * Answers questions about the cosmetic catalogue and changes the saved unlocked and equipped
 * lists. The catalogue stays in memory, while the lists are read from the save at each question,
 * so an answer reflects the last write. A purchase runs through unlock, equip and analytics in
 * that order, and the first two save before they raise their event. The catalogue has to be set
 * before `OnStart`, because the defaults are picked from it there, once per manager.
 */
#include "game/Customisation/ObjectCustomisationManager.h"

#include <algorithm>

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "game/Analytics/ItemUnlockedAnalytics.h"
#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/SaveData/BucketObjectCustomisation.h"
#include "gameplay/Bank/SimpleBank.h"

namespace
{

// Search order of `FindMostExpensiveAffordableItem`; it settles ties, so a body beats a colour of
// the same price.
constexpr ObjectCustomisationCategory ENUMERATION_ORDER[] = {
    ObjectCustomisationCategory::BODIES,
    ObjectCustomisationCategory::COLOURS,
    ObjectCustomisationCategory::ACCESSORIES,
};

// The category name is the sub-key, so one bucket key holds a separate list for each category.
// `SaveList` has to use the same pair, or a saved list would not be found again.
std::vector<std::string> LoadList(std::string_view key, ObjectCustomisationCategory category)
{
    return Quorvin::GetList<std::string>(key, CategoryName(category));
}

void SaveList(std::string_view key, ObjectCustomisationCategory category, const std::vector<std::string>& ids)
{
    Quorvin::SetList<std::string>(key, ids, CategoryName(category));
}

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Without a bank nothing is covered, not even a price of 0.
bool BankCovers(std::int64_t price)
{
    const QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance();
    return bank != nullptr && bank->CanAfford(price);
}

}

void ObjectCustomisationManager::Init()
{
    // Added before the defaults are given, so that the first start's unlocks are reported too.
    if (Owner().GetComponent<ItemUnlockedAnalytics>() == nullptr)
    {
        Owner().AddComponent<ItemUnlockedAnalytics>();
    }
}

void ObjectCustomisationManager::SetCatalogue(std::vector<CategoryData> categories, std::vector<ItemData> items)
{
    m_categories = std::move(categories);
    m_items = std::move(items);
    // Emptied first, so that a second catalogue does not add to the groups of the previous one.
    m_sortedItems.clear();
    for (const ItemData& item : m_items)
    {
        // Null entries stay in `m_items` but don't enter the groups. That is why loops over
        // `m_items` test the pointer, while loops over `GetDataForCategory` and `GetLockedItems`
        // use it directly.
        if (item)
        {
            m_sortedItems[item->category].push_back(item);
        }
    }
}

void ObjectCustomisationManager::OnStart()
{
    GiveDefaults();
}

void ObjectCustomisationManager::GiveDefaults()
{
    if (m_defaultsGiven)
    {
        return;
    }
    // Set before the unlocks, whose events run listeners: a call that came back here from one of
    // them would return at once.
    m_defaultsGiven = true;
    for (const CategoryData& category : m_categories)
    {
        // One unlocked id is enough to skip the category, so a returning player keeps the equipped
        // choice and a default added to the catalogue later is not given.
        if (!category || !GetUnlockedItems(category->category).empty())
        {
            continue;
        }
        for (const ItemData& item : GetDataForCategory(category->category))
        {
            if (item->isDefault)
            {
                // The full purchase path also equips the item. With two defaults in a single-equip
                // category both are unlocked and the later one stays equipped.
                ItemPurchased(item, UnlockType::PROGRESSION);
            }
        }
    }
}

void ObjectCustomisationManager::ItemPurchased(const ItemData& itemData, UnlockType unlockType)
{
    if (!itemData)
    {
        return;
    }
    // The unlock comes first, so listeners of the equip event already find the id in the unlocked
    // list.
    TryUnlock(itemData, unlockType);
    TryEquip(itemData);
    // Progression and cheat unlocks have no context, and a null context means that no analytics
    // event is sent.
    const char* context = unlockType == UnlockType::CURRENCY ? SHOP_PURCHASE_CONTEXT
                          : unlockType == UnlockType::REWARD ? SHOP_COSMETIC_CONTEXT
                                                             : nullptr;
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (context != nullptr && analytics != nullptr)
    {
        analytics->AddEvent(std::make_shared<QVAnalytics::Analytics::GameItemSchema>(itemData->clientID, 1, context));
    }
}

void ObjectCustomisationManager::TryUnlock(const ItemData& itemData, UnlockType unlockType)
{
    if (!itemData)
    {
        return;
    }
    const std::string_view key = BucketObjectCustomisation::OBJECT_CUSTOMISATION_UNLOCKED_ITEMS;
    std::vector<std::string> unlocked = LoadList(key, itemData->category);
    // The test keeps ids unique in the list and leaves the unlock order alone when an item is
    // unlocked again.
    if (!Contains(unlocked, itemData->clientID))
    {
        unlocked.push_back(itemData->clientID);
        SaveList(key, itemData->category, unlocked);
    }
    ObjectCustomisationEvents::SendItemPurchased(itemData, unlockType);
}

void ObjectCustomisationManager::TryEquip(const ItemData& itemData)
{
    if (!itemData)
    {
        return;
    }
    const std::string_view key = BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS;
    std::vector<std::string> equipped = LoadList(key, itemData->category);
    // With "a" and "b" stored, a multi-equip call for "a" leaves "b", and a second call gives "b",
    // "a": the id returns at the end. A single-equip call for "a" leaves just "a" however often it
    // is repeated, so such a category can't be emptied here. Whether the item is unlocked is not
    // checked; that is up to the caller.
    if (!IsItemMultiEquip(itemData))
    {
        equipped = {itemData->clientID};
    }
    else if (const auto found = std::find(equipped.begin(), equipped.end(), itemData->clientID);
             found != equipped.end())
    {
        equipped.erase(found);
    }
    else
    {
        equipped.push_back(itemData->clientID);
    }
    SaveList(key, itemData->category, equipped);
    ObjectCustomisationEvents::SendItemEquipped(itemData);
}

bool ObjectCustomisationManager::HasUnlocked(Category category, const std::string& clientID) const
{
    return Contains(GetUnlockedItems(category), clientID);
}

std::vector<std::string> ObjectCustomisationManager::GetUnlockedItems(Category category) const
{
    return LoadList(BucketObjectCustomisation::OBJECT_CUSTOMISATION_UNLOCKED_ITEMS, category);
}

std::vector<std::string> ObjectCustomisationManager::GetEquippedItems(Category category) const
{
    return LoadList(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, category);
}

std::vector<ObjectCustomisationManager::ItemData> ObjectCustomisationManager::GetEquippedItems() const
{
    std::vector<ItemData> equipped;
    for (const CategoryData& category : m_categories)
    {
        if (!category)
        {
            continue;
        }
        for (const std::string& id : GetEquippedItems(category->category))
        {
            // A stored id that no item has (an item removed from the catalogue) is left out rather
            // than handed on as null to the truck model and the analytics.
            if (ItemData item = id.empty() ? nullptr : FindItem(id))
            {
                equipped.push_back(std::move(item));
            }
        }
    }
    return equipped;
}

// Returns a copy in catalogue order, empty for a category without items. Callers may save or raise
// events while they walk it.
std::vector<ObjectCustomisationManager::ItemData>
ObjectCustomisationManager::GetDataForCategory(Category category) const
{
    const auto found = m_sortedItems.find(category);
    return found != m_sortedItems.end() ? found->second : std::vector<ItemData>();
}

// Compares the catalogue with the saved list, so a stored id that has left the catalogue has no
// effect on the result.
std::vector<ObjectCustomisationManager::ItemData> ObjectCustomisationManager::GetLockedItems(Category category) const
{
    const std::vector<std::string> unlocked = GetUnlockedItems(category);
    std::vector<ItemData> locked;
    for (const ItemData& item : GetDataForCategory(category))
    {
        if (!Contains(unlocked, item->clientID))
        {
            locked.push_back(item);
        }
    }
    return locked;
}

ObjectCustomisationManager::CategoryData ObjectCustomisationManager::GetCategoryData(Category category) const
{
    // The first asset of a category wins if there are two.
    for (const CategoryData& data : m_categories)
    {
        if (data && data->category == category)
        {
            return data;
        }
    }
    return nullptr;
}

ObjectCustomisationManager::ItemData ObjectCustomisationManager::FindItem(const std::string& clientID) const
{
    // The search covers all categories and the first match wins, so ids have to be unique across
    // the whole catalogue, not just within a category.
    for (const ItemData& item : m_items)
    {
        if (item && item->clientID == clientID)
        {
            return item;
        }
    }
    return nullptr;
}

std::int32_t ObjectCustomisationManager::GetPrice(const std::string& clientID) const
{
    const ItemData item = FindItem(clientID);
    // An unknown id reports 500, which looks like a real price; `IsValid` tells the two apart.
    return item ? item->price : BACK_UP_COST;
}

bool ObjectCustomisationManager::IsVideoReward(const std::string& clientID) const
{
    const ItemData item = FindItem(clientID);
    return item && item->isRewardVideo;
}

bool ObjectCustomisationManager::CanAfford(const std::string& clientID) const
{
    // A video reward passes whatever the balance is. An unknown id is judged by the backup price
    // and needs a bank that covers 500.
    return BankCovers(GetPrice(clientID)) || IsVideoReward(clientID);
}

bool ObjectCustomisationManager::CanAffordAnyItem() const
{
    for (const ItemData& item : m_items)
    {
        // The category is tested first because `HasUnlocked` loads a saved list for each item it
        // is asked about.
        if (item && item->category != Category::ACCESSORIES && !HasUnlocked(item->category, item->clientID) &&
            CanAfford(item->clientID))
        {
            return true;
        }
    }
    return false;
}

ObjectCustomisationManager::ItemData
ObjectCustomisationManager::FindMostExpensiveAffordableItem(const std::vector<Category>& ignoreCategories) const
{
    ItemData best;
    // Starting at 0 with a strict comparison means that a free item is never chosen. With 300 in
    // the bank and locked prices of 100, 250, 250 and 400, the best goes from 100 to the first
    // 250; the second is not higher and 400 is not covered.
    std::int32_t bestPrice = 0;
    for (const Category category : ENUMERATION_ORDER)
    {
        const bool ignored =
            std::find(ignoreCategories.begin(), ignoreCategories.end(), category) != ignoreCategories.end();
        for (const ItemData& item : GetLockedItems(category))
        {
            // Video items are skipped because their price is not what unlocks them.
            if (item->isRewardVideo)
            {
                continue;
            }
            const std::int32_t price = GetPrice(item->clientID);
            if (BankCovers(price) && price > bestPrice && !ignored)
            {
                best = item;
                bestPrice = price;
            }
        }
    }
    return best;
}

bool ObjectCustomisationManager::IsItemMultiEquip(const ItemData& itemData) const
{
    // A null item, or a category without an asset, counts as single-equip, so `TryEquip` then
    // replaces the list instead of toggling.
    const CategoryData category = itemData ? GetCategoryData(itemData->category) : nullptr;
    return category && category->multiEquip;
}

bool ObjectCustomisationManager::IsProgressReward(const ItemData& itemData) const
{
    const CategoryData category = itemData ? GetCategoryData(itemData->category) : nullptr;
    return category && category->progressReward;
}

void ObjectCustomisationManager::UnlockBodies()
{
    // The locked list is a copy made before the loop, so the saves inside don't disturb it.
    // `TryUnlock` is called directly so that the equipped body stays as it is and no shop
    // analytics are sent; the unlock event is still raised for each body.
    for (const ItemData& item : GetLockedItems(Category::BODIES))
    {
        TryUnlock(item, UnlockType::PROGRESSION);
    }
}

bool ObjectCustomisationManager::IsValid(const std::string& clientID) const
{
    return !clientID.empty() && FindItem(clientID) != nullptr;
}

std::string ObjectCustomisationManager::GetItemDisplayImage(const std::string& clientID) const
{
    const ItemData item = FindItem(clientID);
    return item ? item->displayImage : std::string();
}

std::string ObjectCustomisationManager::GetCategoryDisplayImage(Category category) const
{
    const CategoryData data = GetCategoryData(category);
    return data ? data->displayImage : std::string();
}

std::int32_t ObjectCustomisationManager::GetIndexOfCategory(Category category) const
{
    // Null entries are counted, so the result is a position in `Categories()`. With a null first
    // and BODIES second, BODIES gives 1.
    for (std::size_t index = 0; index < m_categories.size(); ++index)
    {
        if (m_categories[index] && m_categories[index]->category == category)
        {
            return static_cast<std::int32_t>(index);
        }
    }
    return -1;
}

std::string ObjectCustomisationManager::GetObjectCustomisationID(Category category) const
{
    return Quorvin::GetString(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, std::string(),
                              CategoryName(category))
        .value_or(std::string());
}
