/*
 * Merges a player's consent answers into one stored record, and checks the shape of analytics and
 * impression reports before acknowledging them. Each handler reads its arguments from the call and
 * refuses wrong shapes with 400 before anything is written. Only UpdateConsent touches the store;
 * the other two answer with an empty hit list. The Add functions tie each handler to its method
 * and route.
 */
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
    // Starting from the stored list keeps consents that this request does not mention; a missing
    // or non-list value starts as an empty list.
    Dynamic consents = record["consents"].IsList() ? record["consents"] : Dynamic::MakeList();
    for (const Dynamic& answer : *answers)
    {
        const std::string_view consentId = answer["consent_id"].AsString();
        // Merging changes only the local copy, so when the third answer is malformed the two
        // already merged are dropped with it and the store stays as it was.
        if (!answer.IsTable() || consentId.empty() || !IsConsentStatus(answer["status"].AsString()) ||
            !answer["device_time"].IsInteger())
        {
            return BackendService::Error(400, "a consent answer needs consent_id, status and device_time");
        }
        bool replaced = false;
        // New answers join this list at once, so when one request holds the same consent_id twice,
        // the second replaces the first here too.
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
    // Only the outer list is checked; the events themselves are neither looked into nor stored.
    return BackendService::Success(200, BackendService::HitsOf({}), call.nowMilliseconds);
}

Answer AcceptImpression(EndpointCall& call)
{
    const Dynamic& args = call.request.args;
    // The response has to arrive as a string: the same data sent as a nested JSON object is
    // refused, and the text is not parsed here.
    if (!args["ildr_response"].IsString() || !args["vendor_id"].IsString() || !args["device_time_ms"].IsInteger())
    {
        return BackendService::Error(400, "an impression needs vendor_id, ildr_response as text and device_time_ms");
    }
    return BackendService::Success(200, BackendService::HitsOf({}), call.nowMilliseconds);
}
}

void AddConsentEndpoints(BackendService& service)
{
    service.AddEndpoint({"PUT", "gdpr/consent", true, UpdateConsent});
}

void AddAnalyticsEndpoints(BackendService& service)
{
    service.AddEndpoint({"POST", "analytics_events", true, AcceptAnalytics});
}

void AddRevenueEndpoints(BackendService& service)
{
    service.AddEndpoint({"POST", "mopub-impressions", true, AcceptImpression});
}

}
