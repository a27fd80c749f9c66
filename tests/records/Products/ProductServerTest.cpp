/*
 * Runs the product catalogue and purchases against the economy rig's back end. The catalogue test
 * reads products, categories and the special offer from the handler that the recording delegate
 * kept, then reads again to see the cached and the fresh answer. The purchase test goes through
 * Buy, which turns the two callbacks of a purchase into one result. Its purchases share a rig, so
 * each starts from the balances the last one left.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Bank/Economy.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/Inventory/InventoryExtensions.h"
#include "records/Products/ProductExtensions.h"

namespace
{

using namespace EconomyTest;
using QVServer::Requests::Bank;
using QVServer::Requests::Inventory;
using QVServer::Requests::Product;
using QVServer::Requests::ProductCategory;
using QVServer::Requests::ProductExtensions;
using QVServer::Requests::ProductSpecialOffer;

TEST(ProductServerTest, CatalogueParsesProductsCategoriesAndOffers)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::ProductServer>(&delegate);
    server->GetProducts(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"GetProductsSuccess"});
    const Handler& answer = delegate.handlers.front();
    // Counts hits only; the categories and the offer travel as helper objects and are fetched
    // separately further down.
    ASSERT_EQ(answer->GetNumHits(), 5);

    std::shared_ptr<Product> paint = answer->GetHit<Product>("product_paint_red");
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->code, "paint_red");
    EXPECT_EQ(paint->currencyCode, "GBP");
    EXPECT_EQ(paint->category, "cat_cosmetics");
    EXPECT_TRUE(paint->showInShop);
    EXPECT_EQ(ProductExtensions::GetCost(*paint), 250);
    EXPECT_EQ(ProductExtensions::GetCostCurrency(*paint), "coins");
    ASSERT_TRUE(paint->extraData);
    EXPECT_EQ(paint->extraData->levelUnlockRequirement, 2);
    ASSERT_TRUE(paint->descriptions);
    EXPECT_EQ(paint->descriptions->bannerText1, "New");

    std::shared_ptr<Product> coins = answer->GetHit<Product>("product_coin_pack");
    ASSERT_TRUE(coins);
    // The pack grants coins in two entries. The quantity helper adds them up to 1500, while the
    // code list names "coins" once for each entry.
    EXPECT_EQ(ProductExtensions::GetCurrencyQuantity(*coins, "coins"), 1500);
    EXPECT_EQ(ProductExtensions::GetInventoryItemCodes(*coins), (std::vector<std::string>{"coins", "coins"}));
    EXPECT_FALSE(coins->extraData);  // absent in the answer

    EXPECT_EQ(answer->GetHelperObjects<ProductCategory>().size(), 2u);
    std::shared_ptr<ProductSpecialOffer> offer = answer->GetHelperObject<ProductSpecialOffer>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->productCode, "coin_pack");
    EXPECT_EQ(offer->locations, (std::vector<std::string>{"start_screen", "results"}));
    ASSERT_EQ(offer->triggers.size(), 1u);
    EXPECT_EQ(offer->triggers[0]->conditionType, "level_complete");
    EXPECT_EQ(offer->triggers[0]->value, 3);
    EXPECT_EQ(offer->cooldownTimer, 86400000);
    EXPECT_EQ(offer->cooldownBoots, 1);

    // The second read brings two more calls, the cached answer ahead of the fresh one, hence the
    // wait for 3 in all.
    server->GetProducts(0);
    ASSERT_TRUE(rig.StepUntil([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"GetProductsSuccess", "GetProductsCacheSuccess", "GetProductsSuccess"}));
}

// What one purchase brought back.
struct Purchase
{
    bool done = false;
    int errorCode = 0;
    std::shared_ptr<Bank> bank;
    std::shared_ptr<Inventory> inventory;
};

// Buys one product and steps the rig until either callback has run. A refusal leaves bank and
// inventory null and sets errorCode; a success leaves errorCode at 0.
Purchase Buy(EconomyRig& rig, const std::string& productCode)
{
    Purchase result;
    QVServer::Requests::Economy::RequestPurchase(
        productCode, QVServer::Server::BaseOptions(),
        [&result](const Dynamic::Table& error) {
            result.done = true;
            // An error that carries no code becomes -1, so it cannot be taken for the 0 of a
            // success.
            result.errorCode = error.Find("code") ? error.Find("code")->AsInt32() : -1;
        },
        [&result](Handler handler) {
            result.done = true;
            // The hits are of mixed types, and a lookup for the wrong type gives null, so each hit
            // is tried as both. The first bank and the first inventory found are kept. A null
            // handler skips the loop and leaves both empty.
            for (int i = 0; handler && i < handler->GetNumHits(); ++i)
            {
                result.bank = result.bank ? result.bank : handler->GetHitFromIndex<Bank>(i);
                result.inventory = result.inventory ? result.inventory : handler->GetHitFromIndex<Inventory>(i);
            }
        });
    EXPECT_TRUE(rig.StepUntil([&result] { return result.done; }));
    return result;
}

TEST(ProductServerTest, PurchasePaysTheFirstCostAndGrantsTheSideEffects)
{
    EconomyRig rig;
    rig.Start();
    const Purchase paint = Buy(rig, "paint_red");
    ASSERT_TRUE(paint.bank && paint.inventory);
    // The paint costs 250 coins, so 250 left means the rig began with 500. The paint balance of 2
    // is the one held at the start plus the one bought.
    EXPECT_EQ(*paint.bank->balances.Find("coins"), 250);
    EXPECT_EQ(QVServer::Requests::InventoryExtensions::GetInventoryItemBalance(paint.inventory.get(), "paint_red"), 2);

    const Purchase first = Buy(rig, "coin_pack");
    ASSERT_TRUE(first.bank);
    // 250 coins left after the paint plus the pack's 1500 make 1750. The purchases must stay in
    // this order for the sums to hold.
    EXPECT_EQ(*first.bank->balances.Find("coins"), 1750);
    EXPECT_EQ(*first.bank->balances.Find("gems"), 3);
    // A pack costs 2 gems, so this second one takes the balance from 3 to 1 and sets up the
    // refusal that follows.
    EXPECT_TRUE(Buy(rig, "coin_pack").bank);
    // One gem left: the third pack is refused and nothing changes.
    const Purchase refused = Buy(rig, "coin_pack");
    EXPECT_EQ(refused.errorCode, 400);
    // An unknown product gives 404, which keeps it apart from the 400 of a purchase that cannot be
    // paid for.
    EXPECT_EQ(Buy(rig, "no_such_product").errorCode, 404);
}

}
