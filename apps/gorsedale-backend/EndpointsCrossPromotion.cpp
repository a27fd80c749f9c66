#include "apps/gorsedale-backend/EndpointsCrossPromotion.h"

#include "apps/gorsedale-backend/EndpointsBank.h"

namespace GorsedaleBackend
{

void AddCrossPromotionEndpoints(BackendService& service)
{
    service.AddEndpoint({"GET", "cross-promotion", true, [](EndpointCall& call) {
                             return HitsWithHelpers(call, "cross-promotion", {"cross-promotion-locations"});
                         }});
    service.AddEndpoint({"GET", "xpromo/query", true,
                         [](EndpointCall& call) { return HitsWithHelpers(call, "xpromo", {"xpromo-creatives"}); }});
}

}
