#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of the balance-journal upload. Main thread only.
class PartialOnlineData
{
public:
    static constexpr std::string_view ENDPOINT = "partial-online-data";
    static constexpr std::string_view BANK_OBJECT = "bank";
    static constexpr std::string_view INVENTORY_OBJECT = "base_inventory";

    // Which balance a journal entry changes.
    enum class ObjectType
    {
        BANK,
        INVENTORY,
    };

    // One journal entry as the soft economy's balance journal keeps it.
    struct Mutation
    {
        std::int32_t mutationIndex = 0;
        std::int32_t amount = 0;
        std::string type;
        std::string description;
        ObjectType objectType = ObjectType::BANK;
        std::string objectKey;  // a currency code (BANK) or an item code (INVENTORY)
    };

    // The base arguments, then "queue" (one table per entry, in list order) and
    // "returned_object_types" only when given.
    class PartialOnlineDataOptions : public Server::BaseOptions
    {
    public:
        PartialOnlineDataOptions() = default;
        PartialOnlineDataOptions(std::vector<Mutation> data, std::optional<std::vector<std::string>> returnedTypes)
            : m_data(std::move(data)), m_returnedTypes(std::move(returnedTypes))
        {
        }

        std::vector<Mutation> m_data;
        std::optional<std::vector<std::string>> m_returnedTypes;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    PartialOnlineData() = delete;

    // POST "partial-online-data", not cached to disk, with the options' request group and cache
    // time-out, no cache callback and no response time-out, queued through the hub. Returns the
    // queue key; empty when the hub holds no back-end client.
    static std::string SendPartialOnlineData(const PartialOnlineDataOptions& requestOptions,
                                             Server::QueueCallbacks::ErrorCallback errorCallback,
                                             Server::QueueCallbacks::FinishedCallback successCallback);
};

}
