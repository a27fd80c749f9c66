/*
 * Creates, fetches and updates the player account through PlayersRequest and reports the outcome
 * to one delegate. Creation and fetching use the Server passed in, while updates go through the
 * hub. Fetches and single-field updates share a pair of callbacks, so both end in HandlePlayer or
 * Error; creation has its own pair, which reports failures to the crash reporter as well.
 * Acquisition updates report nothing back.
 */
#include "records/Players/PlayerServer.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Queue/Server.h"
#include "core/Analytics/CrashReporting.h"
#include "core/Zazoruze.h"

namespace QVServer::Requests
{

PlayerServer::PlayerServer(IDelegate* delegate) : BaseServer("QVServer.Requests.PlayerServer"), m_delegate(delegate) {}

// Builds the text from whatever the table holds, without failing on odd types. A table with code
// 503 and status "busy" gives "NewPlayerError code: 503, status: busy".
std::string PlayerServer::NewPlayerErrorText(const Dynamic::Table& error)
{
    const Dynamic* code = error.Find("code");
    // A code that is present but not an integer counts as missing and also becomes -2.
    const int64_t codeValue = code != nullptr && code->IsInteger() ? code->AsInt64() : -2;
    std::string status = "none";
    if (const Dynamic* statusValue = error.Find("status"))
    {
        // "null" marks a status that is present but not a string, as opposed to "none" for one
        // that is absent.
        status = statusValue->IsString() ? std::string(statusValue->AsString()) : std::string("null");
    }
    return "NewPlayerError code: " + std::to_string(codeValue) + ", status: " + status;
}

void PlayerServer::NewPlayerError(const Dynamic::Table& error)
{
    // Reported before the delegate check, so a server without a delegate still leaves a trace of
    // the failure.
    QVAnalytics::Analytics::ReportToCrashReporter(NewPlayerErrorText(error), "NewPlayerError");
    if (m_delegate != nullptr)
    {
        m_delegate->Error();
    }
}

void PlayerServer::CreatePlayer(Server::Server& server, const std::optional<Dynamic::Table>& clientABGroups)
{
    std::string locale;
    // Without a core the locale stays empty and the player is still requested.
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        locale = core->DeviceGetLanguageCode();
    }
    std::weak_ptr<PlayerServer> self = weak_from_this();
    PlayersRequest::CreateUser(
        server, locale,
        [self](const Dynamic::Table& error) {
            if (std::shared_ptr<PlayerServer> live = self.lock())
            {
                live->NewPlayerError(error);
            }
        },
        [self](std::shared_ptr<Server::ResponseObjectHandler> handler) {
            // The lock is held in a local until the end of the callback, so the server cannot be
            // destroyed while its delegate is being called.
            std::shared_ptr<PlayerServer> live = self.lock();
            if (live && live->m_delegate != nullptr)
            {
                // A missing handler becomes a null player, so PlayerCreated does not by itself
                // prove that there is a record.
                live->m_delegate->PlayerCreated(handler ? handler->GetHitFromIndex<Player>(0) : nullptr);
            }
        },
        {}, clientABGroups);
}

void PlayerServer::GetPlayer(Server::Server& server, const std::string& authPlayerID)
{
    PlayersRequest::UsersOptions options;
    // The id goes out twice: in this list as a query argument, and as the object of the request's
    // URI.
    options.m_playerIDs = {authPlayerID};
    PlayersRequest::GetUsers(server, authPlayerID, options, ErrorToDelegate(), PlayerToDelegate(), {});
}

Server::QueueCallbacks::ErrorCallback PlayerServer::ErrorToDelegate()
{
    // The error table is dropped here; the delegate learns just that something failed.
    return [self = weak_from_this()](const Dynamic::Table&) {
        std::shared_ptr<PlayerServer> live = self.lock();
        if (live && live->m_delegate != nullptr)
        {
            live->m_delegate->Error();
        }
    };
}

Server::QueueCallbacks::FinishedCallback PlayerServer::PlayerToDelegate()
{
    return [self = weak_from_this()](std::shared_ptr<Server::ResponseObjectHandler> handler) {
        if (std::shared_ptr<PlayerServer> live = self.lock())
        {
            live->Updated(handler);
        }
    };
}

void PlayerServer::Updated(const std::shared_ptr<Server::ResponseObjectHandler>& handler)
{
    if (m_delegate != nullptr)
    {
        // The player is the first hit, and the handler goes along so that the delegate can read
        // the rest of the answer.
        m_delegate->HandlePlayer(handler ? handler->GetHitFromIndex<Player>(0) : nullptr, handler);
    }
}

void PlayerServer::SendUpdate(const std::string& authPlayerID, const PlayersRequest::UpdateOptions& options)
{
    PlayersRequest::UpdateUser(authPlayerID, options, ErrorToDelegate(), PlayerToDelegate(), {});
}

// The member pointer picks which string of UpdateOptions to fill, letting the public update
// methods share one path. With &UpdateOptions::m_vendorID and "abc", the request carries
// "vendor_id" = "abc" and no other update field that was left empty.
void PlayerServer::UpdateOne(const std::string& authPlayerID, std::string PlayersRequest::UpdateOptions::*field,
                             const std::string& value)
{
    PlayersRequest::UpdateOptions options;
    // An empty value still sends a request, but UpdateArgs leaves the field out, so this path
    // cannot clear a stored value.
    options.*field = value;
    SendUpdate(authPlayerID, options);
}

void PlayerServer::UpdatePlayerAdvertisingID(const std::string& authPlayerID, const std::string& advertisingID)
{
    UpdateOne(authPlayerID, &PlayersRequest::UpdateOptions::m_advertisingID, advertisingID);
}

void PlayerServer::UpdatePlayerNotificationToken(const std::string& authPlayerID, const std::string& token)
{
    UpdateOne(authPlayerID, &PlayersRequest::UpdateOptions::m_notificationToken, token);
}

void PlayerServer::UpdatePlayer(const std::string& authPlayerID, const std::string& countryCode)
{
    UpdateOne(authPlayerID, &PlayersRequest::UpdateOptions::m_countryCode, countryCode);
}

void PlayerServer::UpdatePlayerVendorID(const std::string& authPlayerID, const std::string& vendorID)
{
    UpdateOne(authPlayerID, &PlayersRequest::UpdateOptions::m_vendorID, vendorID);
}

void PlayerServer::UpdateAcquisition(const std::string& playerID, std::shared_ptr<Player::Acquisition> acquisition)
{
    PlayersRequest::UpdatePlayerAcquisitionDataOptions options;
    options.m_playerID = playerID;
    options.m_acquisition = std::move(acquisition);
    // Both callbacks do nothing and capture nothing, so this request neither depends on the
    // server's lifetime nor reaches the delegate.
    PlayersRequest::UpdatePlayerAcquisitionData(
        options, [](const Dynamic::Table&) {}, [](std::shared_ptr<Server::ResponseObjectHandler>) {});
}

}
