/*
 * Keeps a journal of bank and inventory changes that the back end has not confirmed yet, in memory
 * and in the preference store. A change becomes a numbered record or merges into the last one, and
 * its key's cached sum is refreshed. Records go out together in index order once a trigger allows
 * it, and an answer naming the highest confirmed index removes those up to it. Two indices tie
 * this together: the next free one and the last confirmed one, with the pending records between
 * them.
 */
#include "monetisation/Market/MutationHistoryManager.h"

#include <algorithm>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/JSON.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/Market/MarketEvents.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonText.h"
#include "platform/storage/PreferenceStore.h"
#include "records/Analytics/MutationHistoryData.h"
#include "records/GameSettings/GameSettings.h"

namespace QVMarket::Market
{

namespace
{

// Null when no application exists. Callers then skip storage, and the journal lives in memory
// only.
Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

bool IsOnline()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

std::int64_t Now()
{
    return QVCore::Utils::TimeUtils::GetEpochTimeMills();
}

// Saving, loading and deleting all build the key here, so they agree on it: the record with index
// 7 is stored under the prefix followed by "7". Changing the form would orphan the records already
// stored.
std::string TransactionKey(std::int32_t index)
{
    std::string key(MutationHistoryManager::TRANSACTION);
    key += std::to_string(index);
    return key;
}

// 32-bit sums that saturate, so that a journal of huge amounts cannot wrap a balance round.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}

MutationHistoryManager::MutationHistoryManager() = default;

void MutationHistoryManager::Initialise()
{
    if (QVCore::GameSettingsAccess* settingsAccess = QVCore::Zazoruze::GameSettings())
    {
        if (auto settings = settingsAccess->GetGameSettings(); settings && settings->mutationHistorySettings)
        {
            // The settings can only raise these limits: a value below the built-in default is
            // replaced by that default. Without settings both members keep the values they had.
            m_timeOutMax = std::max(settings->mutationHistorySettings->defaultTimeOut, DEFAULT_TIMEOUT);
            m_mutationCountMax = std::max(settings->mutationHistorySettings->defaultPositiveMutationsCount,
                                          DEFAULT_POSITIVE_MUTATIONS_COUNT);
        }
    }
    // Loading comes first so that changes left from the last run are in the first batch. That send
    // is forced, because no trigger has necessarily been met yet.
    LoadMutationTreeFromDisk();
    RequestSendToServer(true);
}

bool MutationHistoryManager::DoBankTransaction(const std::string& currencyId, std::int32_t amount,
                                               std::optional<std::string> description)
{
    if (amount == 0)
    {
        return false;
    }
    return AddMutation(ObjectType::BANK, std::string(TYPE_TRANSACTION), currencyId, amount, std::move(description));
}

bool MutationHistoryManager::DoInventoryTransaction(const std::string& inventoryCode, std::int32_t amount)
{
    if (amount == 0)
    {
        return false;
    }
    return AddMutation(ObjectType::INVENTORY, std::string(TYPE_TRANSACTION), inventoryCode, amount, std::nullopt);
}

// Returns true when the change was recorded, not when it was sent. Online the cap is not
// consulted; offline a change over the cap is refused before anything is altered.
bool MutationHistoryManager::AddMutation(ObjectType type, const std::string& mutationType, const std::string& objectkey,
                                         std::int32_t amount, std::optional<std::string> description)
{
    if (IsOnline())
    {
        AddMutationInternal(type, mutationType, objectkey, amount, std::move(description));
        RequestSendToServer(false);
    }
    else
    {
        // A cap is a ceiling on what may pile up unconfirmed while offline.
        const std::int32_t cap = GetMutationCap(objectkey, type);
        // A cap of 0 means no cap. With a cap of 100 and 80 pending, +20 reaches 100 and is
        // accepted, while +30 makes 110 and is refused. The sum is taken in 64 bits so that it
        // cannot wrap below the cap.
        if (cap != 0 &&
            static_cast<std::int64_t>(CalculateMutation(objectkey, type)) + static_cast<std::int64_t>(amount) > cap)
        {
            return false;
        }
        AddMutationInternal(type, mutationType, objectkey, amount, std::move(description));
    }
    // The balance getters read the cached sum, so it must be refreshed before the event; otherwise
    // a handler that redraws the balance would show the old one.
    CalculateMutation(objectkey, type);
    if (type == ObjectType::BANK)
    {
        Events::MarketEvents::SendEventCurrencyUpdate();
    }
    return true;
}

void MutationHistoryManager::AddMutationInternal(ObjectType type, const std::string& mutationType,
                                                 const std::string& objectkey, std::int32_t amount,
                                                 std::optional<std::string> description)
{
    // Even when a merge is allowed, the last record may have been confirmed and removed in the
    // meantime. The search then gives null and a new record is made.
    Mutation* last = IsRequiredNewTransaction(type, mutationType, objectkey, amount) ? nullptr : FindLastMutation();
    if (last == nullptr)
    {
        Mutation mutation;
        mutation.mutationIndex = m_currentMutationIndex;
        mutation.amount = amount;
        mutation.type = mutationType;
        mutation.objectType = type;
        mutation.objectKey = objectkey;
        if (description)
        {
            mutation.description = std::move(*description);
        }
        else if (type == ObjectType::BANK)
        {
            // Only a bank record gets the default text; an inventory record without a description
            // keeps the field's initial value.
            mutation.description = DEFAULT_BANK_DESCRIPTION;
        }
        AddMutationToTree(mutation);
        SaveTransactionToDisk(mutation);
        BumpMutationIndex();
        // The tree holds its own copy, which is the one summed and sent; this one serves only to
        // decide whether the next change may merge. The move comes last because the lines above
        // still read the record.
        m_lastMutation = std::move(mutation);
        m_lastMutationIsValid = true;
        // Counts new records, not merges. A negative change is counted as well, but the check
        // below resets the count to 0 straight after it.
        ++m_positiveMutationCount;
    }
    else
    {
        // Merges in place: +5 "win" followed by +3 "bonus" becomes 8 "win;bonus". The separator is
        // added even when the new change has no description. The index stays the same, so saving
        // overwrites the stored record.
        last->amount = SaturatingAdd(last->amount, amount);
        if (last->objectType == ObjectType::BANK)
        {
            last->description += ';';
            if (description)
            {
                last->description += *description;
            }
        }
        SaveTransactionToDisk(*last);
        m_lastMutation = *last;
    }
    CheckIfNeedsSendToServer(amount);
}

// Only a positive bank change may merge, and only into a bank record with the same key and type.
// The test on the last record's object type matters when an inventory code equals a currency id,
// since the keys alone would then match.
bool MutationHistoryManager::IsRequiredNewTransaction(ObjectType type, const std::string& mutationType,
                                                      const std::string& objectkey, std::int32_t amount) const
{
    return type == ObjectType::INVENTORY || amount < 0 || !m_lastMutationIsValid ||
           m_lastMutation.objectType == ObjectType::INVENTORY || m_lastMutation.objectKey != objectkey ||
           m_lastMutation.type != mutationType;
}

// Finds the record in the tree from its remembered copy. Comparing the index proves that the tail
// is still that record and not an older one left after a clear-out. The pointer is valid only
// until that key's list next changes.
MutationHistoryManager::Mutation* MutationHistoryManager::FindLastMutation()
{
    MutationTree& tree = TreeOf(m_lastMutation.objectType);
    const auto it = tree.find(m_lastMutation.objectKey);
    if (it == tree.end() || it->second.empty() || it->second.back().mutationIndex != m_lastMutation.mutationIndex)
    {
        return nullptr;
    }
    return &it->second.back();
}

// Records are appended in rising index order, both when made and when reloaded, so the last
// element of a key's list is its newest. `FindLastMutation` relies on that.
void MutationHistoryManager::AddMutationToTree(const Mutation& mutation)
{
    if (mutation.type.empty())
    {
        return;
    }
    MutationTree& tree = TreeOf(mutation.objectType);
    auto it = tree.find(mutation.objectKey);
    if (it == tree.end())
    {
        it = tree.emplace(mutation.objectKey, std::vector<Mutation>()).first;
    }
    it->second.push_back(mutation);
}

void MutationHistoryManager::SaveTransactionToDisk(const Mutation& mutation)
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetString(TransactionKey(mutation.mutationIndex), ToJson(mutation));
    }
}

