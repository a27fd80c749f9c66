/*
 * Pins down how the journal of balance changes numbers, stores, merges, sends and drops its
 * records. A change given to DoBankTransaction or DoInventoryTransaction ends up in a numbered
 * record under its own key in the preference store, counts at once in the pending sum, and may
 * start a batch. ClearQueue plays the back-end's confirmation and drops records up to an index,
 * and a restart reads back those between the last confirmed index and the next free one. Several
 * tests compare the stored text itself, so key names and field order are fixed here too.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monetisation/Market/MarketEvents.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestApp.h"

namespace
{

using QVMarket::Market::MutationHistoryManager;
using ObjectType = MutationHistoryManager::ObjectType;

constexpr std::int64_t START_MS = 1767000000000;

// A journal on a fresh application with a clock the test moves, and no back-end client: a batch
// that starts goes nowhere and is never answered, so confirmations are given by hand.
class MutationHistoryManagerTest : public ::testing::Test
{
protected:
    MutationHistoryManagerTest() : m_fixture(Config()) {}

    Platform::ApplicationConfig Config()
    {
        Platform::ApplicationConfig config;
        config.epochMillisecondsClock = [this] { return m_now; };
        return config;
    }

    std::shared_ptr<MutationHistoryManager> Start()
    {
        // Initialise reads the stored indices and records, so whatever a test wants reloaded has
        // to be in the store before Start is called.
        auto journal = std::make_shared<MutationHistoryManager>();
        journal->Initialise();
        return journal;
    }

    Platform::PreferenceStore& Store() { return m_fixture->Service<Platform::PreferenceStore>(); }
    std::string Stored(std::int32_t index)
    {
        return Store().GetString("transhist_transaction_" + std::to_string(index));
    }
    // Asks for the key and not its text, which is what tells a dropped record from one that is
    // still stored.
    bool HasRecord(std::int32_t index) { return Store().HasKey("transhist_transaction_" + std::to_string(index)); }
    void SetOnline(bool online)
    {
        m_fixture->Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi
                                                                : Platform::NetworkType::None);
    }

    // Stays above m_fixture because members are built in declaration order and the application's
    // clock reads this value through the test object.
    std::int64_t m_now = START_MS;
    TestSupport::TestApp m_fixture;
};

TEST_F(MutationHistoryManagerTest, StoredRecordIsTheCompactTextOfItsSixFields)
{
    const MutationHistoryManager::Mutation spend{.mutationIndex = 7,
                                                 .amount = -50,
                                                 .type = "transaction",
                                                 .description = "none",
                                                 .objectType = ObjectType::BANK,
                                                 .objectKey = "coin"};
    // The text is compared character by character: records outlive the process in the store, so a
    // changed field order, added spacing or a renumbered ObjectType would show here. BANK is
    // stored as 0 and INVENTORY as 1.
    const std::string text = MutationHistoryManager::ToJson(spend);
    EXPECT_EQ(
        text,
        R"({"mutationIndex":7,"amount":-50,"type":"transaction","description":"none","objectType":0,"objectKey":"coin"})");
    const auto back = MutationHistoryManager::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mutationIndex, 7);
    EXPECT_EQ(back->amount, -50);
    EXPECT_EQ(back->objectKey, "coin");

    // A quotation mark, a backslash and a line break would each spoil the JSON if written
    // unescaped, so the description carries all three through the round trip.
    const MutationHistoryManager::Mutation quoted{.mutationIndex = 2,
                                                  .amount = 3,
                                                  .type = "transaction",
                                                  .description = "a \"b\"\\c\n",
                                                  .objectType = ObjectType::INVENTORY,
                                                  .objectKey = "horn"};
    const auto quotedBack = MutationHistoryManager::FromJson(MutationHistoryManager::ToJson(quoted));
    ASSERT_TRUE(quotedBack);
    EXPECT_EQ(quotedBack->description, quoted.description);
    EXPECT_EQ(quotedBack->objectType, ObjectType::INVENTORY);
}

TEST_F(MutationHistoryManagerTest, UnreadableRecordsAreRefused)
{
    // In order: no text, an array instead of an object, a missing objectKey, an amount of zero, an
    // object type beyond the two known ones, an index given as text, a fractional amount and an
    // empty type. Apart from the first two, each text has a single fault, so a failure points at
    // one check.
    for (
        const char* text : {
            "",
            "[]",
            R"({"mutationIndex":7,"amount":-50,"type":"transaction","description":"none","objectType":0})",
            R"({"mutationIndex":7,"amount":0,"type":"transaction","description":"none","objectType":0,"objectKey":"c"})",
            R"({"mutationIndex":7,"amount":5,"type":"transaction","description":"none","objectType":2,"objectKey":"c"})",
            R"({"mutationIndex":"7","amount":5,"type":"transaction","description":"none","objectType":0,"objectKey":"c"})",
            R"({"mutationIndex":7,"amount":5.5,"type":"transaction","description":"none","objectType":0,"objectKey":"c"})",
            R"({"mutationIndex":7,"amount":5,"type":"","description":"none","objectType":0,"objectKey":"c"})",
        })
    {
        EXPECT_FALSE(MutationHistoryManager::FromJson(text)) << text;
    }
}

TEST_F(MutationHistoryManagerTest, FirstChangeBecomesRecordOneAndStartsABatch)
{
    auto journal = Start();
    EXPECT_EQ(journal->BatchesStarted(), 0);  // nothing pending at start
    int currencyUpdates = 0;
    // The handler writes to the local counter by reference, so the connection is declared after
    // the counter and goes away before it.
    const Platform::EventConnection counted =
        QVMarket::Events::MarketEvents::CurrencyUpdated.Connect([&] { ++currencyUpdates; });

    EXPECT_TRUE(journal->DoBankTransaction("coin", 20, "found"));
    EXPECT_EQ(
        Stored(1),
        R"({"mutationIndex":1,"amount":20,"type":"transaction","description":"found","objectType":0,"objectKey":"coin"})");
    // The stored number is the index the next record will take, not the last one used: after
    // record 1 it is 2.
    EXPECT_EQ(Store().GetInt("transhist_transaction_id"), 2);
    // No batch had started, so the change is past the time-out and triggers one at once.
    EXPECT_EQ(journal->BatchesStarted(), 1);
    EXPECT_EQ(journal->GetBankMutation("coin"), 20);
    EXPECT_EQ(currencyUpdates, 1);

    // A change of zero is refused as a whole: it takes no index and raises no event, so the index
    // stays at 2 and the event count at 1.
    EXPECT_FALSE(journal->DoBankTransaction("coin", 0, "nothing"));
    EXPECT_FALSE(journal->DoInventoryTransaction("horn", 0));
    EXPECT_EQ(journal->GetCurrentMutationIndex(), 2);
    EXPECT_EQ(currencyUpdates, 1);
}

TEST_F(MutationHistoryManagerTest, PositiveChangesOfOneCurrencyMergeAndEverythingElseMakesItsOwnRecord)
{
    auto journal = Start();
    journal->DoBankTransaction("coin", 1, "first");  // triggers the first batch
    // One second keeps the following changes inside the time-out. None of them starts a batch, so
    // they can gather in one record; record 1 has already gone into a batch and is left as it was.
    m_now += 1000;
    journal->DoBankTransaction("coin", 10, "a");
    journal->DoBankTransaction("coin", 20, "b");
    journal->DoBankTransaction("coin", 5, std::nullopt);
    journal->DoBankTransaction("coin", 5, "c");
    // 10 + 20 + 5 + 5 gives 40, all under index 2. Descriptions are joined with semicolons, and
    // the change without one still takes its place, which leaves the two semicolons in a row.
    EXPECT_EQ(
        Stored(2),
        R"({"mutationIndex":2,"amount":40,"type":"transaction","description":"a;b;;c","objectType":0,"objectKey":"coin"})");
    EXPECT_FALSE(HasRecord(3));

    struct Case
    {
        const char* what;
        bool bank;
        const char* key;
        std::int32_t amount;
    };
    // Merging looks at the latest record alone, so "coin" does not reach back past "gem" to record
    // 2. A spend and an inventory change stand by themselves, even when the record before has the
    // same key.
    const std::vector<Case> own = {
        {"another currency", true, "gem", 3},
        {"back to the first currency after another", true, "coin", 4},
        {"a spend", true, "coin", -2},
        {"an inventory grant", false, "horn", 1},
        {"an inventory grant of the same item", false, "horn", 1},
        {"a bank change after an inventory one", true, "coin", 6},
    };
    // Records 1 and 2 exist by now, so the six cases take the indices 3 to 8; the first "horn"
    // grant is number 6.
    std::int32_t expected = 3;
    for (const Case& c : own)
    {
        if (c.bank)
        {
            journal->DoBankTransaction(c.key, c.amount, "x");
        }
        else
        {
            journal->DoInventoryTransaction(c.key, c.amount);
        }
        EXPECT_TRUE(HasRecord(expected)) << c.what;
        EXPECT_EQ(journal->GetCurrentMutationIndex(), expected + 1) << c.what;
        ++expected;
    }
    // An inventory change has no description; it is stored as empty text.
    EXPECT_EQ(
        Stored(6),
        R"({"mutationIndex":6,"amount":1,"type":"transaction","description":"","objectType":1,"objectKey":"horn"})");
    // The pending sum runs over all records of the currency, merged or not, and comes to 49. No
    // confirmation has been given, so the batches started on the way have taken nothing out of it.
    EXPECT_EQ(journal->GetBankMutation("coin"), 1 + 40 + 4 - 2 + 6);
    EXPECT_EQ(journal->GetInventoryMutation("horn"), 2);
    EXPECT_EQ(journal->GetInventoryItemBalance("horn"), 2);
    EXPECT_EQ(journal->GetInventoryItemBalance("wheels"), 0);
}

TEST_F(MutationHistoryManagerTest, SendTriggers)
{
    struct Case
    {
        const char* what;
        std::int64_t laterMs;  // after the first batch
        std::vector<std::int32_t> amounts;
        int batchesAfter;  // batches started in all, the first included
    };
    // A batch starts on a spend, or on a change made more than 10000 ms after the last batch. At
    // 10001 ms the change sends; at exactly 10000 it waits. In the last case the four spends add
    // four batches to the first one, which makes five, and the positive changes between them add
    // none.
    const std::vector<Case> cases = {
        {"positive changes within the time-out", 1000, {5, 5, 5}, 1},
        {"a spend", 1000, {5, -1}, 2},
        {"the time-out passed", 10001, {5}, 2},
        {"exactly the time-out is not past it", 10000, {5}, 1},
        {"each spend among positive changes", 1000, {1, -1, 1, -1, 1, -1, 1, -1, 1}, 5},
    };
    for (const Case& c : cases)
    {
        // Each case has an application and a journal of its own, and the clock goes back to the
        // start, so no record or batch time carries over from the case before.
        TestSupport::TestApp fixture(Config());
        m_now = START_MS;
        auto journal = std::make_shared<MutationHistoryManager>();
        journal->Initialise();
        journal->DoBankTransaction("coin", 1, "first");
        // The rows count from one batch already started, so a case that misses this starting point
        // stops the test at once.
        ASSERT_EQ(journal->BatchesStarted(), 1) << c.what;
        m_now += c.laterMs;
        for (const std::int32_t amount : c.amounts)
        {
            journal->DoBankTransaction("coin", amount, "x");
        }
        EXPECT_EQ(journal->BatchesStarted(), c.batchesAfter) << c.what;
    }
}

TEST_F(MutationHistoryManagerTest, TheTenthNewRecordSinceTheLastTriggerSendsThem)
{
    auto journal = Start();
    // Inventory grants are used because they do not merge: every call makes a record. Positive
    // changes of one currency would gather in a single record and not reach the count.
    journal->DoInventoryTransaction("horn", 1);  // record 1, the first batch
    m_now += 1000;
    for (int i = 0; i < 9; ++i)
    {
        journal->DoInventoryTransaction("horn", 1);
    }
    // Records 2 to 10 are nine new ones since the first batch, one short of the trigger, and the
    // clock stays within the time-out. Record 11 is the tenth.
    EXPECT_EQ(journal->BatchesStarted(), 1);
    journal->DoInventoryTransaction("horn", 1);
    EXPECT_EQ(journal->BatchesStarted(), 2);
    // Starting a batch does not take records out of the journal. They stay pending until
    // confirmed, so all eleven are still there.
    EXPECT_EQ(journal->PendingCount(), 11u);
}

TEST_F(MutationHistoryManagerTest, ConfirmationDropsWhatItCoversAndNeverLowersTheIndex)
{
    auto journal = Start();
    for (int i = 1; i <= 9; ++i)
    {
        // Each spend makes its own record, so record i holds -i, and any sum below tells which
        // records are left.
        journal->DoBankTransaction("coin", -i, "spend");
    }
    journal->DoInventoryTransaction("horn", 1);  // record 10
    ASSERT_EQ(journal->GetBankMutation("coin"), -45);

    // Confirms everything up to and including 7. Left over are -8 and -9, which sum to -17, and
    // the inventory record 10.
    journal->ClearQueue(7);
    for (int i = 1; i <= 10; ++i)
    {
        EXPECT_EQ(HasRecord(i), i > 7) << i;
    }
    EXPECT_EQ(Store().GetInt("last_transhist_transaction_id"), 7);
    EXPECT_EQ(journal->GetBankMutation("coin"), -17);
    EXPECT_EQ(journal->PendingCount(), 3u);

    // Two batches under way, answered out of order: the later one first.
    journal->ClearQueue(9);
    // The late answer for 8 must not pull the confirmed index back from 9, or a restart would take
    // record 9 for pending again.
    journal->ClearQueue(8);
    EXPECT_EQ(journal->GetLastMutationIndexSent(), 9);
    EXPECT_EQ(Store().GetInt("last_transhist_transaction_id"), 9);
    EXPECT_EQ(journal->GetBankMutation("coin"), 0);
    EXPECT_EQ(journal->GetInventoryMutation("horn"), 1);

    // No answer can confirm a record that was never made.
    journal->ClearQueue(500);
    // The confirmed index stops at 10, the last record made. Were 500 taken as it stands, the
    // records made later would fall below the confirmed index and drop out of the pending range.
    EXPECT_EQ(journal->GetLastMutationIndexSent(), 10);
    EXPECT_EQ(journal->PendingCount(), 0u);
    journal->DoBankTransaction("coin", 3, "after");
    // Numbering goes on from where it was, although the journal is empty: the new change is record
    // 11 and the next free index 12.
    EXPECT_EQ(journal->GetCurrentMutationIndex(), 12);
    EXPECT_TRUE(HasRecord(11));
}

TEST_F(MutationHistoryManagerTest, RestartReloadsThePendingRangeAndSkipsMissingOrBrokenKeys)
{
    // With 12 as the next free index and 7 as the last confirmed one, the pending range is 8 to
    // 11. Records 7 and 12 lie just outside it, and their amounts of -99 and 50 would show in the
    // sum if either were read.
    Store().SetInt("transhist_transaction_id", 12);
    Store().SetInt("last_transhist_transaction_id", 7);
    Store().SetString(
        "transhist_transaction_7",
        R"({"mutationIndex":7,"amount":-99,"type":"transaction","description":"none","objectType":0,"objectKey":"coin"})");
    Store().SetString(
        "transhist_transaction_8",
        R"({"mutationIndex":8,"amount":-30,"type":"transaction","description":"none","objectType":0,"objectKey":"coin"})");
    // 9 is missing; 10 is unreadable.
    Store().SetString("transhist_transaction_10", "{\"mutationIndex\":10,");
    Store().SetString(
        "transhist_transaction_11",
        R"({"mutationIndex":11,"amount":2,"type":"transaction","description":"","objectType":1,"objectKey":"horn"})");
    Store().SetString(
        "transhist_transaction_12",
        R"({"mutationIndex":12,"amount":50,"type":"transaction","description":"none","objectType":0,"objectKey":"coin"})");

    auto journal = Start();
    // Only 8 and 11 are left of the four indices. A gap or a broken text does not end the loading,
    // since 11 comes after both.
    EXPECT_EQ(journal->PendingCount(), 2u);
    EXPECT_EQ(journal->GetBankMutation("coin"), -30);
    EXPECT_EQ(journal->GetInventoryMutation("horn"), 2);
    EXPECT_EQ(journal->GetCurrentMutationIndex(), 12);
    // A journal that finds pending records at start sends them without waiting for a new change,
    // whereas an empty one starts no batch.
    EXPECT_EQ(journal->BatchesStarted(), 1);  // sent at once

    // The next record takes the stored next index, whatever the store holds under it.
    journal->DoBankTransaction("coin", -1, "spend");
    // The old text under 12 is replaced, so its amount of 50 is not merged into the new record.
    EXPECT_EQ(
        Stored(12),
        R"({"mutationIndex":12,"amount":-1,"type":"transaction","description":"spend","objectType":0,"objectKey":"coin"})");
}

TEST_F(MutationHistoryManagerTest, OfflineChangesAreShownAndNotSentAndACapRefuses)
{
    auto journal = Start();
    SetOnline(false);
    // A spend starts a batch at once when online. Here it is accepted and counted but not sent,
    // which shows that the network is considered apart from the triggers.
    EXPECT_TRUE(journal->DoBankTransaction("coin", -40, "offline spend"));
    EXPECT_TRUE(journal->DoBankTransaction("coin", 15, "offline earn"));
    EXPECT_EQ(journal->GetBankMutation("coin"), -25);
    EXPECT_EQ(journal->BatchesStarted(), 0);

    // The cap limits the pending sum and includes its own value: -25 + 36 is 11 and is refused
    // with the sum unchanged, while -25 + 35 is exactly 10 and is accepted.
    journal->SetMutationCap("coin", ObjectType::BANK, 10);
    EXPECT_FALSE(journal->DoBankTransaction("coin", 36, "over the cap"));
    EXPECT_EQ(journal->GetBankMutation("coin"), -25);
    EXPECT_TRUE(journal->DoBankTransaction("coin", 35, "up to the cap"));
    EXPECT_EQ(journal->GetBankMutation("coin"), 10);

    // The first change made online sends everything pending.
    SetOnline(true);
    EXPECT_TRUE(journal->DoBankTransaction("coin", 100, "online"));
    EXPECT_EQ(journal->BatchesStarted(), 1);
}

}
