// The soft economy's costs where they are paid: adding a journal record while 1,000 are pending
// (target under 20 us, the preference store's flush excluded: the journal never flushes, the
// framework does on pause and quit), a shown-balance read (under 0.5 us), reloading 1,000 pending
// records at start-up (under 20 ms) and confirming 1,000 at once (under 10 ms).
//
// No back-end client is registered, so a batch that starts is composed (collected and sorted)
// and then goes nowhere; the "online" case includes that composition, the "offline" one does not.

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "monetisation/Market/BankManager.h"
#include "monetisation/Market/MarketManager.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using QVMarket::Market::MutationHistoryManager;

constexpr int PENDING = 1000;

// An application on a fresh data directory, online or not.
class MarketBench {
public:
    explicit MarketBench(bool online)
        : m_dataDir(std::filesystem::temp_directory_path() / ("qv-bench-market-" + std::to_string(::getpid()))),
          m_app(Platform::ApplicationConfig{.dataDir = m_dataDir})
    {
        m_app.Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi : Platform::NetworkType::None);
    }
    ~MarketBench()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    Platform::PreferenceStore& Store() { return m_app.Service<Platform::PreferenceStore>(); }

    // Writes `count` pending bank spends of "coin" to the store, as a journal leaves them.
    void StorePending(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const MutationHistoryManager::Mutation spend{.mutationIndex = i,
                                                         .amount = -1,
                                                         .type = "transaction",
                                                         .description = "purchase of a trail item",
                                                         .objectType = MutationHistoryManager::ObjectType::BANK,
                                                         .objectKey = "coin"};
            Store().SetString("transhist_transaction_" + std::to_string(i), MutationHistoryManager::ToJson(spend));
        }
        Store().SetInt(MutationHistoryManager::MUTATION_INDEX, count + 1);
        Store().SetInt(MutationHistoryManager::LAST_MUTATION_INDEX, 0);
    }

    std::filesystem::path m_dataDir;
    Platform::Application m_app;
};

// One spend added on top of 1,000 pending; the oldest is confirmed outside the timing, so the
// journal stays at 1,000.
void AddRecord(benchmark::State& state, bool online)
{
    MarketBench bench(online);
    bench.StorePending(PENDING);
    auto journal = std::make_shared<MutationHistoryManager>();
    journal->Initialise();
    std::int32_t confirmed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(journal->DoBankTransaction("coin", -1, "purchase of a trail item"));
        state.PauseTiming();
        journal->ClearQueue(++confirmed);
        state.ResumeTiming();
    }
    state.counters["pending"] = static_cast<double>(journal->PendingCount());
}

void BM_AddRecordOffline(benchmark::State& state)
{
    AddRecord(state, false);
}
BENCHMARK(BM_AddRecordOffline)->Unit(benchmark::kMicrosecond);

void BM_AddRecordOnlineComposingTheBatch(benchmark::State& state)
{
    AddRecord(state, true);
}
BENCHMARK(BM_AddRecordOnlineComposingTheBatch)->Unit(benchmark::kMicrosecond);

void BM_ShownBalanceRead(benchmark::State& state)
{
    MarketBench bench(true);
    QVServer::Server::RegisterFrameworkServerObjects();
    QVServer::Server::ServerCache cache;
    auto market = std::make_shared<QVMarket::Market::MarketManager>();
    market->Initialise(nullptr);
    const Dynamic resources = QVServer::JSON::JsonDecode(
        R"({"hits": {"bank": {"object_id": "bank", "object_type": "bank", "balances": {"coin": 5000, "gem": 3}}},)"
        R"( "order": ["bank"]})");
    market->GetBankManager()->GetBankSuccess(
        std::make_shared<QVServer::Server::ResponseObjectHandler>(*resources.AsTable(), &cache));
    for (int i = 0; i < 20; ++i) {
        market->DoCurrencyTransaction("coin", -i - 1, "spend");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(market->GetBalanceForCurrency("coin"));
    }
    state.counters["balance"] = market->GetBalanceForCurrency("coin");
}
BENCHMARK(BM_ShownBalanceRead)->Unit(benchmark::kNanosecond);

void BM_ReloadPendingAtStartUp(benchmark::State& state)
{
    MarketBench bench(true);
    bench.StorePending(PENDING);
    std::size_t reloaded = 0;
    for (auto _ : state) {
        auto journal = std::make_shared<MutationHistoryManager>();
        journal->Initialise();
        reloaded = journal->PendingCount();
        benchmark::DoNotOptimize(reloaded);
    }
    state.counters["reloaded"] = static_cast<double>(reloaded);
}
BENCHMARK(BM_ReloadPendingAtStartUp)->Unit(benchmark::kMillisecond);

void BM_ConfirmPendingAtOnce(benchmark::State& state)
{
    MarketBench bench(false);
    for (auto _ : state) {
        state.PauseTiming();
        bench.StorePending(PENDING);
        auto journal = std::make_shared<MutationHistoryManager>();
        journal->Initialise();
        state.ResumeTiming();
        journal->ClearQueue(PENDING);
        benchmark::DoNotOptimize(journal->PendingCount());
    }
}
BENCHMARK(BM_ConfirmPendingAtOnce)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