// The stored number is the next free index, one past the newest record, and the reload walk stops
// just before it. It is kept across runs so that a new record does not reuse the key of a pending
// one.
void MutationHistoryManager::BumpMutationIndex()
{
    ++m_currentMutationIndex;
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetInt(MUTATION_INDEX, m_currentMutationIndex);
    }
}

// Opens the way for a batch on a negative change, on enough new records or when the time since the
// last batch runs out. With a limit of 3, the third new record does it. It only sets the flag;
// `AddMutation` sends when online, and offline the flag stays set for a later request.
void MutationHistoryManager::CheckIfNeedsSendToServer(std::int32_t amount)
{
    if (amount < 0 || m_positiveMutationCount >= m_mutationCountMax || TimeOut())
    {
        m_positiveMutationCount = 0;
        m_canSendToServer = true;
        // Nothing may merge into a record that a batch may already carry.
        m_lastMutationIsValid = false;
    }
}

// Measured in milliseconds from the time the last batch was composed, not from its answer.
bool MutationHistoryManager::TimeOut() const
{
    return Now() - m_timeStamp > static_cast<std::int64_t>(m_timeOutMax);
}

void MutationHistoryManager::SetLastMutation(const Mutation& mutation)
{
    m_lastMutation = mutation;
    m_lastMutationIsValid = true;
}

