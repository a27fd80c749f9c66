/*
 * Turns a list of balance changes into the nested tables of one upload and posts it through the
 * shared hub helper. Each entry carries its index and object type at the top, and the details of
 * the change in an inner table.
 */
#include "records/Analytics/PartialOnlineData.h"

#include <utility>

#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

void PartialOnlineData::PartialOnlineDataOptions::UpdateArgs(Dynamic::Table& args) const
{
    BaseOptions::UpdateArgs(args);
    Dynamic::List queue;
    queue.reserve(m_data.size());
    for (const Mutation& mutation : m_data)
    {
        // This one test picks both the name of the key field and the object type, so the two
        // agree. A BANK entry with index 7, amount -50 and key "gold" gives object_type "bank",
        // mutation_index 7 and parameters holding amount -50 and currency_code "gold".
        const bool inventory = mutation.objectType == ObjectType::INVENTORY;
        Dynamic::Table parameters;
        parameters.Set("type", Dynamic(mutation.type));
        parameters.Set("amount", Dynamic(mutation.amount));
        parameters.Set("description", Dynamic(mutation.description));
        parameters.Set(inventory ? "item_code" : "currency_code", Dynamic(mutation.objectKey));
        Dynamic::Table entry;
        entry.Set("mutation_index", Dynamic(mutation.mutationIndex));
        entry.Set("parameters", Dynamic(std::move(parameters)));
        entry.Set("object_type", Dynamic(inventory ? INVENTORY_OBJECT : BANK_OBJECT));
        queue.push_back(Dynamic(std::move(entry)));
    }
    args.Set("queue", Dynamic(std::move(queue)));
    // An absent list leaves the argument out, while a list that is present but empty is still
    // sent, as an empty list.
    if (m_returnedTypes)
    {
        Dynamic::List types;
        for (const std::string& type : *m_returnedTypes)
        {
            types.push_back(Dynamic(type));
        }
        args.Set("returned_object_types", Dynamic(std::move(types)));
    }
}

std::string PartialOnlineData::SendPartialOnlineData(const PartialOnlineDataOptions& requestOptions,
                                                     Server::QueueCallbacks::ErrorCallback errorCallback,
                                                     Server::QueueCallbacks::FinishedCallback successCallback)
{
    return Detail::SendThroughHub(Detail::MakeListRequest("POST", ENDPOINT, false), requestOptions,
                                  std::move(errorCallback), std::move(successCallback), {});
}

}
