#include "apps/gorsedale-backend/EndpointsConsent.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "apps/gorsedale-backend/EndpointsBank.h"

namespace GorsedaleBackend
{

namespace
{

bool IsConsentStatus(std::string_view status)
{
    return status == "consented" || status == "refused";
}

// The player's one consent record; its id is derived from the player, so a second answer of the
// same consent replaces the first instead of adding a record.
Answer UpdateConsent(EndpointCall& call)
{
    const DynamicList* answers = call.request.args["consent_list"].AsList();
    if (answers == nullptr)
    {
        return BackendService::Error(400, "consent_list must be a list");
    }
    const std::string& playerId = call.player->playerId;
    const std::string id = "gdpr_consent_" + playerId;
    Dynamic record = call.store.FindObject(CONSENT_COLLECTION, playerId, id).value_or(Dynamic::MakeTable());
    record.Set("object_id", Dynamic(id));
    record.Set("object_type", Dynamic("gdpr_consent_record"));
    Dynamic consents = record["consents"].IsList() ? record["consents"] : Dynamic::MakeList();
    for (const Dynamic& answer : *answers)
    {
        const std::string_view consentId = answer["consent_id"].AsString();
        if (!answer.IsTable() || consentId.empty() || !IsConsentStatus(answer["status"].AsString()) ||
            !answer["device_time"].IsInteger())
        {
            return BackendService::Error(400, "a consent answer needs consent_id, status and device_time");
        }
        bool replaced = false;
        for (Dynamic& stored : *consents.AsList())
        {
            if (stored["consent_id"].AsString() == consentId)
            {
                stored = answer;
                replaced = true;
            }
        }
        if (!replaced)
        {
            consents.Append(answer);
        }
    }
    record.Set("consents", std::move(consents));
    if (!call.store.PutObject(CONSENT_COLLECTION, playerId, record, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }
    std::optional<Dynamic> stored = call.store.FindObject(CONSENT_COLLECTION, playerId, id);
    return BackendService::Success(200, BackendService::HitsOf({stored.value_or(record)}), call.nowMilliseconds);
}

Answer AcceptAnalytics(EndpointCall& call)
{
    if (!call.request.args["events"].IsList())
    {
        return BackendService::Error(400, "events must be a list");
    }
    return BackendService::Success(200, BackendService::HitsOf({}), call.nowMilliseconds);
}

Answer AcceptImpression(EndpointCall& call)
{
    const Dynamic& args = call.request.args;
    if (!args["ildr_response"].IsString() || !args["vendor_id"].IsString() || !args["device_time_ms"].IsInteger())
    {
        return BackendService::Error(400, "an impression needs vendor_id, ildr_response as text and device_time_ms");
    }
    return BackendService::Success(200, BackendService::HitsOf({}), call.nowMilliseconds);
}

Answer AcceptJournal(EndpointCall& call)
{
    const DynamicList* queue = call.request.args["queue"].AsList();
    if (queue == nullptr)
    {
        return BackendService::Error(400, "queue must be a list");
    }
    const std::string& playerId = call.player->playerId;
    const std::string id = "mutation_history_" + playerId;
    Dynamic record = call.store.FindObject(MUTATION_HISTORY_COLLECTION, playerId, id).value_or(Dynamic::MakeTable());
    std::int32_t latest = record["current_mutation_index"].AsInt32(0);
    for (const Dynamic& entry : *queue)
    {
        if (!entry["mutation_index"].IsInt32() || !entry["parameters"].IsTable())
        {
            return BackendService::Error(400, "a journal entry needs mutation_index and parameters");
        }
        latest = std::max(latest, entry["mutation_index"].AsInt32());
    }
    record.Set("object_id", Dynamic(id));
    record.Set("object_type", Dynamic("mutation_history_data"));
    record.Set("current_mutation_index", Dynamic(latest));
    if (!call.store.PutObject(MUTATION_HISTORY_COLLECTION, playerId, record, call.nowMilliseconds))
    {
        return BackendService::Error(500);
    }
    Dynamic resources =
        BackendService::HitsOf({call.store.FindObject(MUTATION_HISTORY_COLLECTION, playerId, id).value_or(record)});
    Dynamic helpers = Dynamic::MakeTable();
    if (const DynamicList* types = call.request.args["returned_object_types"].AsList())
    {
        for (const Dynamic& type : *types)
        {
            std::pair<std::string_view, std::string_view> where;
            if (type.AsString() == "bank")
            {
                where = {BANK_COLLECTION, BANK_ID};
            }
            else if (type.AsString() == "base_inventory")
            {
                where = {INVENTORY_COLLECTION, INVENTORY_ID};
            }
            else
            {
                continue;
            }
            if (std::optional<Dynamic> own = call.store.FindObject(where.first, playerId, where.second))
            {
                helpers.Set(where.second, std::move(*own));
            }
        }
    }
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}

}

void AddConsentEndpoints(BackendService& service)
{
    service.AddEndpoint({"PUT", "gdpr/consent", true, UpdateConsent});
}

void AddAnalyticsEndpoints(BackendService& service)
{
    service.AddEndpoint({"POST", "analytics_events", true, AcceptAnalytics});
    service.AddEndpoint({"POST", "partial-online-data", true, AcceptJournal});
}

void AddRevenueEndpoints(BackendService& service)
{
    service.AddEndpoint({"POST", "mopub-impressions", true, AcceptImpression});
}

}