void MutationHistoryManager::LoadMutationTreeFromDisk()
{
    m_bankMutationTree.clear();
    m_inventoryMutationTree.clear();
    Platform::PreferenceStore* store = Store();
    if (store == nullptr)
    {
        return;
    }
    // In an empty store the defaults are 1 for the next index and 0 for the confirmed one, which
    // leaves nothing between them. With 8 and 4 stored, the walk below visits 5, 6 and 7.
    m_currentMutationIndex = store->GetInt(MUTATION_INDEX, 1);
    m_lastMutationIndexSent = store->GetInt(LAST_MUTATION_INDEX, 0);
    // Widened, so that a stored index at the top of the range cannot make the walk wrap.
    for (std::int64_t index = static_cast<std::int64_t>(m_lastMutationIndexSent) + 1; index < m_currentMutationIndex;
         ++index)
    {
        const auto narrow = static_cast<std::int32_t>(index);
        // Gaps are normal and are passed over; one missing or unreadable record does not stop the
        // later ones from loading.
        if (!TransactionExistOnDisk(narrow))
        {
            continue;
        }
        if (std::optional<Mutation> mutation = LoadTransactionFromDisk(narrow))
        {
            // The key names the record; an index inside the text that disagrees is not trusted.
            mutation->mutationIndex = narrow;
            AddMutationToTree(*mutation);
        }
    }
}

bool MutationHistoryManager::TransactionExistOnDisk(std::int32_t index) const
{
    Platform::PreferenceStore* store = Store();
    return store != nullptr && store->HasKey(TransactionKey(index));
}

std::optional<MutationHistoryManager::Mutation>
MutationHistoryManager::LoadTransactionFromDisk(std::int32_t index) const
{
    Platform::PreferenceStore* store = Store();
    if (store == nullptr)
    {
        return std::nullopt;
    }
    return FromJson(store->GetString(TransactionKey(index)));
}

