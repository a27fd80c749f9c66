#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The promotion of the maker's other games: GET cross-promotion (the "cross-promotion" records as
// hits, the "cross-promotion-locations" records as helper objects), GET xpromo/query (the
// "xpromo" records as hits, the "xpromo-creatives" records as helper objects) and GET
// cross-promotion-media/{name} (unsigned), the promo videos (".qvv", the video player's container)
// and backup images (".png") of the fixtures' "cross-promotion-media" folder; only names of
// lower-case letters, digits, "_" and "-" are looked up. A promo's "video_url" that starts with
// BACKEND_ADDRESS_MARK is answered with `baseAddress()` in place of the mark (none: left as stored).
// Registered before the generic collection reads.
void AddCrossPromotionEndpoints(BackendService& service, std::function<std::string()> baseAddress = {});

constexpr std::string_view CROSS_PROMOTION_MEDIA_ROUTE = "cross-promotion-media";
constexpr std::string_view CROSS_PROMOTION_MEDIA_FOLDER = "cross-promotion-media";
constexpr std::string_view BACKEND_ADDRESS_MARK = "{backend}";
}
