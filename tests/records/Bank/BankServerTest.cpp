#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Bank/EconomyFixtureRig.h"

namespace
{

using namespace EconomyTest;
using QVServer::Requests::Bank;

TEST(BankServerTest, BankAnswerParsesAndAStoredAnswerComesFirstOnTheNextAsk)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::BankServer>(&delegate);
    server->GetBank(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"GetBankSuccess"});
    ASSERT_TRUE(delegate.handlers.front());
    std::shared_ptr<Bank> bank = delegate.handlers.front()->GetHitFromIndex<Bank>(0);
    ASSERT_TRUE(bank);
    ASSERT_TRUE(bank->balances.Find("coins"));
    EXPECT_EQ(*bank->balances.Find("coins"), 500);
    EXPECT_EQ(*bank->balances.Find("gems"), 5);
    EXPECT_TRUE(delegate.handlers.front()->GetHelperObject<Bank>());

    server->GetBank(0);
    ASSERT_TRUE(rig.StepUntil([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"GetBankSuccess", "GetBankCacheSuccess", "GetBankSuccess"}));
}

TEST(BankServerTest, CurrenciesTakeOnePathForCachedAndNetworkAnswers)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::BankServer>(&delegate);
    server->GetCurrencies();
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.currencies.size(), 3u);
    const QVServer::Requests::Currency& coins = *delegate.currencies[0];
    EXPECT_EQ(coins.code, "coins");
    EXPECT_EQ(coins.plural, "Coins");
    EXPECT_EQ(coins.giftedAtRegistration, 500);
    ASSERT_EQ(coins.purchaseRules.size(), 1u);
    EXPECT_EQ(coins.purchaseRules[0]->productCode, "coins_small");
    EXPECT_EQ(coins.purchaseRules[0]->quantity, 1000);
    EXPECT_TRUE(delegate.currencies[1]->purchaseRules.empty());

    server->GetCurrencies();
    ASSERT_TRUE(rig.StepUntil([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>(3, "GetCurrenciesSuccess"));
    EXPECT_EQ(delegate.currencies.size(), 3u);
}

TEST(BankServerTest, AnswersAfterTheServerIsGoneAreDropped)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<QVServer::Requests::BankServer>(&delegate);
    server->GetBank(0);
    server.reset();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Backend().RequestCount("GET", "bank") == 1; }));
    rig.StepFor(0.5);
    EXPECT_TRUE(delegate.calls.empty());
}

}
