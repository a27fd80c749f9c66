#include "apps/gorsedale-backend/EndpointsBank.h"

namespace GorsedaleBackend
{

void AddLevelEndpoints(BackendService& service)
{
    // The client takes the play order from the helper record and the levels from the hits.
    service.AddEndpoint({"GET", "gorsedale/levels", true, [](EndpointCall& call) {
                             return HitsWithHelpers(call, "gorsedale/levels", {"level-order"});
                         }});
}

}
