/*
 * Drives the product, inventory and bank managers through a test rig and checks what a game client
 * would see: shown balances, shop lists, ownership, purchase results and raised events. A test
 * builds its own MarketRig, feeds it server-style JSON answers, acts through the market facade or
 * a manager, then reads back state from the market, the journal and the recorded analytics.
 * Unconfirmed changes live in the journal, and reads combine them with the last server record, so
 * the order of answers and transactions within a test matters. Some checks go through the global
 * hub instead of the rig, which shows that both reach the same market.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monetisation/Market/MarketEvents.h"
#include "monetisation/Market/MarketTestRig.h"
#include "platform/storage/PreferenceStore.h"
#include "records/Products/ProductExtensions.h"

namespace
{

using MarketTest::MarketRig;
using QVMarket::Events::MarketEvents;
using QVMarket::Market::ProductManager;
using PurchaseResult = ProductManager::PurchaseResult;

// Counts every market event while it lives.
struct EventCounts
{
    // Declared before the connections, so the counters are destroyed after them and a callback has
    // valid memory to write to while the connections are being released.
    int products = 0, items = 0, inventory = 0, bank = 0, currency = 0;
    std::vector<Platform::EventConnection> connections;

    // The callbacks capture this, so the object must stay where it was built: in a copied or moved
    // instance they would still count into the old one.
    EventCounts()
    {
        connections.push_back(MarketEvents::ProductsFetched.Connect([this] { ++products; }));
        connections.push_back(MarketEvents::InventoryItemsFetched.Connect([this] { ++items; }));
        connections.push_back(MarketEvents::InventoryFetched.Connect([this] { ++inventory; }));
        connections.push_back(MarketEvents::BankFetched.Connect([this] { ++bank; }));
        connections.push_back(MarketEvents::CurrencyUpdated.Connect([this] { ++currency; }));
    }
};

// The catalogue of these tests: category C ("trail") and D ("extras"); A and B are items.
constexpr const char* CATALOGUE = R"({"hits": {
  "p_one": {"object_id": "p_one", "object_type": "product", "code": "one", "client_id": "c_one", "name": "One",
            "category_id": "C", "active": true, "show_in_shop": true,
            "costs": [{"value": 100, "related_object_type": "currency", "related_code": "coin"}],
            "side_effects": [{"quantity": 1, "related_object_type": "inventory_item", "related_code": "A"}]},
  "p_old": {"object_id": "p_old", "object_type": "product", "code": "old", "client_id": "c_old", "name": "Old",
            "category_id": "C", "active": false, "show_in_shop": true,
            "costs": [{"value": 5, "related_object_type": "currency", "related_code": "coin"}]},
  "p_pair": {"object_id": "p_pair", "object_type": "product", "code": "pair", "client_id": "c_pair", "name": "Pair",
             "category_id": "D", "active": true, "show_in_shop": true,
             "costs": [{"value": 30, "related_object_type": "currency", "related_code": "coin"}],
             "side_effects": [{"quantity": 1, "related_object_type": "inventory_item", "related_code": "A"},
                              {"quantity": 0, "related_object_type": "inventory_item", "related_code": "B"}]},
  "p_free": {"object_id": "p_free", "object_type": "product", "code": "free", "client_id": "c_free", "name": "Free",
             "category_id": "D", "active": true, "show_in_shop": false},
  "p_lost": {"object_id": "p_lost", "object_type": "product", "code": "lost", "name": "Lost",
             "category_id": "Z", "active": true, "show_in_shop": true}},
 "order": ["p_one", "p_old", "p_pair", "p_free", "p_lost"],
 "helper_objects": {
  "C": {"object_id": "C", "object_type": "product_category", "code": "trail"},
  "D": {"object_id": "D", "object_type": "product_category", "code": "extras"}}})";

// Reduces products to their codes in the order given, so one comparison checks both content and
// sorting. Each pointer is dereferenced, so the list must not hold a null.
std::vector<std::string> Codes(const std::vector<ProductManager::ProductPtr>& products)
{
    std::vector<std::string> codes;
    for (const auto& product : products)
    {
        codes.push_back(product->code);
    }
    return codes;
}

TEST(MarketManagerTest, ShownBalanceIsTheBankPlusPendingChangesNeverBelowZero)
{
    struct Case
    {
        const char* what;
        std::optional<std::int32_t> bank;  // none: no bank answer yet
        std::vector<std::int32_t> pending;
        std::int32_t shown;
    };
    // The sum is clamped once, on the total: 100 - 30 + 5 gives 75, while 10 - 50 gives -40 and
    // shows as 0. Without a bank answer the record counts as zero, so a pending 20 shows as 20.
    const std::vector<Case> cases = {
        {"a spend and an earning", 100, {-30, 5}, 75},
        {"a spend beyond the bank", 10, {-50}, 0},
        {"no bank yet", std::nullopt, {20}, 20},
        {"a currency the bank lacks", std::nullopt, {}, 0},
    };
    for (const Case& c : cases)
    {
        // A new rig per case keeps pending changes of one case out of the next sum.
        MarketRig rig;
        if (c.bank)
        {
            rig.BankAnswer("coin", *c.bank);
        }
        for (const std::int32_t amount : c.pending)
        {
            rig.Market().DoCurrencyTransaction("coin", amount, "change");
        }
        EXPECT_EQ(rig.Market().GetBalanceForCurrency("coin"), c.shown) << c.what;
        // The hub must hand out the same market the rig built, so a balance read by either route
        // is equal.
        EXPECT_EQ(QVCore::Zazoruze::Market()->GetBalanceForCurrency("coin"), c.shown) << c.what;
        // No case touches "gem", so changes to one currency must not leak into another and an
        // unknown code reads as 0.
        EXPECT_EQ(rig.Market().GetBalanceForCurrency("gem"), 0) << c.what;
    }
}

TEST(MarketManagerTest, EventsFollowTheAnswers)
{
    MarketRig rig;
    // Built after the rig, so events raised while the rig is set up are not counted, and destroyed
    // before it.
    EventCounts counts;
    auto& bank = *rig.Market().GetBankManager();
    const auto bankAnswer = rig.Answer(R"({"hits": {"bank": {"object_id": "bank", "object_type": "bank",)"
                                       R"( "balances": {"coin": 7}}}, "order": ["bank"]})");
    // A cached bank answer fills in the balance but stays silent; the event comes with the live
    // answer. The cached call has to come first here, or the zero count below would prove nothing.
    bank.GetBankCacheSuccess(bankAnswer);
    EXPECT_EQ(counts.bank, 0);
    EXPECT_EQ(bank.GetCurrencyBalance("coin"), 7);
    bank.GetBankSuccess(bankAnswer);
    EXPECT_EQ(counts.bank, 1);
    // A failed request neither clears the balance of 7 nor replaces it.
    bank.GetBankFail();
    EXPECT_EQ(bank.GetCurrencyBalance("coin"), 7);

    // Three entries that share one object: the event is raised per entry, not per distinct record,
    // so the count goes to 3. An empty list raises none.
    std::vector<std::shared_ptr<QVServer::Requests::Currency>> three(3,
                                                                     std::make_shared<QVServer::Requests::Currency>());
    bank.GetCurrenciesSuccess(three);
    EXPECT_EQ(counts.currency, 3);
    bank.GetCurrenciesSuccess({});
    EXPECT_EQ(counts.currency, 3);
    // A local spend raises the currency event at once, with no server answer needed.
    rig.Market().DoCurrencyTransaction("coin", -1, "spend");
    EXPECT_EQ(counts.currency, 4);
    // A null item is accepted and leaves the currency count alone.
    rig.Market().DoInventoryTransaction(nullptr, 1);
    EXPECT_EQ(counts.currency, 4);

    auto& inventory = rig.Inventory();
    // Four empty lists still count as an arrived item catalogue and raise its event once.
    inventory.SetInventoryItems({}, {}, {}, {});
    EXPECT_EQ(counts.items, 1);
    const auto inventoryAnswer = rig.Answer(R"({"hits": {"inv": {"object_id": "inv", "object_type": "base_inventory",)"
                                            R"( "balances": {"A": 1}}}, "order": ["inv"]})");
    // Same split as for the bank: the cached inventory is usable straight away, but its event
    // waits for the live answer.
    inventory.InventoryCacheSuccess(inventoryAnswer);
    EXPECT_EQ(counts.inventory, 0);
    EXPECT_TRUE(inventory.HasInventory());
    inventory.InventorySuccess(inventoryAnswer);
    EXPECT_EQ(counts.inventory, 1);

    auto& products = rig.Products();
    // Products differ from bank and inventory here: the cached answer raises the event too, so
    // listeners hear it twice when cache and live answer both arrive.
    products.GetProductsCacheSuccess(rig.Answer(CATALOGUE));
    EXPECT_EQ(counts.products, 1);
    products.GetProductsSuccess(rig.Answer(CATALOGUE));
    EXPECT_EQ(counts.products, 2);
    products.GetProductsFail();
    EXPECT_EQ(counts.products, 2);
    // The manager keeps all five records, including the inactive one, the hidden one and the one
    // whose category is unknown. Filtering happens when a shop list is asked for.
    EXPECT_EQ(products.Products().size(), 5u);
}

TEST(MarketManagerTest, ShopListsAndLookUps)
{
    MarketRig rig;
    EXPECT_FALSE(rig.Products().HasProducts());
    rig.Products().GetProductsSuccess(rig.Answer(CATALOGUE));
    auto& market = rig.Market();
    // The name "trail" is the code of helper object C, while products carry the id "C", so the
    // look-up has to go from code to id. The second argument admits inactive products: false drops
    // "old", true keeps it after "one".
    EXPECT_EQ(Codes(market.GetAllShopProducts("trail", false)), (std::vector<std::string>{"one"}));
    EXPECT_EQ(Codes(market.GetAllShopProducts("trail", true)), (std::vector<std::string>{"one", "old"}));
    // Asking for inactive products does not reveal hidden ones: "free" is active but has
    // show_in_shop false, so it stays out.
    EXPECT_EQ(Codes(market.GetAllShopProducts("extras", true)), (std::vector<std::string>{"pair"}));
    // Category codes are compared with case.
    EXPECT_TRUE(market.GetAllShopProducts("Trail", true).empty());
    // Without a category filter, "lost" appears although its category Z has no helper object.
    // "old" is out as inactive and "free" as hidden.
    EXPECT_EQ(Codes(rig.Products().GetAllShopProducts(false)), (std::vector<std::string>{"one", "pair", "lost"}));
    EXPECT_EQ(market.GetProductWithCode("pair")->clientID, "c_pair");
    EXPECT_EQ(market.GetProductWithClientID("c_one")->code, "one");
    // A miss gives a null pointer, so callers must test the result before using it. Product codes
    // are case-sensitive as well.
    EXPECT_FALSE(market.GetProductWithCode("PAIR"));
    EXPECT_FALSE(QVCore::Zazoruze::Market()->GetProductWithClientID("nobody"));

    // A failed request keeps the catalogue.
    rig.Products().GetProductsFail();
    EXPECT_EQ(rig.Products().Products().size(), 5u);
}

TEST(MarketManagerTest, AffordabilityAndOwnership)
{
    MarketRig rig;
    rig.Products().GetProductsSuccess(rig.Answer(CATALOGUE));
    rig.BankAnswer("coin", 100);
    auto& market = rig.Market();
    // The price is 100 and the balance 100. The pending -1 below lowers it to 99, which shows that
    // affordability uses the shown balance and not the bank record alone.
    EXPECT_TRUE(market.CanAffordProduct(market.GetProductWithCode("one")));  // at equality
    rig.Market().DoCurrencyTransaction("coin", -1, "spend");
    EXPECT_FALSE(market.CanAffordProduct(market.GetProductWithCode("one")));
    // A product without costs is not treated as free: it counts as not affordable, as does a null
    // product.
    EXPECT_FALSE(market.CanAffordProduct(market.GetProductWithCode("free")));  // no costs
    EXPECT_FALSE(market.CanAffordProduct(nullptr));

    // A product counts as purchased only when every one of its items is owned.
    EXPECT_FALSE(market.HasPurchasedProduct(market.GetProductWithCode("pair")));
    rig.Inventory().InventorySuccess(
        rig.Answer(R"({"hits": {"inv": {"object_id": "inv", "object_type":)"
                   R"( "base_inventory", "balances": {"A": 1, "B": 0}}}, "order": ["inv"]})"));
    // Product "one" grants A alone, and A is 1 in the record. "pair" also needs B, whose recorded
    // 0 does not count as owned until the pending +1 arrives.
    EXPECT_TRUE(market.HasPurchasedProductWithClientID("c_one"));
    EXPECT_FALSE(market.HasPurchasedProduct(market.GetProductWithCode("pair")));
    rig.Journal().DoInventoryTransaction("B", 1);  // pending, not in the record yet
    EXPECT_TRUE(market.HasPurchasedProduct(market.GetProductWithCode("pair")));
    // An empty item list does not count as all items owned; the answer is false.
    EXPECT_FALSE(market.HasPurchasedProduct(market.GetProductWithCode("free")));  // nothing to own
    EXPECT_FALSE(market.HasPurchasedProductWithClientID("nobody"));

    // Owned is "not zero": record 1 with a pending -1 is still owned, with quantity 0.
    auto itemA = std::make_shared<QVServer::Requests::InventoryItem>();
    itemA->code = "A";
    rig.Journal().DoInventoryTransaction("A", -1);
    EXPECT_TRUE(market.PlayerOwnsInventoryItem(itemA));
    // Ownership and quantity disagree on purpose in this state: 1 - 1 gives quantity 0 while the
    // item is still reported as owned. Code that needs a count must not derive it from ownership.
    EXPECT_EQ(rig.Inventory().GetPlayerInventoryQuantityOfInventoryItem(itemA.get()), 0);
    EXPECT_FALSE(market.PlayerOwnsInventoryItem(nullptr));
}

TEST(MarketManagerTest, SoftPurchase)
{
    struct Case
    {
        const char* what;
        std::int32_t bank;
        PurchaseResult result;
        bool productGiven;
        std::int32_t shownAfter;
    };
    const std::vector<Case> cases = {
        {"exactly enough", 100, PurchaseResult::SUCCESS, true, 0},
        {"one short", 99, PurchaseResult::CANNOT_AFFORD, false, 99},
    };
    for (const Case& c : cases)
    {
        MarketRig rig;
        rig.Products().GetProductsSuccess(rig.Answer(CATALOGUE));
        rig.BankAnswer("coin", c.bank);
        // Read after the setup, so the difference measured later belongs to the purchase.
        const std::int32_t indexBefore = rig.Journal().GetCurrentMutationIndex();
        std::vector<std::pair<ProductManager::ProductPtr, PurchaseResult>> heard;
        QVCore::Zazoruze::Market()->BuyProduct(rig.Market().GetProductWithCode("one"),
                                               [&](ProductManager::ProductPtr product, PurchaseResult result) {
                                                   heard.emplace_back(std::move(product), result);
                                               });
        // The callback has to run before BuyProduct returns, exactly once. ASSERT leaves the test
        // on a mismatch, so heard[0] is never read from an empty vector.
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].second, c.result) << c.what;
        // The product is passed on success; on failure the callback gets null, so a handler must
        // look at the result before using it.
        EXPECT_EQ(heard[0].first != nullptr, c.productGiven) << c.what;
        EXPECT_EQ(rig.Market().GetBalanceForCurrency("coin"), c.shownAfter) << c.what;
        const bool bought = c.result == PurchaseResult::SUCCESS;
        // No inventory answer was given, so ownership rests on the pending grant alone.
        EXPECT_EQ(rig.Market().HasPurchasedProduct(rig.Market().GetProductWithCode("one")), bought) << c.what;
        // A purchase of "one" journals two mutations, the grant of A and the spend of 100 coins. A
        // refused one journals nothing, so the balance stays at 99.
        EXPECT_EQ(rig.Journal().GetCurrentMutationIndex(), indexBefore + (bought ? 2 : 0)) << c.what;
        const auto transactions = rig.Analytics().Schemas("currency_transaction");
        ASSERT_EQ(transactions.size(), bought ? 1u : 0u) << c.what;
        if (bought)
        {
            EXPECT_EQ(transactions[0].data["game_currency_adjustment"].AsInt64(), -100);
            // The reported balance is the one after the spend: 100 - 100 = 0.
            EXPECT_EQ(transactions[0].data["game_currency_balance"].AsInt64(), 0);
            EXPECT_EQ(transactions[0].data["game_currency_context"].AsString(), "purchase_with_soft_currency");
            EXPECT_EQ(transactions[0].data["game_currency_type"].AsString(), "soft_currency_coin");
        }
    }

    MarketRig rig;
    bool called = false;
    // A null product ends the call without a callback, so a caller waiting for a result would hear
    // nothing.
    rig.Market().BuyProduct(nullptr, [&](ProductManager::ProductPtr, PurchaseResult) { called = true; });
    EXPECT_FALSE(called);
}

TEST(MarketManagerTest, AProductWithAZeroGrantJournalsOneRecordAndReportsBothItems)
{
    MarketRig rig;
    rig.Products().GetProductsSuccess(rig.Answer(CATALOGUE));
    rig.BankAnswer("coin", 30);
    const std::int32_t first = rig.Journal().GetCurrentMutationIndex();
    // Starts as NONE so that a callback that never ran fails the check below.
    PurchaseResult result = PurchaseResult::NONE;
    rig.Market().BuyProduct(rig.Market().GetProductWithCode("pair"),
                            [&](ProductManager::ProductPtr, PurchaseResult r) { result = r; });
    EXPECT_EQ(result, PurchaseResult::SUCCESS);
    // (A, 1) and the spend; (B, 0) records nothing.
    EXPECT_EQ(rig.Journal().GetCurrentMutationIndex(), first + 2);
    EXPECT_EQ(rig.Journal().GetInventoryMutation("A"), 1);
    EXPECT_EQ(rig.Journal().GetInventoryMutation("B"), 0);
    const auto items = rig.Analytics().Schemas("game_item");
    // Analytics and journal differ for a zero grant: both items are reported, B with value 0,
    // though B left no journal entry.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].data["game_item_type"].AsString(), "A");
    EXPECT_EQ(items[1].data["game_item_type"].AsString(), "B");
    EXPECT_EQ(items[1].data["game_item_value"].AsInt32(), 0);
    EXPECT_EQ(items[1].data["game_item_context"].AsString(), "purchase from product pair");
}

TEST(MarketManagerTest, InventoryCatalogueLookUps)
{
    MarketRig rig;
    auto& market = rig.Market();
    // Before an item catalogue arrives, look-ups give null or an empty list.
    EXPECT_FALSE(market.GetInventoryItemWithCode("horn"));
    EXPECT_TRUE(market.GetInventoryItemsByCategory("sound").empty());
    const auto answer = rig.Answer(R"({"hits": {
      "i1": {"object_id": "i1", "object_type": "inventory_item", "code": "horn", "client_id": "h",
             "item_category_id": "k1", "inventory_group_id": "g1", "item_rarity_id": "r1"},
      "i2": {"object_id": "i2", "object_type": "inventory_item", "code": "paint", "client_id": "p",
             "item_category_id": "k2", "inventory_group_id": "g1", "item_rarity_id": "r2"},
      "i3": {"object_id": "i3", "object_type": "inventory_item", "code": "bell", "client_id": "h",
             "item_category_id": "k1", "inventory_group_id": "g1", "item_rarity_id": "r2"}},
     "order": ["i1", "i2", "i3"]})");
    std::vector<std::shared_ptr<QVServer::Requests::InventoryItem>> items;
    for (int i = 0; i < answer->GetNumHits(); ++i)
    {
        items.push_back(answer->GetHitFromIndex<QVServer::Requests::InventoryItem>(i));
    }
    auto category = [](const char* id, const char* code) {
        auto record = std::make_shared<QVServer::Requests::InventoryCategory>();
        record->objectID = id;
        record->code = code;
        return record;
    };
    auto rarity = [](const char* id, const char* code) {
        auto record = std::make_shared<QVServer::Requests::ItemRarity>();
        record->objectID = id;
        record->code = code;
        return record;
    };
    auto group = std::make_shared<QVServer::Requests::InventoryGroup>();
    group->objectID = "g1";
    // Horn and bell deliberately share the client id "h" and the category k1 but have different
    // rarities, which makes the choice between duplicates visible below.
    rig.Inventory().SetInventoryItems(items, {group}, {category("k1", "sound"), category("k2", "look")},
                                      {rarity("r1", "common"), rarity("r2", "rare")});

    EXPECT_EQ(market.GetInventoryItemWithCode("paint")->objectID, "i2");
    // With a duplicate client id the first item in the list wins, here horn.
    EXPECT_EQ(market.GetInventoryItemWithClientID("h")->code, "horn");
    const auto sounds = market.GetInventoryItemsByCategory("sound");
    ASSERT_EQ(sounds.size(), 2u);
    // List results keep catalogue order, so bell follows horn.
    EXPECT_EQ(sounds[1]->code, "bell");
    EXPECT_EQ(market.GetInventoryItemsByRarity("rare").size(), 2u);
    EXPECT_TRUE(market.GetInventoryItemsByRarity("epic").empty());
    EXPECT_EQ(market.GetInventoryCategoryCode("k2"), "look");
    // An unknown category id gives an empty string, not an error.
    EXPECT_EQ(market.GetInventoryCategoryCode("k9"), "");
    EXPECT_EQ(market.GetInventoryItemRarietyWithID("r2")->code, "rare");
    // Follows the same first match: "h" finds horn, whose r1 is common; bell would have given
    // rare.
    EXPECT_EQ(market.GetInventoryItemRarietyWithClientID("h")->code, "common");
    // Compares pointers: the manager returns the very group object it was given.
    EXPECT_EQ(market.GetInventoryItemGroupWithGroupID("g1"), group);
    EXPECT_FALSE(market.GetInventoryItemGroupWithGroupID("g2"));

    // The hub's older door forwards the same look-ups.
    QVCore::LegacyAccess& legacy = QVCore::Zazoruze::Market()->Deprecated();
    EXPECT_EQ(legacy.GetInventoryItemWithCode("bell")->clientID, "h");
    EXPECT_EQ(legacy.GetInventoryItemsByCategory("look").size(), 1u);
    legacy.DoInventoryTransaction(legacy.GetInventoryItemWithCode("bell"), 2);
    EXPECT_TRUE(legacy.PlayerOwnsInventoryItem(legacy.GetInventoryItemWithCode("bell")));
    // Horn stays unowned after bell was granted 2, although both have client id "h", so ownership
    // does not go by client id.
    EXPECT_FALSE(legacy.PlayerOwnsInventoryItem(legacy.GetInventoryItemWithCode("horn")));
}

}
