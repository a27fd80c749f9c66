#include <string>

#include "apps/gorsedale-backend/BackendService.h"

namespace GorsedaleBackend
{

namespace
{

constexpr std::string_view SETTINGS_COLLECTION = "games-settings";
constexpr std::string_view SETTINGS_ID = "settings";

// GET games-settings: the settings document as the helper object "settings", the form the client
// reads it in (it gives the document its type and id itself).
Answer GetSettings(EndpointCall& call)
{
    std::optional<Dynamic> document = call.store.FindObject(SETTINGS_COLLECTION, call.player->playerId, SETTINGS_ID);
    if (!document)
    {
        return BackendService::Error(404, "No settings document");
    }
    Dynamic helpers = Dynamic::MakeTable();
    helpers.Set(SETTINGS_ID, std::move(*document));
    Dynamic resources = BackendService::HitsOf({});
    resources.Set("helper_objects", std::move(helpers));
    return BackendService::Success(200, resources, call.nowMilliseconds);
}

// GET of any stored collection ("gorsedale/levels", "bank", ...): every record the player may see,
// or, for collection/{id}, that one record.
Answer GetObjects(EndpointCall& call)
{
    const std::string& path = call.captures.at(0);
    const std::string& playerId = call.player->playerId;
    if (call.store.HasCollection(path))
    {
        return BackendService::Success(200, BackendService::HitsOf(call.store.ListObjects(path, playerId)),
                                       call.nowMilliseconds);
    }
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && call.store.HasCollection(path.substr(0, slash)))
    {
        std::optional<Dynamic> record = call.store.FindObject(path.substr(0, slash), playerId, path.substr(slash + 1));
        if (record)
        {
            return BackendService::Success(200, BackendService::HitsOf({*record}), call.nowMilliseconds);
        }
    }
    return BackendService::Error(404);
}

}

void AddObjectEndpoints(BackendService& service)
{
    service.AddEndpoint({"GET", std::string(SETTINGS_COLLECTION), true, GetSettings});
    // Last, so that every named endpoint is tried first.
    service.AddEndpoint({"GET", "*", true, GetObjects});
}

}
