#pragma once

#include <string_view>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The soft economy's journal and images:
// - POST partial-online-data applies each entry of "queue" above the player's applied index, in
//   index order, to the player's own bank ("bank": "currency_code") or inventory
//   ("base_inventory": "item_code") by its "amount" (a bank balance never below 0), stores the
//   highest index in the player's "mutation_history_data" record and answers that record as the
//   hit, with the player's bank and inventory as helper objects when "returned_object_types" asks
//   for them. Entries at or below the applied index are skipped, so a repeated batch changes
//   nothing. A malformed queue or entry is answered 400 and applies nothing.
// - GET market-images/{name} (unsigned), the offers' image host, serves a PNG of the fixtures'
//   "images" folder; only names of lower-case letters, digits, "_" and "-" ending in ".png" are
//   looked up.
// Registered before the endpoints they take over.
void AddMarketEndpoints(BackendService& service);

constexpr std::string_view MARKET_IMAGES_ROUTE = "market-images";
constexpr std::string_view MARKET_IMAGES_FOLDER = "images";

}
