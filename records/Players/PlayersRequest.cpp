/*
 * Builds the requests on the "users" endpoint and queues them. Each call starts from UsersRequest,
 * adds its data either as request arguments or as an unauthenticated payload, and then takes one
 * of two routes: creating and fetching use the Server passed in, while updates and Facebook
 * authentication go through the hub's access object. Option classes write their own arguments, and
 * this must happen before the request is moved into a queue. New players also pass through a
 * static hook that runs before the caller's success callback.
 */
#include "records/Players/PlayersRequest.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Queue/Request.h"
#include "backend/Queue/Server.h"
#include "core/Utils/VendorID.h"
#include "core/Zazoruze.h"

namespace QVServer::Requests
{
namespace
{

constexpr const char* USERS_ENDPOINT = "users";

// Leaves the key out altogether for an empty string, so the back end sees no value rather than an
// empty one.
void SetWhenNotEmpty(Dynamic::Table& args, std::string_view key, const std::string& value)
{
    if (!value.empty())
    {
        args.Set(key, Dynamic(value));
    }
}

// `object` is the part of the URI that names one user; nullopt addresses the endpoint as a whole,
// as the two POST requests do.
std::shared_ptr<Server::Request> UsersRequest(std::string method, std::optional<std::string> object)
{
    auto request = std::make_shared<Server::Request>();
    request->method = std::move(method);
    request->endpoint = USERS_ENDPOINT;
    request->uriObject = std::move(object);
    return request;
}

std::string AddThroughHub(std::shared_ptr<Server::Request> request, const Server::BaseOptions& options,
                          Server::QueueCallbacks::ErrorCallback errorCallback,
                          Server::QueueCallbacks::FinishedCallback successCallback,
                          Server::QueueCallbacks::CacheCallback cacheCallback)
{
    QVCore::ServerAccess* access = QVCore::Zazoruze::Server();
    if (access == nullptr)
    {
        // Nothing is queued and the callbacks are destroyed without being run, so the empty string
        // is the caller's one sign that no answer will come.
        return {};
    }
    return access->AddRequest(std::move(request), options.requestGroupId, std::move(errorCallback),
                              std::move(successCallback), std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

}

void PlayersRequest::UsersOptions::UpdateArgs(Dynamic::Table& args) const
{
    // The base options go in first, so a key set below is written after the shared ones.
    BaseOptions::UpdateArgs(args);
    // The list is set even when there are no ids, which sends an empty "player_ids" rather than
    // none.
    Dynamic ids = Dynamic::MakeList();
    for (const std::string& id : m_playerIDs)
    {
        ids.Append(Dynamic(id));
    }
    args.Set("player_ids", std::move(ids));
}

// All nine parameters are strings, and their order differs from that of the initialisers: here the
// business token and the name come before the Facebook id. The compiler cannot notice two swapped
// arguments, so check the order at each call.
PlayersRequest::UpdateOptions::UpdateOptions(std::string countryCode, std::string facebookAuthCode,
                                             std::string facebookBusinessToken, std::string name,
                                             std::string facebookID, std::string notificationToken,
                                             std::string advertisingID, std::string vendorID, std::string adjustID)
    : m_countryCode(std::move(countryCode)), m_facebookAuthCode(std::move(facebookAuthCode)),
      m_facebookID(std::move(facebookID)), m_facebookBusinessToken(std::move(facebookBusinessToken)),
      m_name(std::move(name)), m_notificationToken(std::move(notificationToken)),
      m_advertisingID(std::move(advertisingID)), m_vendorID(std::move(vendorID)), m_adjustID(std::move(adjustID))
{
}

// Writes a partial update. With just m_countryCode = "SE" and m_adjustID = "x1" filled, the
// arguments gain "country" and "adjust_id" on top of the base ones, and the other seven keys are
// absent.
void PlayersRequest::UpdateOptions::UpdateArgs(Dynamic::Table& args) const
{
    BaseOptions::UpdateArgs(args);
    SetWhenNotEmpty(args, "country", m_countryCode);
    SetWhenNotEmpty(args, "facebook_auth_code", m_facebookAuthCode);
    SetWhenNotEmpty(args, "facebook_id", m_facebookID);
    SetWhenNotEmpty(args, "facebook_business_token", m_facebookBusinessToken);
    SetWhenNotEmpty(args, "name", m_name);
    SetWhenNotEmpty(args, "push_notification_token", m_notificationToken);
    SetWhenNotEmpty(args, "advertising_id", m_advertisingID);
    SetWhenNotEmpty(args, "vendor_id", m_vendorID);
    SetWhenNotEmpty(args, "adjust_id", m_adjustID);
}

void PlayersRequest::UpdatePlayerAcquisitionDataOptions::UpdateArgs(Dynamic::Table& args) const
{
    BaseOptions::UpdateArgs(args);
    // A null acquisition is allowed and adds no key; the request then carries the base arguments
    // alone.
    if (m_acquisition)
    {
        args.Set("acquisition", Dynamic(m_acquisition->GenerateHashTable(false)));
    }
}

// Sets all nine keys whatever their values, so empty strings are sent too, unlike in
// UpdateOptions::UpdateArgs.
Dynamic::Table PlayersRequest::FBAuthOptions::GeneratePayload() const
{
    Dynamic::Table payload;
    payload.Set("auth_player_id", Dynamic(authPlayerId));
    payload.Set("facebook_id", Dynamic(facebookId));
    payload.Set("facebook_business_token", Dynamic(facebookBusinessToken));
    payload.Set("facebook_auth_code", Dynamic(facebookAuthCode));
    payload.Set("install_id", Dynamic(installId));
    payload.Set("locale", Dynamic(locale));
    payload.Set("game_id", Dynamic(gameId));
    payload.Set("game_edition_id", Dynamic(gameEditionId));
    payload.Set("game_edition_version", Dynamic(gameEditionVersion));
    return payload;
}

std::string PlayersRequest::CreateUser(Server::Server& server, const std::string& locale,
                                       Server::QueueCallbacks::ErrorCallback errorCallback,
                                       Server::QueueCallbacks::FinishedCallback successCallback,
                                       Server::QueueCallbacks::CacheCallback cacheCallback,
                                       const std::optional<Dynamic::Table>& abGroupHashTable)
{
    std::shared_ptr<Server::Request> request = UsersRequest("POST", std::nullopt);
    // Set for creation alone; the other requests built here leave this flag at its default.
    request->forceDoRequest = true;
    Dynamic::Table payload;
    payload.Set("locale", Dynamic(locale));
    // Tests whether a table was given, not whether it has entries: an empty table still sends
    // "client_ab_groups".
    if (abGroupHashTable)
    {
        payload.Set("client_ab_groups", Dynamic(*abGroupHashTable));
    }
    payload.Set("vendor_id", Dynamic(QVCore::Utils::VendorID::get()));
    // The data travels in the unauthenticated payload, as there is no player id yet to send the
    // request for.
    request->unAuthPayload = std::move(payload);
    // The identity is stored before the caller hears of the new player.
    auto wrapped = [success = std::move(successCallback)](std::shared_ptr<Server::ResponseObjectHandler> handler) {
        // The hook is static and is read when the answer arrives, not when the request is queued,
        // so a hook set in between is the one that runs. It does not depend on whether the caller
        // passed a callback.
        if (s_newUserCreatedServerCallback)
        {
            s_newUserCreatedServerCallback(handler);
        }
        if (success)
        {
            // The handler may be moved just here, at its last use; moving it before the hook would
            // hand the hook or the caller a null pointer.
            success(std::move(handler));
        }
    };
    // Queued with an empty group id and a cache time of 0, both fixed here, since this call takes
    // no options.
    return server.QueueRequest(std::move(request), std::string(), std::move(errorCallback), std::move(wrapped),
                               std::move(cacheCallback), 0, -1.0f);
}

std::string PlayersRequest::GetUsers(Server::Server& server, const std::string& authPlayerID,
                                     const UsersOptions& options, Server::QueueCallbacks::ErrorCallback errorCallback,
                                     Server::QueueCallbacks::FinishedCallback successCallback,
                                     Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // The id becomes the URI object, while the ids in `options` go into the arguments; the two are
    // independent, and the caller must keep them in step.
    std::shared_ptr<Server::Request> request = UsersRequest("GET", authPlayerID);
    // The answer is an account record, and this keeps it out of the disk cache.
    request->cacheToDisk = false;
    // Lets the fetch through while other requests are frozen.
    request->ignoreFrozenRequestsFlag = true;
    options.UpdateArgs(*request->requestData.args);
    return server.QueueRequest(std::move(request), options.requestGroupId, std::move(errorCallback),
                               std::move(successCallback), std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

std::string PlayersRequest::UpdateUser(const std::string& authPlayerID, const UpdateOptions& options,
                                       Server::QueueCallbacks::ErrorCallback errorCallback,
                                       Server::QueueCallbacks::FinishedCallback successCallback,
                                       Server::QueueCallbacks::CacheCallback cacheCallback)
{
    std::shared_ptr<Server::Request> request = UsersRequest("PUT", authPlayerID);
    request->cacheToDisk = false;
    // Fills the arguments while this function still holds the request; the pointer is moved away
    // in the next statement.
    options.UpdateArgs(*request->requestData.args);
    return AddThroughHub(std::move(request), options, std::move(errorCallback), std::move(successCallback),
                         std::move(cacheCallback));
}

std::string PlayersRequest::UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options,
                                                        Server::QueueCallbacks::ErrorCallback errorCallback,
                                                        Server::QueueCallbacks::FinishedCallback successCallback)
{
    std::shared_ptr<Server::Request> request = UsersRequest("PUT", options.GetPlayerID());
    // Runs on the full options, before the copy below drops everything but their base part.
    options.UpdateArgs(*request->requestData.args);
    // Copies the base part alone, which is all that queueing reads: the group and the cache time.
    // The caller's options are const, so the time is set to 0 on the copy, whatever value they
    // held.
    Server::BaseOptions queued = options;
    queued.cacheTimeOut = 0;
    return AddThroughHub(std::move(request), queued, std::move(errorCallback), std::move(successCallback), {});
}

std::string PlayersRequest::FacebookaAuthenticate(const FBAuthOptions& options,
                                                  Server::QueueCallbacks::ErrorCallback errorCallback,
                                                  Server::QueueCallbacks::FinishedCallback successCallback,
                                                  Server::QueueCallbacks::CacheCallback cacheCallback)
{
    std::shared_ptr<Server::Request> request = UsersRequest("POST", std::nullopt);
    // The action sets this POST apart from the one in CreateUser, which has the same method and
    // endpoint and no URI object either.
    request->action = "facebook-authenticate";
    request->unAuthPayload = options.GeneratePayload();
    // The qualified name calls the base version directly, without virtual dispatch, so the
    // arguments get the shared options while the Facebook fields stay in the payload.
    options.BaseOptions::UpdateArgs(*request->requestData.args);
    // Starts from default options, so the caller's group and cache time do not affect queueing.
    // The reset then clears the group even if a default one was set.
    Server::BaseOptions queued;
    queued.requestGroupId.reset();
    return AddThroughHub(std::move(request), queued, std::move(errorCallback), std::move(successCallback),
                         std::move(cacheCallback));
}

}
