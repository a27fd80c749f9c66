/*
 * Runs the bank inside a gameplay rig and compares three views of one balance: what the bank
 * returns, what is saved, and what listeners of the money event were told. The rig comes first in
 * each test, and the bank is fetched only after it. A recorder logs events from the moment it is
 * made, so its place in a test decides which changes it sees.
 */
#include "gameplay/Bank/SimpleBank.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "gameplay/GameplayRig.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"

namespace
{

using QVGameplay::GameplaySaveKeys;
using QVGameplay::SimpleBank;

// The lambda holds this object's address, so a recorder must stay where it was built. `told` is
// declared before the connection, so it exists before an event can reach it.
struct MoneyRecorder
{
    std::vector<std::int64_t> told;
    Platform::EventConnection connection =
        SimpleBank::MoneyValueChanged.Connect([this](std::int64_t money) { told.push_back(money); });
};

std::int64_t SavedMoney()
{
    // The fallback of -1 keeps "nothing saved" apart from a saved 0.
    return Quorvin::GetLong(GameplaySaveKeys::SIMPLE_BANK_MONEY, -1);
}

TEST(SimpleBankTest, InitialisationLoadsTheSavedBalanceAndTellsListeners)
{
    GameplayTest::GameplayRig rig;
    // Connected before the first Instance() call, which loads the balance and sends it. Connected
    // later, the recorder would miss that 0.
    MoneyRecorder fresh;
    EXPECT_EQ(SimpleBank::Instance()->Money(), 0);
    EXPECT_EQ(fresh.told, (std::vector<std::int64_t>{0}));

    // 2^40 + 7 does not fit in 32 bits and would lose its 7 in a float, so narrowing on the way to
    // or from the save would show.
    const std::int64_t large = (std::int64_t{1} << 40) + 7;
    SimpleBank::Instance()->AddMoney(large);
    rig.Restart();
    MoneyRecorder restarted;
    EXPECT_EQ(SimpleBank::Instance()->Money(), large);
    EXPECT_EQ(restarted.told, (std::vector<std::int64_t>{large}));
}

TEST(SimpleBankTest, EarnsAndSpendsWithASaveAndAnEventForEachChange)
{
    GameplayTest::GameplayRig rig;
    SimpleBank& bank = *SimpleBank::Instance();
    MoneyRecorder recorder;

    bank.AddMoney(50, std::nullopt, "collect");
    // A zero amount still sends an event, which is why 50 stands twice in the list below.
    bank.AddMoney(0, std::nullopt, "collect");
    bank.AddMoney(-10, std::string("none"), "collect");
    EXPECT_EQ(bank.Money(), 40);
    EXPECT_EQ(SavedMoney(), 40);

    EXPECT_TRUE(bank.Purchase(40));
    EXPECT_EQ(bank.Money(), 0);
    EXPECT_EQ(SavedMoney(), 0);

    bank.OverrideMoney(123);
    EXPECT_EQ(SavedMoney(), 123);
    EXPECT_EQ(recorder.told, (std::vector<std::int64_t>{50, 50, 40, 0, 123}));
}

TEST(SimpleBankTest, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrappingRound)
{
    GameplayTest::GameplayRig rig;
    SimpleBank& bank = *SimpleBank::Instance();
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    bank.OverrideMoney(MAX - 1);
    bank.AddMoney(10);
    EXPECT_EQ(bank.Money(), MAX);
    // Paying the lowest value would mean adding 2^63, which the type cannot hold, so the balance
    // stays at MAX.
    EXPECT_TRUE(bank.Purchase(MIN));
    EXPECT_EQ(bank.Money(), MAX);
    bank.OverrideMoney(MIN + 1);
    bank.AddMoney(-10);
    EXPECT_EQ(bank.Money(), MIN);
    EXPECT_EQ(SavedMoney(), MIN);
}

TEST(SimpleBankTest, APurchaseBeyondTheBalanceIsRefusedWithoutEventOrSave)
{
    GameplayTest::GameplayRig rig;
    SimpleBank& bank = *SimpleBank::Instance();
    bank.AddMoney(99);
    // Made after the deposit, so the empty list speaks for the refused purchase alone.
    MoneyRecorder recorder;
    EXPECT_FALSE(bank.Purchase(100));
    EXPECT_EQ(bank.Money(), 99);
    EXPECT_EQ(SavedMoney(), 99);
    EXPECT_TRUE(recorder.told.empty());
}

TEST(SimpleBankTest, CanAffordAndPurchaseAgreeAcrossTheWholeRange)
{
    // The low 32 bits of 2^33 are all zero, so a comparison cut to 32 bits would take BIG for 0.
    constexpr std::int64_t BIG = std::int64_t{1} << 33;
    const std::int64_t balances[] = {0, 1, 100, BIG, std::numeric_limits<std::int64_t>::max()};
    const std::int64_t costs[] = {-5,  0,       1,   99,      100,
                                  101, BIG - 1, BIG, BIG + 1, std::numeric_limits<std::int64_t>::max()};
    GameplayTest::GameplayRig rig;
    SimpleBank& bank = *SimpleBank::Instance();
    for (const std::int64_t balance : balances)
    {
        for (const std::int64_t cost : costs)
        {
            SCOPED_TRACE(::testing::Message() << "balance " << balance << ", cost " << cost);
            // Set again for each cost, because the purchase before it may have changed the
            // balance.
            bank.OverrideMoney(balance);
            const bool affordable = bank.CanAfford(cost);
            EXPECT_EQ(affordable, balance >= cost);
            EXPECT_EQ(bank.Purchase(cost), affordable);
            // A negative cost raises the balance, held at the top of the range.
            const std::int64_t spent = cost < 0 && balance > std::numeric_limits<std::int64_t>::max() + cost
                                           ? std::numeric_limits<std::int64_t>::max()
                                           : balance - cost;
            // Balance 100 with cost -5 gives 105, the top balance with cost -5 stays at the top,
            // and balance 1 with cost 99 is refused and stays 1.
            EXPECT_EQ(bank.Money(), affordable ? spent : balance);
        }
    }
}

}
