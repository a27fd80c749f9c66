/*
 * Declares the option objects and static send functions for calls on player records: creation,
 * reading, updating, acquisition data and Facebook sign-in. A caller fills the options, hands them
 * over with its callbacks to the matching function and gets a string back. Three of the option
 * types add their own fields to a request through UpdateArgs, while the Facebook one builds a
 * separate table. No instance state is kept; the only thing shared between calls is the static
 * new-user callback, which must be set before a creation answer arrives if it is to see that
 * answer.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"
#include "records/Players/Player.h"

namespace QVServer::Server
{
// Named here only for references and shared pointers; code that calls into these two types needs
// their full definitions.
class Server;
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The request builders of the "users" endpoint. Main thread only.
class PlayersRequest
{
public:
    using NewUserCreatedCallback = std::function<void(const std::shared_ptr<Server::ResponseObjectHandler>&)>;

    class UsersOptions : public Server::BaseOptions
    {
    public:
        std::vector<std::string> m_playerIDs;  // -> "player_ids"
        // Writes into the caller's table in place and, being const, leaves the options unchanged.
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    // Each text goes in under its key only when not empty.
    class UpdateOptions : public Server::BaseOptions
    {
    public:
        UpdateOptions() = default;
        // All nine parameters are strings, so swapped arguments still compile. The order also
        // differs from the fields below: here facebookID follows the business token and the name,
        // there it precedes both.
        UpdateOptions(std::string countryCode, std::string facebookAuthCode, std::string facebookBusinessToken,
                      std::string name, std::string facebookID, std::string notificationToken,
                      std::string advertisingID, std::string vendorID, std::string adjustID);

        std::string m_countryCode;
        std::string m_facebookAuthCode;
        std::string m_facebookID;
        std::string m_facebookBusinessToken;
        std::string m_name;
        std::string m_notificationToken;
        std::string m_advertisingID;
        std::string m_vendorID;
        std::string m_adjustID;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    class UpdatePlayerAcquisitionDataOptions : public Server::BaseOptions
    {
    public:
        std::string m_playerID;
        // Shared, not copied: a change made through another pointer to the same object shows here
        // too. Null until the caller sets it.
        std::shared_ptr<Player::Acquisition> m_acquisition;
        // The reference points into this object, so it must not be kept longer than the options.
        const std::string& GetPlayerID() const { return m_playerID; }
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    // Has no UpdateArgs override, so its own fields are handed out through GeneratePayload
    // instead.
    class FBAuthOptions : public Server::BaseOptions
    {
    public:
        std::string authPlayerId, facebookId, facebookBusinessToken, facebookAuthCode, installId, locale, gameId,
            gameEditionId, gameEditionVersion;
        Dynamic::Table GeneratePayload() const;
    };

    // The unauthenticated creation POST: {"locale", "client_ab_groups" (when given), "vendor_id"}
    // as payload, sent although no player id exists. The success callback runs after the new-user
    // callback has stored the identity.
    static std::string CreateUser(Server::Server& server, const std::string& locale,
                                  Server::QueueCallbacks::ErrorCallback errorCallback,
                                  Server::QueueCallbacks::FinishedCallback successCallback,
                                  Server::QueueCallbacks::CacheCallback cacheCallback,
                                  const std::optional<Dynamic::Table>& abGroupHashTable);
    // GET users/<id>; answered while requests are frozen.
    static std::string GetUsers(Server::Server& server, const std::string& authPlayerID, const UsersOptions& options,
                                Server::QueueCallbacks::ErrorCallback errorCallback,
                                Server::QueueCallbacks::FinishedCallback successCallback,
                                Server::QueueCallbacks::CacheCallback cacheCallback);
    // PUT users/<id> through the hub; nothing when the hub has no back-end client.
    static std::string UpdateUser(const std::string& authPlayerID, const UpdateOptions& options,
                                  Server::QueueCallbacks::ErrorCallback errorCallback,
                                  Server::QueueCallbacks::FinishedCallback successCallback,
                                  Server::QueueCallbacks::CacheCallback cacheCallback);
    // The player is named inside the options here, not by a separate id argument as in UpdateUser,
    // and there is no cache callback to pass.
    static std::string UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options,
                                                   Server::QueueCallbacks::ErrorCallback errorCallback,
                                                   Server::QueueCallbacks::FinishedCallback successCallback);
    static std::string FacebookaAuthenticate(const FBAuthOptions& options,
                                             Server::QueueCallbacks::ErrorCallback errorCallback,
                                             Server::QueueCallbacks::FinishedCallback successCallback,
                                             Server::QueueCallbacks::CacheCallback cacheCallback);

    // There is one slot for the whole process: a second call replaces the first callback, and an
    // empty function clears it.
    static void SetNewUserCreatedServerCallback(NewUserCreatedCallback callback)
    {
        s_newUserCreatedServerCallback = std::move(callback);
    }

private:
    static inline NewUserCreatedCallback s_newUserCreatedServerCallback;
};

}
