/*
 * Drives the inventory server against the economy rig's back end and checks what reaches a
 * recording delegate: the item catalogue with its helper lists, and the balances of one inventory.
 * Each test starts its own rig, sends a read, steps frames until the delegate has recorded a call,
 * and only then looks at the recorded objects.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Bank/EconomyFixtureRig.h"
#include "records/Inventory/InventoryExtensions.h"

namespace
{

using namespace EconomyTest;
using QVServer::Requests::Inventory;
using QVServer::Requests::InventoryExtensions;

TEST(InventoryServerTest, ItemCatalogueHandsItemsWithTheirGroupsCategoriesAndRarities)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::InventoryServer>(&delegate);
    server->GetInventoryItems(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"SetInventoryItems"});
    // The sizes are asserted, not merely expected, because the indexing that follows would run
    // past the end of a shorter list.
    ASSERT_EQ(delegate.items.size(), 2u);
    const QVServer::Requests::InventoryItem& paint = *delegate.items[0];
    EXPECT_EQ(paint.clientID, "paint_red");
    EXPECT_EQ(paint.categoryID, "cat_paint");
    EXPECT_EQ(paint.groupId, "group_cosmetics");
    EXPECT_EQ(paint.itemRarityID, "rarity_common");
    EXPECT_EQ(paint.maxQuantity, 1);
    EXPECT_FALSE(paint.consumable);
    ASSERT_EQ(paint.purchaseRules.size(), 1u);
    EXPECT_EQ(paint.purchaseRules[0]->productCode, "paint_red");
    ASSERT_EQ(delegate.groups.size(), 1u);
    EXPECT_EQ(delegate.groups[0]->imageURL, "https://cdn.example.invalid/cosmetics.png");
    ASSERT_EQ(delegate.categories.size(), 2u);
    ASSERT_EQ(delegate.rarities.size(), 2u);
    EXPECT_FLOAT_EQ(delegate.rarities[1]->weight, 0.25f);
    EXPECT_EQ(delegate.rarities[1]->payback, 50);
}

TEST(InventoryServerTest, ACatalogueWithoutHelperObjectsHandsEmptyLists)
{
    EconomyRig rig;
    rig.Start();
    // The canned answer has to be in place before the read goes out. Its order puts the currency
    // first, so the item must be found behind a hit of another type. It has no helper_objects key
    // at all, and the delegate must still be called.
    rig.AnswerNext(
        "inventory-items",
        R"({"hits": {"i1": {"object_id": "i1", "object_type": "inventory_item", "code": "horn"},)"
        R"( "c1": {"object_id": "c1", "object_type": "currency", "code": "coins"}}, "order": ["c1", "i1"]})");
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::InventoryServer>(&delegate);
    server->GetInventoryItems(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.items.size(), 1u);  // the currency hit is skipped
    EXPECT_EQ(delegate.items[0]->code, "horn");
    EXPECT_TRUE(delegate.groups.empty());
    EXPECT_TRUE(delegate.categories.empty());
    EXPECT_TRUE(delegate.rarities.empty());
}

TEST(InventoryServerTest, InventoryBalancesReadThroughTheExtension)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::InventoryServer>(&delegate);
    server->GetInventory(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"InventorySuccess"});
    std::shared_ptr<Inventory> inventory = delegate.handlers.front()->GetHitFromIndex<Inventory>(0);
    ASSERT_TRUE(inventory);
    // An inventory can also be reached as a helper object of the same answer, not just as hit 0.
    EXPECT_TRUE(delegate.handlers.front()->GetHelperObject<Inventory>());
    EXPECT_EQ(InventoryExtensions::GetInventoryItemBalance(inventory.get(), "paint_red"), 1);
    // A code that is not held and a null inventory both read as 0, so neither case needs a check
    // by the caller.
    EXPECT_EQ(InventoryExtensions::GetInventoryItemBalance(inventory.get(), "gem"), 0);
    EXPECT_EQ(InventoryExtensions::GetInventoryItemBalance(nullptr, "paint_red"), 0);

    // A repeated read reports twice, first from the cache and then with the fresh answer. Waiting
    // for 3 calls (1 from the first read plus 2) keeps the test from stopping at the cached one.
    server->GetInventory(0);
    ASSERT_TRUE(rig.StepUntil([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"InventorySuccess", "InventoryCacheSuccess", "InventorySuccess"}));
}

}
