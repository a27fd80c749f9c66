#include "apps/gorsedale-backend/EndpointsCrossPromotion.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/gorsedale-backend/BackendFixtures.h"
#include "apps/gorsedale-backend/EndpointsBank.h"

namespace GorsedaleBackend
{

namespace
{

// Lower-case letters, digits, "_" and "-", then one of the served extensions: nothing else is
// looked up, so no request path reaches outside the media folder.
bool IsMediaName(std::string_view name)
{
    for (const std::string_view extension : {std::string_view(".qvv"), std::string_view(".png")})
    {
        if (name.size() > extension.size() && name.ends_with(extension))
        {
            const std::string_view stem = name.substr(0, name.size() - extension.size());
            return std::all_of(stem.begin(), stem.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            });
        }
    }
    return false;
}

Answer ServeMedia(EndpointCall& call)
{
    const std::string& name = call.captures.at(0);
    if (!IsMediaName(name))
    {
        return BackendService::Error(404);
    }
    std::ifstream file(DefaultFixturesDirectory() / CROSS_PROMOTION_MEDIA_FOLDER / name, std::ios::binary);
    if (!file)
    {
        return BackendService::Error(404);
    }
    return Answer{200, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
}

}

void AddCrossPromotionEndpoints(BackendService& service)
{
    service.AddEndpoint({"GET", "cross-promotion", true, [](EndpointCall& call) {
                             return HitsWithHelpers(call, "cross-promotion", {"cross-promotion-locations"});
                         }});
    service.AddEndpoint({"GET", "xpromo/query", true,
                         [](EndpointCall& call) { return HitsWithHelpers(call, "xpromo", {"xpromo-creatives"}); }});
    service.AddEndpoint({"GET", std::string(CROSS_PROMOTION_MEDIA_ROUTE) + "/{name}", false, ServeMedia});
}

}