void MutationHistoryManager::DeleteTransactionFromDisk(std::int32_t index)
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->DeleteKey(TransactionKey(index));
    }
}

// Answers from the cached sum and adds up the records only on the first request for a key. That
// request stores its result, even a 0 for an unknown key, so every change to a key's records must
// be followed by `CalculateMutation`.
std::int32_t MutationHistoryManager::GetBankMutation(std::string_view currencyId)
{
    if (const auto it = m_bankMutationValue.find(currencyId); it != m_bankMutationValue.end())
    {
        return it->second;
    }
    return CalculateMutation(currencyId, ObjectType::BANK);
}

std::int32_t MutationHistoryManager::GetInventoryMutation(std::string_view inventoryCode)
{
    if (const auto it = m_inventoryMutationValue.find(inventoryCode); it != m_inventoryMutationValue.end())
    {
        return it->second;
    }
    return CalculateMutation(inventoryCode, ObjectType::INVENTORY);
}

// Adds up the records directly and leaves the cached sums alone, which is why it can be const.
std::int32_t MutationHistoryManager::GetInventoryItemBalance(std::string_view code) const
{
    std::int32_t sum = 0;
    if (const auto it = m_inventoryMutationTree.find(code); it != m_inventoryMutationTree.end())
    {
        for (const Mutation& mutation : it->second)
        {
            sum = SaturatingAdd(sum, mutation.amount);
        }
    }
    return sum;
}

// The one place that writes the cached sums. Saturation applies at each step, so near the 32-bit
// limits the result depends on the order of the records.
std::int32_t MutationHistoryManager::CalculateMutation(std::string_view objectKey, ObjectType type)
{
    std::int32_t sum = 0;
    const MutationTree& tree = TreeOf(type);
    if (const auto it = tree.find(objectKey); it != tree.end())
    {
        for (const Mutation& mutation : it->second)
        {
            sum = SaturatingAdd(sum, mutation.amount);
        }
    }
    ValueTable& values = ValuesOf(type);
    if (const auto it = values.find(objectKey); it != values.end())
    {
        it->second = sum;
    }
    else
    {
        values.emplace(std::string(objectKey), sum);
    }
    return sum;
}

std::int32_t MutationHistoryManager::GetMutationCap(std::string_view objectKey, ObjectType type) const
{
    const ValueTable& caps = type == ObjectType::BANK ? m_bankCapTree : m_inventoryCapTree;
    const auto it = caps.find(objectKey);
    return it != caps.end() ? it->second : 0;
}

// Replaces an earlier cap for the key; setting 0 lifts it. Records already pending are not
// touched, as the cap is tested only when a change is added offline.
void MutationHistoryManager::SetMutationCap(const std::string& objectKey, ObjectType type, std::int32_t newCap)
{
    ValueTable& caps = type == ObjectType::BANK ? m_bankCapTree : m_inventoryCapTree;
    caps[objectKey] = newCap;
}

std::size_t MutationHistoryManager::PendingCount() const
{
    std::size_t count = 0;
    for (const MutationTree* tree : {&m_bankMutationTree, &m_inventoryMutationTree})
    {
        for (const auto& [key, mutations] : *tree)
        {
            count += mutations.size();
        }
    }
    return count;
}

