#pragma once

#include <string_view>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The reports the game sends: PUT gdpr/consent (merges each answer of "consent_list" into the
// player's "gdpr_consent_record" by consent id and answers it as a hit), POST analytics_events
// (accepts a list of event records), POST mopub-impressions (accepts one impression record whose
// "ildr_response" is JSON text) and POST partial-online-data (records the highest applied
// journal index of "queue" in the player's "mutation_history_data", answered as a hit, with the
// player's bank and inventory as helper objects when "returned_object_types" asks for them).
// Malformed arguments are answered 400.
void AddConsentEndpoints(BackendService& service);
void AddAnalyticsEndpoints(BackendService& service);
void AddRevenueEndpoints(BackendService& service);

constexpr std::string_view CONSENT_COLLECTION = "gdpr";
constexpr std::string_view MUTATION_HISTORY_COLLECTION = "mutation-history";

}
