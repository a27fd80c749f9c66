/*
 * Describes the settings document as a GET request and hands it, with the caller's three
 * callbacks, to the hub's back-end client. The returned string is what AddRequest gives, and
 * GameSettingsServer uses it to ask whether the request is still active.
 */
#include "records/GameSettings/GameSettingsRequest.h"

#include <memory>
#include <utility>
#include <vector>

#include "backend/Queue/Request.h"
#include "core/Zazoruze.h"

namespace QVServer::Requests
{

std::string GameSettingsRequest::RequestGameSettings(const Server::BaseOptions& options,
                                                     Server::QueueCallbacks::ErrorCallback errorCallback,
                                                     Server::QueueCallbacks::FinishedCallback successCallback,
                                                     Server::QueueCallbacks::CacheCallback cacheCallback)
{
    QVCore::ServerAccess* access = QVCore::Zazoruze::Server();
    if (access == nullptr)
    {
        return {};
    }
    auto request = std::make_shared<Server::Request>();
    request->method = "GET";
    request->endpoint = std::string(ENDPOINT);
    request->cacheToDisk = true;
    request->cacheObjectIDs = std::vector<std::string>{std::string(CACHE_OBJECT_ID)};
    // Fills the request's own argument table, so it has to run before the next statement moves the
    // request away.
    options.UpdateArgs(*request->requestData.args);
    return access->AddRequest(std::move(request), options.requestGroupId, std::move(errorCallback),
                              std::move(successCallback), std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

}