// Sends all pending records as one batch when a trigger has set the flag or the caller forces it.
// The flag is cleared before the emptiness checks, so a request that finds nothing to send uses it
// up too.
void MutationHistoryManager::RequestSendToServer(bool forceSend)
{
    if (!m_canSendToServer && !forceSend)
    {
        return;
    }
    m_canSendToServer = false;
    // True when no record exists past the confirmed index: with 4 confirmed and 5 as the next free
    // index, nothing is pending. Widening keeps the +1 from overflowing.
    if (static_cast<std::int64_t>(m_lastMutationIndexSent) + 1 >= m_currentMutationIndex)
    {
        return;
    }
    m_timeStamp = Now();
    // Records leave the trees only when confirmed, so those of a batch still unanswered are
    // included again.
    std::vector<Mutation> mutations = ComposeAllServerMutationsList();
    if (mutations.empty())
    {
        return;
    }
    // The list comes grouped by object type and key; sorting by index restores the order in which
    // the changes were made.
    std::sort(mutations.begin(), mutations.end(),
              [](const Mutation& a, const Mutation& b) { return CompareMutations(a, b) < 0; });
    QVServer::Requests::PartialOnlineData::PartialOnlineDataOptions
        options(std::move(mutations),
                std::vector<std::string>{std::string(QVServer::Requests::PartialOnlineData::BANK_OBJECT),
                                         std::string(QVServer::Requests::PartialOnlineData::INVENTORY_OBJECT)});
    options.cacheTimeOut = 0;
    // The answer may arrive after the journal is gone, so the callbacks hold a weak pointer and
    // then do nothing. This needs the journal to be owned by a `shared_ptr`; otherwise the pointer
    // is empty and every answer is ignored.
    const std::weak_ptr<MutationHistoryManager> self = weak_from_this();
    ++m_batchesStarted;
    QVServer::Requests::PartialOnlineData::SendPartialOnlineData(
        options,
        [self](const Dynamic::Table&) {
            if (auto manager = self.lock())
            {
                manager->SendPartialOnlineDataErrorCallback();
            }
        },
        [self](std::shared_ptr<QVServer::Server::ResponseObjectHandler> handler) {
            if (auto manager = self.lock())
            {
                manager->SendPartialOnlineDataSuccessCallback(handler);
            }
        });
}

std::vector<MutationHistoryManager::Mutation> MutationHistoryManager::ComposeAllServerMutationsList() const
{
    std::vector<Mutation> all;
    all.reserve(PendingCount());
    for (const MutationTree* tree : {&m_bankMutationTree, &m_inventoryMutationTree})
    {
        for (const auto& [key, mutations] : *tree)
        {
            all.insert(all.end(), mutations.begin(), mutations.end());
        }
    }
    return all;
}

// Compares rather than subtracts, since a difference of two indices could overflow. Indices are
// unique, so the order is total.
int MutationHistoryManager::CompareMutations(const Mutation& a, const Mutation& b)
{
    if (a.mutationIndex == b.mutationIndex)
    {
        return 0;
    }
    return a.mutationIndex > b.mutationIndex ? 1 : -1;
}

// Writes the server cache out before the confirmed records are deleted, and must keep that order.
// An answer without the history record confirms nothing and leaves the queue as it is. The last
// request is not forced: it sends only if a trigger was met while this batch was under way.
void MutationHistoryManager::SendPartialOnlineDataSuccessCallback(
    const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler)
{
    if (QVCore::ServerAccess* server = QVCore::Zazoruze::Server())
    {
        server->WriteOutCache();
    }
    if (objHandler)
    {
        if (auto data = objHandler->GetHitFromIndex<QVServer::Requests::MutationHistoryData>(0))
        {
            ClearQueue(data->currentMutationIndex);
        }
    }
    RequestSendToServer(false);
}

// A failed batch needs no undoing: its records are still in the trees and the store, and go out
// with the next batch.
void MutationHistoryManager::SendPartialOnlineDataErrorCallback() {}

