#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Analytics/PartialOnlineData.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVMarket::Market
{

// The local journal of soft-currency and inventory changes. Every change is written first as a
// numbered record in the preference store (so that it survives a restart) and into memory (so
// that shown balances include it at once), then uploaded in batches through "partial-online-data"
// and dropped once the back end reports an index at or above its own.
//
// Contracts:
// - Pending records are exactly the store keys "transhist_transaction_" + n with n above the
//   confirmed index ("last_transhist_transaction_id") and below the next index
//   ("transhist_transaction_id"). A stored record that is missing or unreadable in that range is
//   skipped at start-up.
// - Only a positive bank change of the same currency and type right after a valid bank record
//   merges into it; a spend and every inventory change make their own record.
// - A send is triggered by a spend, the tenth new record since the last trigger, or a change made
//   more than the time-out after the last batch started (the first change of a process with no
//   batch yet). Batches carry every pending record in index order; records stay until confirmed.
// - The confirmed index never goes down: a late answer of an earlier batch removes what it
//   confirms and leaves the higher index. An answer whose first hit is no mutation-history record
//   confirms nothing.
// - Pending sums are cached per key and refreshed when that key changes or records are confirmed.
// The store is flushed by the framework on pause and quit, not here. Main thread only; must be
// held by a shared_ptr (answers that arrive after it is gone are dropped).
class MutationHistoryManager : public std::enable_shared_from_this<MutationHistoryManager>
{
public:
    using ObjectType = QVServer::Requests::PartialOnlineData::ObjectType;
    using Mutation = QVServer::Requests::PartialOnlineData::Mutation;

    static constexpr std::string_view MUTATION_INDEX = "transhist_transaction_id";
    static constexpr std::string_view LAST_MUTATION_INDEX = "last_transhist_transaction_id";
    static constexpr std::string_view TRANSACTION = "transhist_transaction_";
    static constexpr std::int32_t DEFAULT_TIMEOUT = 10000;  // ms after the last batch
    static constexpr std::int32_t DEFAULT_POSITIVE_MUTATIONS_COUNT = 10;
    static constexpr std::string_view TYPE_TRANSACTION = "transaction";
    static constexpr std::string_view DEFAULT_BANK_DESCRIPTION = "none";

    MutationHistoryManager();

    // Reads the remote journal settings, reloads the pending records and starts a send of them.
    // Called once, by the market.
    void Initialise();

    // False for amount 0; else AddMutation of a bank change. A missing description is "none".
    bool DoBankTransaction(const std::string& currencyId, std::int32_t amount,
                           std::optional<std::string> description = std::nullopt);
    // False for amount 0; else AddMutation of an inventory change without description.
    bool DoInventoryTransaction(const std::string& inventoryCode, std::int32_t amount);
    // Journals a change; true when it was taken. Offline, a key with a cap refuses a change that
    // would take its pending sum above the cap. A bank change raises `CurrencyUpdated`.
    bool AddMutation(ObjectType type, const std::string& mutationType, const std::string& objectkey,
                     std::int32_t amount, std::optional<std::string> description);

    // The cached pending sum of a key, computed on first read.
    std::int32_t GetBankMutation(std::string_view currencyId);
    std::int32_t GetInventoryMutation(std::string_view inventoryCode);
    // The pending sum of an item code, computed on each call.
    std::int32_t GetInventoryItemBalance(std::string_view code) const;
    // Sums a key's pending records, caches the sum and returns it.
    std::int32_t CalculateMutation(std::string_view objectKey, ObjectType type);
    std::int32_t CalculateBankMutation(std::string_view currencyId)
    {
        return CalculateMutation(currencyId, ObjectType::BANK);
    }
    std::int32_t CalculateInventoryMutation(std::string_view inventoryCode)
    {
        return CalculateMutation(inventoryCode, ObjectType::INVENTORY);
    }

    // 0 when unset.
    std::int32_t GetMutationCap(std::string_view objectKey, ObjectType type) const;
    void SetMutationCap(const std::string& objectKey, ObjectType type, std::int32_t newCap);

    // More than the time-out has passed since the last batch started.
    bool TimeOut() const;
    // Makes the record the valid merge candidate.
    void SetLastMutation(const Mutation& mutation);

    // Starts a batch when a trigger fired since the last one, or when forced.
    void RequestSendToServer(bool forceSend);
    // Drops every record up to the index (never lowering the confirmed index).
    void ClearQueue(std::int32_t untilMutationIndex);

    // The stored text of a record: compact JSON of the six fields in order, e.g.
    // {"mutationIndex":7,"amount":-50,"type":"transaction","description":"none","objectType":0,"objectKey":"coin"}.
    static std::string ToJson(const Mutation& mutation);
    // A stored record read back; none unless it has the six fields with their kinds, a type,
    // an object type of 0 or 1 and a non-zero amount.
    static std::optional<Mutation> FromJson(std::string_view text);

    // For the host's summary, tests and benchmarks.
    std::int32_t GetCurrentMutationIndex() const { return m_currentMutationIndex; }
    std::int32_t GetLastMutationIndexSent() const { return m_lastMutationIndexSent; }
    std::size_t PendingCount() const;
    std::int32_t BatchesStarted() const { return m_batchesStarted; }
    std::int32_t GetTimeOutMax() const { return m_timeOutMax; }
    std::int32_t GetMutationCountMax() const { return m_mutationCountMax; }

private:
    using MutationTree = std::map<std::string, std::vector<Mutation>, std::less<>>;
    using ValueTable = std::map<std::string, std::int32_t, std::less<>>;

    void AddMutationInternal(ObjectType type, const std::string& mutationType, const std::string& objectkey,
                             std::int32_t amount, std::optional<std::string> description);
    bool IsRequiredNewTransaction(ObjectType type, const std::string& mutationType, const std::string& objectkey,
                                  std::int32_t amount) const;
    void AddMutationToTree(const Mutation& mutation);
    void SaveTransactionToDisk(const Mutation& mutation);
    void BumpMutationIndex();
    void CheckIfNeedsSendToServer(std::int32_t amount);
    void LoadMutationTreeFromDisk();
    bool TransactionExistOnDisk(std::int32_t index) const;
    std::optional<Mutation> LoadTransactionFromDisk(std::int32_t index) const;
    void DeleteTransactionFromDisk(std::int32_t index);
    std::vector<Mutation> ComposeAllServerMutationsList() const;
    static int CompareMutations(const Mutation& a, const Mutation& b);
    void
    SendPartialOnlineDataSuccessCallback(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler);
    void SendPartialOnlineDataErrorCallback();
    // The last record, while it is still pending; null otherwise.
    Mutation* FindLastMutation();

    MutationTree& TreeOf(ObjectType type)
    {
        return type == ObjectType::BANK ? m_bankMutationTree : m_inventoryMutationTree;
    }
    const MutationTree& TreeOf(ObjectType type) const
    {
        return type == ObjectType::BANK ? m_bankMutationTree : m_inventoryMutationTree;
    }
    ValueTable& ValuesOf(ObjectType type)
    {
        return type == ObjectType::BANK ? m_bankMutationValue : m_inventoryMutationValue;
    }

    ValueTable m_bankCapTree;
    ValueTable m_inventoryCapTree;
    MutationTree m_bankMutationTree;
    MutationTree m_inventoryMutationTree;
    Mutation m_lastMutation;
    bool m_lastMutationIsValid = false;
    ValueTable m_bankMutationValue;
    ValueTable m_inventoryMutationValue;
    std::int32_t m_lastMutationIndexSent = 0;
    std::int32_t m_currentMutationIndex = 1;
    std::int64_t m_timeStamp = 0;
    bool m_canSendToServer = false;
    std::int32_t m_positiveMutationCount = 0;
    std::int32_t m_timeOutMax = DEFAULT_TIMEOUT;
    std::int32_t m_mutationCountMax = DEFAULT_POSITIVE_MUTATIONS_COUNT;
    std::int32_t m_batchesStarted = 0;
};

}
