#pragma once

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

// The promotion of the maker's other games: GET cross-promotion (the "cross-promotion" records as
// hits, the "cross-promotion-locations" records as helper objects) and GET xpromo/query (the
// "xpromo" records as hits, the "xpromo-creatives" records as helper objects). Registered before
// the generic collection reads.
void AddCrossPromotionEndpoints(BackendService& service);

}
