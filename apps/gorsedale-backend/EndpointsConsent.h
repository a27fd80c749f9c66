#pragma once

#include <string_view>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The reports the game sends: PUT gdpr/consent (merges each answer of "consent_list" into the
// player's "gdpr_consent_record" by consent id and answers it as a hit), POST analytics_events
// (accepts a list of event records) and POST mopub-impressions (accepts one impression record whose
// "ildr_response" is JSON text). The balance journal's upload is the market's (EndpointsMarket.h).
// Malformed arguments are answered 400.
void AddConsentEndpoints(BackendService& service);
void AddAnalyticsEndpoints(BackendService& service);
void AddRevenueEndpoints(BackendService& service);

constexpr std::string_view CONSENT_COLLECTION = "gdpr";
constexpr std::string_view MUTATION_HISTORY_COLLECTION = "mutation-history";

}
