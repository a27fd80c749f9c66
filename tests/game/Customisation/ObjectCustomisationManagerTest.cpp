/*
 * Checks the customisation manager's rules without any screen: what a first start gives, how
 * equipping differs by category, how prices and money pick an item, and what a purchase logs. Each
 * test starts a manager over the same catalogue, acts on it directly or through saved data and
 * events, then compares its lists with what the rig recorded. A start already announces the three
 * default items, so tests that count later purchases clear that record first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Customisation/ProjectObjectCustomisationHandler.h"
#include "game/SaveData/BucketObjectCustomisation.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Cosmetics/UnlockManager.h"
#include "tests/game/Customisation/CustomisationRig.h"

namespace
{

using namespace CustomisationTest;
using Ids = std::vector<std::string>;

// Several expectations rest on this table's order and prices. Two default colours show which one
// stays equipped, colour_c and colour_d share the price 300 to force a tie, and acc_b at 900 costs
// more than either colour but less than body_b.
const std::vector<Item> CATALOGUE = {
    {.id = "body_a", .category = Category::BODIES, .price = 0, .isDefault = true},
    {.id = "body_b", .category = Category::BODIES, .price = 1500},
    {.id = "body_video", .category = Category::BODIES, .price = 3000, .video = true},
    {.id = "colour_a", .category = Category::COLOURS, .price = 0, .isDefault = true},
    {.id = "colour_b", .category = Category::COLOURS, .price = 0, .isDefault = true},
    {.id = "colour_c", .category = Category::COLOURS, .price = 300},
    {.id = "colour_d", .category = Category::COLOURS, .price = 300},
    {.id = "acc_a", .category = Category::ACCESSORIES, .price = 200},
    {.id = "acc_b", .category = Category::ACCESSORIES, .price = 900},
};

void SetMoney(std::int64_t money)
{
    QVGameplay::SimpleBank::Instance()->OverrideMoney(money);
}

TEST(ObjectCustomisationManagerTest, TheFirstStartGivesEveryDefaultOnceAndKeepsTheLastOfASingleEquipCategory)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    // Defaults are announced in catalogue order. Both colours are unlocked and equipped in turn,
    // and since the category holds one item, colour_b replaces colour_a.
    const std::vector<std::pair<std::string, UnlockType>> expected = {{"body_a", UnlockType::PROGRESSION},
                                                                      {"colour_a", UnlockType::PROGRESSION},
                                                                      {"colour_b", UnlockType::PROGRESSION}};
    EXPECT_EQ(rig.purchased, expected);
    EXPECT_EQ(manager.GetEquippedItems(Category::COLOURS), Ids{"colour_b"});
    EXPECT_EQ(manager.GetUnlockedItems(Category::COLOURS), (Ids{"colour_a", "colour_b"}));
    EXPECT_TRUE(manager.GetEquippedItems(Category::ACCESSORIES).empty());
    EXPECT_TRUE(rig.Logged("game_item").empty()) << "defaults are no shop events";

    // A second manager over the same save data (the next start) gives nothing again.
    Platform::DestroyNow(&manager.Owner());
    // The first manager went with its object, so its reference must not be used from here on.
    // Clearing the list makes the next check speak of the second start alone.
    rig.purchased.clear();
    ObjectCustomisationManager& again = rig.Start(CATALOGUE);
    EXPECT_TRUE(rig.purchased.empty());
    EXPECT_EQ(again.GetEquippedItems(Category::COLOURS), Ids{"colour_b"});
}

TEST(ObjectCustomisationManagerTest, EquipTogglesAMultiEquipCategoryAndReplacesInASingleEquipOne)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    const ItemData accA = manager.FindItem("acc_a");
    const ItemData accB = manager.FindItem("acc_b");
    manager.TryEquip(accA);
    manager.TryEquip(accB);
    EXPECT_EQ(manager.GetEquippedItems(Category::ACCESSORIES), (Ids{"acc_a", "acc_b"}));
    manager.ToggleEquipped(accA);
    EXPECT_EQ(manager.GetEquippedItems(Category::ACCESSORIES), Ids{"acc_b"});

    const ItemData colourB = manager.FindItem("colour_b");
    // colour_b is already equipped as the last default, so these two calls show that equipping a
    // worn item in a single-equip category leaves it on instead of toggling it off.
    manager.TryEquip(colourB);
    manager.TryEquip(colourB);
    EXPECT_EQ(manager.GetEquippedItems(Category::COLOURS), Ids{"colour_b"});
    manager.TryEquip(manager.FindItem("colour_a"));
    EXPECT_EQ(manager.GetEquippedItems(Category::COLOURS), Ids{"colour_a"});
    EXPECT_EQ(rig.equipped.back(), "colour_a") << "every change is announced";
}

TEST(ObjectCustomisationManagerTest, AnUnlockNeverRepeatsAnIdButIsAlwaysAnnounced)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    // Drops the three default unlocks, so the single entry expected below can only come from the
    // repeated unlock.
    rig.purchased.clear();
    manager.TryUnlock(manager.FindItem("colour_a"), UnlockType::CURRENCY);
    EXPECT_EQ(manager.GetUnlockedItems(Category::COLOURS), (Ids{"colour_a", "colour_b"}));
    ASSERT_EQ(rig.purchased.size(), 1u);
    EXPECT_EQ(rig.purchased[0].second, UnlockType::CURRENCY);
}

TEST(ObjectCustomisationManagerTest, EquippedItemsFollowTabOrderAndSkipIdsTheCatalogueLacks)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    // Writes the saved list directly, past the manager's own checks, to plant an unknown id and an
    // empty one. The saved order puts acc_b before acc_a, the reverse of the catalogue, and the
    // result must keep it within the category.
    Quorvin::SetList<std::string>(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS,
                                  {"acc_b", "gone", "", "acc_a"}, "ACCESSORIES");
    Ids ids;
    for (const ItemData& item : manager.GetEquippedItems())
    {
        ASSERT_NE(item, nullptr);
        ids.push_back(item->clientID);
    }
    EXPECT_EQ(ids, (Ids{"body_a", "colour_b", "acc_b", "acc_a"}));
}

TEST(ObjectCustomisationManagerTest, PricesAndAffordability)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    EXPECT_EQ(manager.GetPrice("colour_c"), 300);
    EXPECT_EQ(manager.GetPrice("unknown"), ObjectCustomisationManager::BACK_UP_COST);
    EXPECT_FALSE(manager.IsVideoReward("unknown"));

    SetMoney(0);
    // The price of 3000 does not count here: a video reward is affordable with an empty bank.
    EXPECT_TRUE(manager.CanAfford("body_video"));
    EXPECT_TRUE(manager.CanAffordAnyItem()) << "a locked video-reward body needs no money";
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem(), nullptr) << "video rewards never win";

    // Only accessories affordable: nothing counts, with or without them ignored.
    manager.TryUnlock(manager.FindItem("body_video"), UnlockType::REWARD);
    // With body_video unlocked, acc_a at 200 is the one locked item within reach. CanAffordAnyItem
    // leaves it out, while the search returns it unless its category is passed as ignored.
    SetMoney(250);
    EXPECT_FALSE(manager.CanAffordAnyItem());
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem({Category::ACCESSORIES}), nullptr);
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem()->clientID, "acc_a");

    SetMoney(1000);
    EXPECT_TRUE(manager.CanAffordAnyItem());
    // Of the locked items up to 1000, acc_b at 900 beats the colours at 300. With accessories
    // ignored the two colours tie, and colour_c comes first in the catalogue.
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem()->clientID, "acc_b");
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem({Category::ACCESSORIES})->clientID, "colour_c")
        << "equal prices keep the first found";
    SetMoney(5000);
    EXPECT_EQ(manager.FindMostExpensiveAffordableItem({Category::ACCESSORIES})->clientID, "body_b");
}

TEST(ObjectCustomisationManagerTest, APurchaseUnlocksEquipsAndLogsTheShopEventOfItsWay)
{
    struct Case
    {
        UnlockType type;
        const char* context;  // null: no shop event
    };
    for (const Case& c : {Case{UnlockType::CURRENCY, "shop_purchase"}, Case{UnlockType::REWARD, "shop_cosmetic"},
                          Case{UnlockType::PROGRESSION, nullptr}, Case{UnlockType::CHEATS, nullptr}})
    {
        SCOPED_TRACE(std::string(UnlockTypeName(c.type)));
        // A new rig for each case, so that unlocks and logged events do not carry over to the
        // next.
        CustomisationRig rig;
        ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
        manager.ItemPurchased(manager.FindItem("colour_c"), c.type);
        EXPECT_TRUE(manager.HasUnlocked(Category::COLOURS, "colour_c"));
        EXPECT_EQ(manager.GetEquippedItems(Category::COLOURS), Ids{"colour_c"});
        const std::vector<Dynamic::Table> shop = rig.Logged("game_item");
        // Asserted, not just expected, because the lines below index the first event.
        ASSERT_EQ(shop.size(), c.context != nullptr ? 1u : 0u);
        if (c.context != nullptr)
        {
            EXPECT_EQ(CustomisationRig::Text(shop[0], "game_item_type"), "colour_c");
            EXPECT_EQ(CustomisationRig::Text(shop[0], "game_item_context"), c.context);
            // The logged value is 1, not the price of 300.
            EXPECT_EQ(CustomisationRig::Int(shop[0], "game_item_value"), 1);
        }
    }
}

TEST(ObjectCustomisationManagerTest, ProgressRewardUnlocksReachOnlyProgressRewardCategories)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    // No frame is stepped between adding the handler and sending the events, so it has to be
    // listening as soon as it is added.
    Platform::SceneObject::Create("Handler")->AddComponent<ProjectObjectCustomisationHandler>();
    rig.purchased.clear();
    for (const char* id : {"acc_b", "colour_c", "unknown"})
    {
        QVGameplay::UnlockManager::CosmeticUnlocked.Send(id);
    }
    // Of the three ids only acc_b gets through: colour_c belongs to a category without progress
    // rewards, and the catalogue has no item called unknown. The accepted one is both unlocked and
    // equipped.
    ASSERT_EQ(rig.purchased.size(), 1u);
    EXPECT_EQ(rig.purchased[0], std::make_pair(std::string("acc_b"), UnlockType::PROGRESSION));
    EXPECT_EQ(manager.GetEquippedItems(Category::ACCESSORIES), Ids{"acc_b"});
    EXPECT_FALSE(manager.HasUnlocked(Category::COLOURS, "colour_c"));
}

}
