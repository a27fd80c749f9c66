#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "game/Customisation/ObjectCustomisationItemData.h"

// The truck's cosmetic catalogue and its saved state: per category the unlocked ids (in unlock
// order) and the equipped ids, saved in "BUCKET_OBJECT_CUSTOMISATION" under the category name.
// Unlocks are never taken back. The scene sets the catalogue before the first frame; the defaults
// are given when the manager first runs, to every category whose unlocked list is empty (so once,
// on a first start). Changes raise `ObjectCustomisationEvents` after the save. Main thread only.
class ObjectCustomisationManager : public QVCore::Utils::MonoSingleton<ObjectCustomisationManager>
{
public:
    using Category = ObjectCustomisationCategory;
    using UnlockType = ObjectCustomisationUnlockType;
    using CategoryData = std::shared_ptr<const ObjectCustomisationCategoryData>;
    using ItemData = std::shared_ptr<const ObjectCustomisationItemData>;

    // The price reported for an id no item has.
    static constexpr std::int32_t BACK_UP_COST = 500;
    static constexpr const char* SHOP_PURCHASE_CONTEXT = "shop_purchase";
    static constexpr const char* SHOP_COSMETIC_CONTEXT = "shop_cosmetic";

    // Scene data: the category assets in tab order and every item asset.
    void SetCatalogue(std::vector<CategoryData> categories, std::vector<ItemData> items);
    const std::vector<CategoryData>& Categories() const { return m_categories; }
    const std::vector<ItemData>& Items() const { return m_items; }

    // Unlock, equip, then "shop_purchase" (currency) or "shop_cosmetic" (reward) analytics.
    void ItemPurchased(const ItemData& itemData, UnlockType unlockType);
    // Appends the id unless it is unlocked already, saves, and raises `ItemPurchased` either way.
    void TryUnlock(const ItemData& itemData, UnlockType unlockType);
    // Single-equip: exactly this id; multi-equip: toggles the id. Saves, raises `ItemEquipped`.
    void TryEquip(const ItemData& itemData);
    void ToggleEquipped(const ItemData& itemData) { TryEquip(itemData); }

    bool HasUnlocked(Category category, const std::string& clientID) const;
    std::vector<std::string> GetUnlockedItems(Category category) const;
    std::vector<std::string> GetEquippedItems(Category category) const;
    // Every category's equipped items in tab order, each in stored order; ids no item has are
    // skipped.
    std::vector<ItemData> GetEquippedItems() const;
    std::vector<ItemData> GetDataForCategory(Category category) const;
    std::vector<ItemData> GetLockedItems(Category category) const;
    CategoryData GetCategoryData(Category category) const;
    ItemData FindItem(const std::string& clientID) const;
    std::int32_t GetPrice(const std::string& clientID) const;
    bool IsVideoReward(const std::string& clientID) const;
    // The bank covers the price, or the item is a video reward.
    bool CanAfford(const std::string& clientID) const;
    // Some locked item that is no accessory can be afforded.
    bool CanAffordAnyItem() const;
    // The locked, non-video item with the highest price above 0 that the bank covers, categories
    // in enumeration order, outside `ignoreCategories`; the first found wins a tie. Null if none.
    ItemData FindMostExpensiveAffordableItem(const std::vector<Category>& ignoreCategories) const;
    ItemData FindMostExpensiveAffordableItem() const { return FindMostExpensiveAffordableItem({}); }
    bool IsItemMultiEquip(const ItemData& itemData) const;
    bool IsProgressReward(const ItemData& itemData) const;

    void UnlockBodies();
    bool IsValid(const std::string& clientID) const;
    std::string GetItemDisplayImage(const std::string& clientID) const;
    std::string GetCategoryDisplayImage(Category category) const;
    std::int32_t GetIndexOfCategory(Category category) const;
    std::string GetObjectCustomisationID(Category category) const;

    void OnStart() override;

protected:
    void Init() override;

private:
    void GiveDefaults();

    std::vector<CategoryData> m_categories;
    std::vector<ItemData> m_items;
    std::map<Category, std::vector<ItemData>> m_sortedItems;
    bool m_defaultsGiven = false;
};
