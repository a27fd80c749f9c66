/*
 * Answers the promotion campaign from the store and serves its videos and images from the fixtures
 * folder. Campaign rewrites marked video addresses so that they point at this server, where the
 * media route hands them to ServeMedia. The file name there comes from the request path, so
 * IsMediaName has to accept it before a file path is built.
 */
#include "apps/gorsedale-backend/EndpointsCrossPromotion.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
        // Strictly longer, so a bare ".png" is refused here; all_of would accept its empty stem.
        // The stem may hold no dot or slash, so "a.b.png" and "../a.png" fail as well.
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
    // This check has to come before the path is joined: with an absolute name, the path's "/"
    // operator would drop the folder in front of it.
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

// The campaign with every promo's video address that starts with BACKEND_ADDRESS_MARK moved onto
// this back-end, so that the promo videos of the fixtures are served by whichever port it runs on.
Answer Campaign(EndpointCall& call, const std::function<std::string()>& baseAddress)
{
    const std::string& playerId = call.player->playerId;
    std::vector<Dynamic> promos = call.store.ListObjects("cross-promotion", playerId);
    // Asked on each request and not at registration, because the endpoints are added before the
    // server has bound its port. Without a callback the base is empty and addresses stay as
    // stored.
    const std::string base = baseAddress ? baseAddress() : std::string();
    for (Dynamic& promo : promos)
    {
        const std::string video(promo["video_url"].AsString());
        if (!base.empty() && video.starts_with(BACKEND_ADDRESS_MARK))
        {
            // Only the nine characters of the mark are cut: "{backend}x/a.qvv" becomes the base
            // followed by "x/a.qvv", so the base has to bring its own closing slash.
            promo.Set("video_url", Dynamic(base + video.substr(BACKEND_ADDRESS_MARK.size())));
        }
    }
    Dynamic resources = BackendService::HitsOf(promos);
    Dynamic helpers = Dynamic::MakeTable();
    for (Dynamic& record : call.store.ListObjects("cross-promotion-locations", playerId))
    {
        // The id is copied out first, because the next statement moves the record away.
        const std::string id(record["object_id"].AsString());
        helpers.Set(id, std::move(record));
    }
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}
}

void AddCrossPromotionEndpoints(BackendService& service, std::function<std::string()> baseAddress)
{
    service.AddEndpoint({"GET", "cross-promotion", true, [baseAddress = std::move(baseAddress)](EndpointCall& call) {
                             return Campaign(call, baseAddress);
                         }});
    service.AddEndpoint({"GET", "xpromo/query", true,
                         [](EndpointCall& call) { return HitsWithHelpers(call, "xpromo", {"xpromo-creatives"}); }});
    service.AddEndpoint({"GET", std::string(CROSS_PROMOTION_MEDIA_ROUTE) + "/{name}", false, ServeMedia});
}

}
