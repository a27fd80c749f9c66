// A balance-journal record read back from the preference store is outside input: the store file
// may be old, edited or torn. Any text must either be refused or read into a record whose stored
// form reads back to the same record; and a journal started over a store holding the text as its
// only pending record must reload at most that one record, with its amount as the pending sum,
// without anything thrown.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "monetisation/Market/MutationHistoryManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using QVMarket::Market::MutationHistoryManager;

bool Same(const MutationHistoryManager::Mutation& a, const MutationHistoryManager::Mutation& b)
{
    return a.mutationIndex == b.mutationIndex && a.amount == b.amount && a.type == b.type &&
           a.description == b.description && a.objectType == b.objectType && a.objectKey == b.objectKey;
}

Platform::Application& App()
{
    static std::filesystem::path s_directory = [] {
        std::error_code error;
        std::filesystem::path root = std::filesystem::temp_directory_path(error);
        if (error) {
            root = ".";
        }
        std::filesystem::path directory = root / ("qv-fuzz-market-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory, error);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(s_directory, ignored);
        });
        return directory;
    }();
    static Platform::Application s_app(Platform::ApplicationConfig{.dataDir = s_directory});
    // Offline, so that no batch is composed for a back-end that is not there.
    s_app.Service<Platform::Reachability>().Set(Platform::NetworkType::None);
    return s_app;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = MutationHistoryManager::FromJson(text);
    if (record) {
        const auto again = MutationHistoryManager::FromJson(MutationHistoryManager::ToJson(*record));
        if (!again || !Same(*record, *again)) {
            std::abort();
        }
    }

    Platform::PreferenceStore& store = App().Service<Platform::PreferenceStore>();
    store.DeleteAll();
    store.SetInt(MutationHistoryManager::MUTATION_INDEX, 2);
    store.SetInt(MutationHistoryManager::LAST_MUTATION_INDEX, 0);
    store.SetString(std::string(MutationHistoryManager::TRANSACTION) + "1", text);
    auto journal = std::make_shared<MutationHistoryManager>();
    journal->Initialise();
    const std::size_t pending = journal->PendingCount();
    if (pending != (record ? 1u : 0u)) {
        std::abort();
    }
    if (record) {
        const std::int32_t sum = record->objectType == MutationHistoryManager::ObjectType::BANK
                                     ? journal->GetBankMutation(record->objectKey)
                                     : journal->GetInventoryMutation(record->objectKey);
        if (sum != record->amount) {
            std::abort();
        }
    }
    return 0;
}