// Drops the records up to the given index. With 8 as the next index and 4 confirmed, an answer of
// 6 removes 5 and 6 and keeps 7; an answer of 20 is cut to 7.
void MutationHistoryManager::ClearQueue(std::int32_t untilMutationIndex)
{
    // A late answer of an earlier batch must not lower the index, or records already applied
    // would be reloaded and sent again after a restart; and no answer can confirm a record not
    // made yet, or the next records would fall below the confirmed index and be lost on restart.
    untilMutationIndex = std::min(untilMutationIndex, m_currentMutationIndex - 1);
    m_lastMutationIndexSent = std::max(m_lastMutationIndexSent, untilMutationIndex);
    Platform::PreferenceStore* store = Store();
    if (store != nullptr)
    {
        store->SetInt(LAST_MUTATION_INDEX, m_lastMutationIndexSent);
    }
    for (const ObjectType type : {ObjectType::BANK, ObjectType::INVENTORY})
    {
        for (auto& [key, mutations] : TreeOf(type))
        {
            // Moves the records still pending to the front and the confirmed ones to the back. The
            // stable form keeps the pending ones in index order, so the tail remains the newest.
            const auto confirmed = std::stable_partition(mutations.begin(), mutations.end(), [&](const Mutation& m) {
                return m.mutationIndex > untilMutationIndex;
            });
            if (confirmed == mutations.end())
            {
                continue;
            }
            for (auto it = confirmed; it != mutations.end(); ++it)
            {
                DeleteTransactionFromDisk(it->mutationIndex);
            }
            mutations.erase(confirmed, mutations.end());
            // Refreshes the cached sum, which still includes the erased amounts. It changes only
            // the sums, so the loop over the tree stays valid. A key left without records keeps
            // its empty list and a sum of 0.
            CalculateMutation(key, type);
        }
    }
}

// The stored form, read back by `FromJson` in a later run, so field names must match there. The
// object type is written as its number; renumbering the enum would change the meaning of records
// already stored.
std::string MutationHistoryManager::ToJson(const Mutation& mutation)
{
    std::string out;
    out.reserve(96 + mutation.description.size() + mutation.objectKey.size());
    out += "{\"mutationIndex\":";
    out += std::to_string(mutation.mutationIndex);
    out += ",\"amount\":";
    out += std::to_string(mutation.amount);
    out += ",\"type\":";
    Platform::AppendJsonString(out, mutation.type);
    out += ",\"description\":";
    Platform::AppendJsonString(out, mutation.description);
    out += ",\"objectType\":";
    out += std::to_string(static_cast<int>(mutation.objectType));
    out += ",\"objectKey\":";
    Platform::AppendJsonString(out, mutation.objectKey);
    out += '}';
    return out;
}

// Accepts a record only when all six fields are present with the right type, and gives nullopt for
// anything else. An amount of 0 or an empty type is refused too, matching what the journal itself
// will not record.
std::optional<MutationHistoryManager::Mutation> MutationHistoryManager::FromJson(std::string_view text)
{
    bool success = false;
    const Dynamic value = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? value.AsTable() : nullptr;
    if (table == nullptr)
    {
        return std::nullopt;
    }
    const Dynamic* index = table->Find("mutationIndex");
    const Dynamic* amount = table->Find("amount");
    const Dynamic* type = table->Find("type");
    const Dynamic* description = table->Find("description");
    const Dynamic* objectType = table->Find("objectType");
    const Dynamic* objectKey = table->Find("objectKey");
    if (index == nullptr || !index->IsInt32() || amount == nullptr || !amount->IsInt32() || amount->AsInt32() == 0 ||
        type == nullptr || !type->IsString() || type->AsString().empty() || description == nullptr ||
        !description->IsString() || objectType == nullptr || !objectType->IsInt32() || objectKey == nullptr ||
        !objectKey->IsString())
    {
        return std::nullopt;
    }
    // The number is checked against the known kinds before the cast, because a later tree look-up
    // must not meet an enum value that names neither tree.
    const std::int32_t kind = objectType->AsInt32();
    if (kind != static_cast<int>(ObjectType::BANK) && kind != static_cast<int>(ObjectType::INVENTORY))
    {
        return std::nullopt;
    }
    Mutation mutation;
    mutation.mutationIndex = index->AsInt32();
    mutation.amount = amount->AsInt32();
    mutation.type = std::string(type->AsString());
    mutation.description = std::string(description->AsString());
    mutation.objectType = static_cast<ObjectType>(kind);
    mutation.objectKey = std::string(objectKey->AsString());
    return mutation;
}

}
