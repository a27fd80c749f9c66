/*
 * Runs the market client against a loopback back-end and checks that money, items and offers agree
 * on both sides. A change is written to a local journal as a numbered record and counts in the
 * shown balance at once; an upload then carries the pending records as a batch, and a confirming
 * answer removes them and brings the new bank. MarketLoopback boots the client, lets a test
 * prepare the server or the local store, and then starts the market. That preparation must come
 * before StartMarket, which waits for the first answers. Tests wait on conditions, because the
 * back-end answers on its own thread.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/EndpointsBank.h"
#include "apps/gorsedale-backend/EndpointsMarket.h"
#include "backend/Cache/ServerCache.h"
#include "backend/Integration/BackendRig.h"
#include "backend/JSON.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/Market/BankManager.h"
#include "monetisation/Market/InventoryItemManager.h"
#include "monetisation/Market/MarketEvents.h"
#include "monetisation/Market/MarketInterface.h"
#include "monetisation/Market/MarketManager.h"
#include "monetisation/Market/MarketTemplates.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "monetisation/Market/ProductManager.h"
#include "monetisation/Market/SpecialOfferManager.h"
#include "monetisation/Market/SpecialOfferPopup.h"
#include "platform/device/Reachability.h"
#include "platform/net/NetService.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"
#include "records/Inventory/InventoryExtensions.h"

namespace
{

using QVMarket::Market::MarketManager;
using QVMarket::Market::ProductManager;
using PurchaseResult = ProductManager::PurchaseResult;

// The market started against the loopback back-end (with its shipped fixtures) on a booted client
// with a player. Counts the market's events from before it starts.
class MarketLoopback
{
public:
    MarketLoopback() { m_rig.BootWithPlayer(); }

    // The player's own bank record on the back-end, before the market asks for it.
    void SetServerBank(std::int32_t coins)
    {
        // Without this record the market starts on the fixtures' balance of 300 coins, which the
        // tests that skip this call rely on.
        const Dynamic bank = QVServer::JSON::JsonDecode(
            R"({"object_id": "bank", "object_type": "bank", "balances": {"coin": )" + std::to_string(coins) + "}}");
        ASSERT_TRUE(m_rig.Backend().Store()->PutObject(GorsedaleBackend::BANK_COLLECTION, PlayerId(), bank, Now()));
    }

    // Starts the market and waits for its five start-up answers.
    void StartMarket(MarketManager::IDelegate* delegate = nullptr)
    {
        using QVMarket::Events::MarketEvents;
        // The handlers are connected before the market is initialised, so that no start-up event
        // is missed.
        m_connections.push_back(MarketEvents::BankFetched.Connect([this] { ++m_bankFetched; }));
        m_connections.push_back(MarketEvents::InventoryFetched.Connect([this] { ++m_inventoryFetched; }));
        m_connections.push_back(MarketEvents::InventoryItemsFetched.Connect([this] { ++m_itemsFetched; }));
        m_connections.push_back(MarketEvents::ProductsFetched.Connect([this] { ++m_productsFetched; }));
        m_connections.push_back(MarketEvents::CurrencyUpdated.Connect([this] { ++m_currencyUpdated; }));
        m_market = std::make_shared<MarketManager>();
        // The market goes into the hub before its own start, so code that looks it up there during
        // start-up finds it.
        QVCore::Zazoruze::InitialiseMarketZazoruze(m_market);
        m_market->Initialise(delegate);
        // Currency updates arrive one per currency and the fixtures hold three, so the wait asks
        // for three of them and one of each other event. A timeout fails the test but returns just
        // from this function.
        ASSERT_TRUE(m_rig.StepUntil([this] {
            return m_bankFetched > 0 && m_inventoryFetched > 0 && m_itemsFetched > 0 && m_productsFetched > 0 &&
                   m_currencyUpdated >= 3;
        }));
    }

    std::string PlayerId() { return m_rig.Client().GetAuthDetails().authPlayerId; }
    static std::int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // No transfer running and every request sent answered.
    bool ClientIdle()
    {
        // A running transfer settles the question early. The counters below are needed as well,
        // since a transfer can be over before its answer has been counted.
        if (m_rig.App().Service<Platform::NetService>().RunningCount() > 0)
        {
            return false;
        }
        const QVServer::Server::ServerTraffic traffic = QVCore::Zazoruze::Server()->GetTraffic();
        // Success, error, retry and time-out are the four ways a request is accounted for. With 6
        // sent, 5 successes and 1 error the client is idle; with 5 successes alone, one answer is
        // still due.
        return traffic.requestsSent == traffic.success + traffic.error + traffic.retried + traffic.timedOut;
    }
    std::size_t Uploads() { return m_rig.Backend().RequestCount("POST", "partial-online-data"); }
    // Steps until the journal holds nothing unconfirmed and every upload sent has been answered.
    bool SettleJournal()
    {
        // An empty journal alone is not enough, as another request could still be under way and
        // change what the test reads next. False means the wait timed out.
        return m_rig.StepUntil([this] { return Journal().PendingCount() == 0 && ClientIdle(); });
    }
    // The "queue" of every upload the back-end received, as lists of mutation indexes.
    std::vector<std::vector<std::int32_t>> UploadedIndexes()
    {
        std::vector<std::vector<std::int32_t>> batches;
        for (const auto& request : m_rig.Backend().Received())
        {
            if (request.method != "POST" || request.path != "partial-online-data")
            {
                continue;
            }
            std::vector<std::int32_t> indexes;
            // An upload without a queue list still adds an empty batch, so the number of batches
            // matches the number of uploads received.
            if (const DynamicList* queue = request.args["queue"].AsList())
            {
                for (const Dynamic& entry : *queue)
                {
                    indexes.push_back(entry["mutation_index"].AsInt32());
                }
            }
            batches.push_back(indexes);
        }
        return batches;
    }
    Dynamic LastUploadArgs()
    {
        Dynamic found;
        for (const auto& request : m_rig.Backend().Received())
        {
            if (request.method == "POST" && request.path == "partial-online-data")
            {
                // Later matches overwrite earlier ones, which leaves the newest upload; with no
                // upload the result is an empty Dynamic.
                found = request.args;
            }
        }
        return found;
    }
    void SetOnline(bool online)
    {
        m_rig.App().Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi
                                                                 : Platform::NetworkType::None);
    }
    Platform::PreferenceStore& Store() { return m_rig.App().Service<Platform::PreferenceStore>(); }
    std::string Record(std::int32_t index)
    {
        // A pending change is kept in the preference store as JSON text under its mutation index,
        // and is removed once confirmed, so a missing key means confirmed or not yet made.
        return Store().GetString("transhist_transaction_" + std::to_string(index));
    }
    bool HasRecord(std::int32_t index) { return Store().HasKey("transhist_transaction_" + std::to_string(index)); }

    // Valid only after StartMarket, which creates the market; the same holds for Journal.
    MarketManager& Market() { return *m_market; }
    QVMarket::Market::MutationHistoryManager& Journal() { return *m_market->GetMutationHistoryManager(); }
    BackendTest::BackendRig& Rig() { return m_rig; }

    int m_bankFetched = 0;
    int m_inventoryFetched = 0;
    int m_itemsFetched = 0;
    int m_productsFetched = 0;
    int m_currencyUpdated = 0;

private:
    // Declared before the connections and the market, so it is destroyed after them and the
    // application outlasts what runs in it.
    BackendTest::BackendRig m_rig;
    std::vector<Platform::EventConnection> m_connections;
    std::shared_ptr<MarketManager> m_market;
};

TEST(MarketLoopbackTest, StartUpFetchesTheEconomy)
{
    MarketLoopback loopback;
    loopback.StartMarket();
    auto& backend = loopback.Rig().Backend();
    for (const char* path : {"bank", "currencies", "inventory-items", "inventory", "products"})
    {
        // At least one request, not exactly one: the test is about the fetch having happened, not
        // about how often.
        EXPECT_GE(backend.RequestCount("GET", path), 1u) << path;
    }
    EXPECT_EQ(loopback.m_currencyUpdated, 3);  // the fixtures' three currencies
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 300);
    // The flag widens the list: the cosmetics shop has three products without it and a fourth with
    // it.
    EXPECT_EQ(loopback.Market().GetAllShopProducts("cosmetics", false).size(), 3u);
    EXPECT_EQ(loopback.Market().GetAllShopProducts("cosmetics", true).size(), 4u);
    EXPECT_TRUE(loopback.Market().PlayerOwnsInventoryItem(loopback.Market().GetInventoryItemWithCode("paint_red")));
    EXPECT_EQ(loopback.Market().GetInventoryItemsByRarity("rare").size(), 1u);
    EXPECT_EQ(loopback.Market().GetInventoryCategoryCode("cat_wheels"), "wheels");
    EXPECT_TRUE(loopback.Market().GetInventoryItemGroupWithGroupID("group_cosmetics"));
    EXPECT_EQ(loopback.Market().GetSpecialOfferManager()->GetSpecialOffers().size(), 3u);
    EXPECT_EQ(loopback.Uploads(), 0u);  // nothing was pending
}

TEST(MarketLoopbackTest, ASoftPurchaseIsShownAtOnceUploadedInOneBatchAndConfirmed)
{
    MarketLoopback loopback;
    // 80 coins and the gift of 20 make exactly the 100 that the tyres cost, so the purchase must
    // empty the balance and still succeed.
    loopback.SetServerBank(80);
    loopback.StartMarket();
    // A gift first, so that a batch has just been answered when the purchase comes.
    loopback.Market().DoCurrencyTransaction("coin", 20, "daily gift");
    ASSERT_TRUE(loopback.SettleJournal());
    // The gift is mutation 1 and has an upload of its own, so the purchase below starts at
    // mutation 2.
    ASSERT_EQ(loopback.Uploads(), 1u);
    ASSERT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 100);
    ASSERT_EQ(loopback.Market().GetBankManager()->GetCurrencyBalance("coin"), 100);  // the answer's bank

    const std::filesystem::path cacheFile =
        loopback.Rig().Root() / "data" /
        (std::string(QVServer::Server::ServerCache::SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP) + "1");
    // Removed after the start-up and the gift have been saved, so that finding the file again at
    // the end proves it was written after the purchase.
    std::filesystem::remove(cacheFile);
    const auto product = loopback.Market().GetProductWithCode("wheels_mud");
    ASSERT_TRUE(product);
    std::vector<std::pair<ProductManager::ProductPtr, PurchaseResult>> heard;
    loopback.Market().BuyProduct(product, [&](ProductManager::ProductPtr bought, PurchaseResult result) {
        heard.emplace_back(std::move(bought), result);
    });
    // No frame has been stepped since BuyProduct, so the result is delivered inside the call,
    // before the back-end has heard of it.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, product);
    EXPECT_EQ(heard[0].second, PurchaseResult::SUCCESS);
    // The shown balance is the bank's record plus what the journal still holds: 100 from the bank
    // and -100 pending give 0.
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 0);
    EXPECT_TRUE(loopback.Market().HasPurchasedProduct(product));
    // One purchase makes two records, first the item gained with an amount of 1, then the price as
    // a currency amount of -100.
    EXPECT_EQ(
        loopback.Record(2),
        R"({"mutationIndex":2,"amount":1,"type":"transaction","description":"","objectType":1,"objectKey":"wheels_mud"})");
    EXPECT_EQ(
        loopback.Record(3),
        R"({"mutationIndex":3,"amount":-100,"type":"transaction","description":"Mud tyres","objectType":0,"objectKey":"coin"})");

    ASSERT_TRUE(loopback.SettleJournal());
    // Both halves of the purchase travel in one batch, so the back-end does not get the item in
    // one upload and the payment in another.
    EXPECT_EQ(loopback.UploadedIndexes(), (std::vector<std::vector<std::int32_t>>{{1}, {2, 3}}));
    const Dynamic args = loopback.LastUploadArgs();
    EXPECT_EQ(args["returned_object_types"], QVServer::JSON::JsonDecode(R"(["bank", "base_inventory"])"));
    // The queue keeps the journal's order: the first entry is the item, whose object type 1 is
    // sent as base_inventory, and the second is the payment.
    EXPECT_EQ(args["queue"][0]["object_type"].AsString(), "base_inventory");
    EXPECT_EQ(args["queue"][1]["parameters"]["currency_code"].AsString(), "coin");
    // Confirmation removes the records and moves the stored last index to 3, so the next start has
    // nothing to send again.
    EXPECT_FALSE(loopback.HasRecord(2));
    EXPECT_FALSE(loopback.HasRecord(3));
    EXPECT_EQ(loopback.Store().GetInt("last_transhist_transaction_id"), 3);
    EXPECT_TRUE(std::filesystem::exists(cacheFile));
    // The shown balance now rests on the bank record of the answer alone.
    EXPECT_EQ(loopback.Journal().GetBankMutation("coin"), 0);
    EXPECT_EQ(loopback.Market().GetBankManager()->GetCurrencyBalance("coin"), 0);
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 0);
    const auto inventory = loopback.Market().GetInventoryItemManager()->GetInventoryObjectFromCache();
    // Ownership now has to come from the inventory in the answer, as the local record of the item
    // is gone.
    EXPECT_EQ(QVServer::Requests::InventoryExtensions::GetInventoryItemBalance(inventory.get(), "wheels_mud"), 1);
    EXPECT_TRUE(loopback.Market().HasPurchasedProduct(product));
}

TEST(MarketLoopbackTest, APurchaseOneCoinShortChangesNothing)
{
    MarketLoopback loopback;
    // The tyres cost 100, so 99 tests the limit from just below, where the purchase above tested
    // it exactly.
    loopback.SetServerBank(99);
    loopback.StartMarket();
    std::vector<std::pair<ProductManager::ProductPtr, PurchaseResult>> heard;
    loopback.Market().BuyProduct(loopback.Market().GetProductWithCode("wheels_mud"),
                                 [&](ProductManager::ProductPtr bought, PurchaseResult result) {
                                     heard.emplace_back(std::move(bought), result);
                                 });
    ASSERT_EQ(heard.size(), 1u);
    // On failure the callback gets a null product, so a listener must look at the result before it
    // uses the product.
    EXPECT_EQ(heard[0].first, nullptr);
    EXPECT_EQ(heard[0].second, PurchaseResult::CANNOT_AFFORD);
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 99);
    // This is the index the next change will get. It is still 1, so the refused purchase has not
    // used up a number or left half of its records behind.
    EXPECT_EQ(loopback.Journal().GetCurrentMutationIndex(), 1);
    EXPECT_FALSE(loopback.HasRecord(1));
    // Half a second of frames gives an unwanted upload the time to show itself.
    loopback.Rig().StepFor(0.5);
    EXPECT_EQ(loopback.Uploads(), 0u);
}

TEST(MarketLoopbackTest, OfflineChangesWaitForTheFirstChangeMadeOnline)
{
    MarketLoopback loopback;
    loopback.SetServerBank(50);
    loopback.StartMarket();
    loopback.SetOnline(false);
    loopback.Market().DoCurrencyTransaction("coin", -10, "offline spend");
    loopback.Market().DoCurrencyTransaction("coin", 5, "offline gift");
    // Offline changes count at once: 50 - 10 + 5 = 45, although the back-end still holds 50.
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 45);
    loopback.Rig().StepFor(0.5);
    EXPECT_EQ(loopback.Uploads(), 0u);

    loopback.SetOnline(true);
    loopback.Market().DoCurrencyTransaction("coin", 1, "online gift");
    ASSERT_TRUE(loopback.SettleJournal());
    // The change made online is mutation 3 and takes the two waiting ones with it, oldest first,
    // in a single upload.
    EXPECT_EQ(loopback.UploadedIndexes(), (std::vector<std::vector<std::int32_t>>{{1, 2, 3}}));
    // The back-end has applied the whole batch to its own record: 50 - 10 + 5 + 1 = 46.
    EXPECT_EQ(loopback.Market().GetBankManager()->GetCurrencyBalance("coin"), 46);
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 46);
}

TEST(MarketLoopbackTest, TheNextStartSendsTheRecordsLeftPending)
{
    struct Case
    {
        const char* what;
        bool withRecord8;
        std::vector<std::int32_t> sent;
        std::int32_t bankAfter;
    };
    // Pending changes are applied to a bank of 100: -25 and -5 leave 70, while the lone record 9
    // leaves 95. The second case shows that a gap in the numbers does not hold back the records
    // after it.
    for (const Case& c : {Case{"both records", true, {8, 9}, 70}, Case{"record 8 missing", false, {9}, 95}})
    {
        MarketLoopback loopback;
        loopback.SetServerBank(100);
        auto& store = loopback.Store();
        // 10 is the next index to hand out and 7 the last one confirmed, so the range left pending
        // is 8 to 9. These keys and the records must be written before the market starts, because
        // they stand for what an earlier run left behind.
        store.SetInt("transhist_transaction_id", 10);
        store.SetInt("last_transhist_transaction_id", 7);
        if (c.withRecord8)
        {
            store.SetString("transhist_transaction_8", R"({"mutationIndex":8,"amount":-25,"type":"transaction",)"
                                                       R"("description":"none","objectType":0,"objectKey":"coin"})");
        }
        store.SetString("transhist_transaction_9", R"({"mutationIndex":9,"amount":-5,"type":"transaction",)"
                                                   R"("description":"none","objectType":0,"objectKey":"coin"})");
        loopback.StartMarket();
        ASSERT_TRUE(loopback.SettleJournal()) << c.what;
        EXPECT_EQ(loopback.UploadedIndexes(), (std::vector<std::vector<std::int32_t>>{c.sent})) << c.what;
        // The confirmed index reaches 9 in both cases, so a missing record 8 is passed over and
        // not looked for again.
        EXPECT_EQ(store.GetInt("last_transhist_transaction_id"), 9) << c.what;
        EXPECT_FALSE(loopback.HasRecord(9)) << c.what;
        // Waits for the bank's own record and not the shown balance, which may already include
        // pending changes and could match before the back-end's figure has arrived.
        ASSERT_TRUE(loopback.Rig().StepUntil([&] {
            return loopback.Market().GetBankManager()->GetCurrencyBalance("coin") == c.bankAfter;
        })) << c.what;
        EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), c.bankAfter) << c.what;
    }
}

TEST(MarketLoopbackTest, AnAnswerWithoutTheJournalRecordConfirmsNothing)
{
    MarketLoopback loopback;
    loopback.StartMarket();
    GorsedaleBackend::ScriptedAnswer answer;
    // The answer succeeds as a request but its data holds no objects. Success by status alone must
    // not remove records from the journal.
    answer.status = 200;
    answer.body =
        GorsedaleBackend::BackendService::Success(200, QVServer::JSON::JsonDecode(R"({"hits": {}, "order": []})"),
                                                  MarketLoopback::Now())
            .body;
    loopback.Rig().Backend().Script("POST", "partial-online-data", std::move(answer));
    loopback.Market().DoCurrencyTransaction("coin", -30, "spend");
    // SettleJournal would time out here, since the record is meant to stay pending; the test waits
    // for the upload to be sent and answered.
    ASSERT_TRUE(loopback.Rig().StepUntil([&] { return loopback.Uploads() == 1 && loopback.ClientIdle(); }));
    loopback.Rig().StepFor(0.2);
    EXPECT_TRUE(loopback.HasRecord(1));
    EXPECT_EQ(loopback.Journal().GetLastMutationIndexSent(), 0);
    // The spending stays visible while unconfirmed: 300 - 30 = 270.
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 270);
    // The next change sends it again, and that answer confirms it.
    loopback.Market().DoCurrencyTransaction("coin", -1, "spend");
    ASSERT_TRUE(loopback.SettleJournal());
    // The request count includes the upload that got the scripted answer, while the list of
    // received requests below does not.
    EXPECT_EQ(loopback.Uploads(), 2u);
    // The scripted answer was not the back-end's, so only the second batch reached its journal.
    EXPECT_EQ(loopback.UploadedIndexes(), (std::vector<std::vector<std::int32_t>>{{1, 2}}));
    // Record 1 was sent twice but applied once: 300 - 30 - 1 = 269.
    EXPECT_EQ(loopback.Market().GetBankManager()->GetCurrencyBalance("coin"), 269);
}

TEST(MarketLoopbackTest, TheHomeOfferShowsWithItsImageAndBuysItsProduct)
{
    MarketLoopback loopback;
    // An offer that needs no use statistics (the rig keeps none), with the fixtures' picture.
    const Dynamic offer = QVServer::JSON::JsonDecode(R"({"object_id": "offer_home_test",
        "object_type": "product_special_offer", "product_code": "starter_bundle", "old_product_code": "wheels_mud",
        "image_url": "starter_bundle.png", "title": "Trail starter kit", "subtitle": "Mud tyres and red paint",
        "body": "Everything for the first climb", "current_pricing_descriptor": "Kit for",
        "previous_pricing_descriptor": "Tyres alone", "locations": ["home"],
        "triggers": [{"condition_type": "time_since_last_offer", "value": 0}], "repeat_count": 0})");
    // Stored under the player before the market starts, so that the start-up fetch can bring it
    // along with the fixtures' offers.
    ASSERT_TRUE(loopback.Rig().Backend().Store()->PutObject("product-special-offers", loopback.PlayerId(), offer,
                                                            MarketLoopback::Now()));
    // The override is static and has to be in place before the start, when offer images begin to
    // load. It is taken back at the end of the test so that later tests do not use this back-end's
    // address.
    ASSERT_TRUE(QVMarket::Market::SpecialOfferManager::SetImageHostOverride(
        loopback.Rig().Backend().BaseAddress() + std::string(GorsedaleBackend::MARKET_IMAGES_ROUTE) + "/"));
    QVMarket::UI::MarketTemplates::Register();
    GameplayTest::AnalyticsRecorder analytics;
    Platform::SceneObject* holder = Platform::SceneObject::Create("MarketInterface");
    auto* delegate = holder->AddComponent<QVMarket::Interface::MarketInterface>();
    // The template path has to be set before the delegate is passed to the market, and the
    // template itself is registered above.
    delegate->SetSpecialOfferTemplate(std::string(QVMarket::UI::SpecialOfferPopup::TEMPLATE_PATH));
    loopback.StartMarket(delegate);
    auto& offers = *loopback.Market().GetSpecialOfferManager();
    // The fixtures' own home offer shows the same picture: one download serves both.
    ASSERT_TRUE(loopback.Rig().StepUntil([&] { return offers.GetTexture("offer_home_test") != nullptr; }));
    // Both offers name the same picture, so they must share one texture object and not hold equal
    // copies.
    EXPECT_EQ(offers.GetTexture("offer_starter_bundle"), offers.GetTexture("offer_home_test"));
    EXPECT_FALSE(offers.GetTexture("offer_coin_pack")) << "an absolute image address is never fetched";

    ASSERT_TRUE(Quorvin::TryToShowSpecialOfferAtLocation("home"));
    Platform::SceneObject* buy = Platform::SceneObject::Find(QVMarket::UI::MarketTemplates::BUY_BUTTON);
    ASSERT_NE(buy, nullptr);
    // The pop-up is reached from its button by walking up the scene, and is held by reference
    // because the purchase will destroy it.
    const Platform::Ref<QVMarket::UI::SpecialOfferPopup> popUp(
        buy->GetComponentInParent<QVMarket::UI::SpecialOfferPopup>(true));
    ASSERT_TRUE(popUp);
    // The fixtures have a home offer too, so this checks which of the two was chosen.
    EXPECT_EQ(popUp->GetSpecialOffer()->objectID, "offer_home_test");
    EXPECT_EQ(Platform::SceneObject::Find(QVMarket::UI::MarketTemplates::TITLE_TEXT)
                  ->GetComponent<Platform::TextLabel>()
                  ->GetText(),
              "Trail starter kit");
    // The old price comes from the offer's old product, the mud tyres at 100 coins, and is shown
    // with its currency.
    EXPECT_EQ(Platform::SceneObject::Find(QVMarket::UI::MarketTemplates::OLD_PRICE_TEXT)
                  ->GetComponent<Platform::TextLabel>()
                  ->GetText(),
              "100 coin");
    // The label side returns a base texture pointer, so the offer's texture is cast to the same
    // type to compare the two objects by address.
    EXPECT_EQ(Platform::SceneObject::Find(QVMarket::UI::MarketTemplates::MAIN_IMAGE)
                  ->GetComponent<Platform::RawImage>()
                  ->GetTexture()
                  .get(),
              static_cast<Platform::Texture*>(offers.GetTexture("offer_home_test").get()));
    using Bucket = QVCore::SaveData::BucketSpecialOffer;
    QVCore::CoreAccess& core = *QVCore::Zazoruze::Core();
    // The shown count and the cool-down time are stored per offer, under its id, while the last
    // offer time is one value for all offers. Showing an offer writes both times with the same
    // moment.
    EXPECT_EQ(core.GetInt(Bucket::REPEAT_SHOWN_COUNT, 0, "offer_home_test"), 1);
    EXPECT_GT(core.GetLong(Bucket::LAST_OFFER_TIME, 0), 0);
    EXPECT_EQ(core.GetLong(Bucket::REPEAT_COOLDOWN_LAST_SHOWN_TIME, 0, "offer_home_test"),
              core.GetLong(Bucket::LAST_OFFER_TIME, 0));
    EXPECT_EQ(analytics.Named("special_offer_popup").size(), 1u);

    Platform::UiDriver driver(loopback.Rig().App());
    EXPECT_EQ(driver.PressByName(QVMarket::UI::MarketTemplates::BUY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // The back-end answers on its own thread: wait for the close rather than a fixed number of frames.
    EXPECT_TRUE(loopback.Rig().StepUntil([&] { return !popUp; })) << "the purchase succeeded and closed the pop-up";
    // The bank was not set in this test, so it began at the fixtures' 300 coins; the bundle's
    // price of 150 leaves 150.
    EXPECT_EQ(loopback.Market().GetBalanceForCurrency("coin"), 150);
    EXPECT_TRUE(loopback.Market().HasPurchasedProduct(loopback.Market().GetProductWithCode("starter_bundle")));
    EXPECT_FALSE(Quorvin::TryToShowSpecialOfferAtLocation("home")) << "shown once, and now owned";
    QVMarket::Market::SpecialOfferManager::SetImageHostOverride(std::nullopt);
}

}
