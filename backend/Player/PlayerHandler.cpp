/*
 * Links the install's stored identity with the player record the back-end returns. Initialise
 * subscribes to token, identifier and extra-data events, then creates or fetches the player
 * depending on whether an id is stored. The answers come back through HandlePlayer or
 * PlayerCreated, which keep the record in m_player and announce it. That record is what later
 * tokens and advertising hashes are compared with before an update is sent.
 */
#include "backend/Player/PlayerHandler.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Player/ClientABTestSystem.h"
#include "backend/Queue/Server.h"
#include "backend/Server/ServerEvents.h"
#include "core/Device/AppDelegateLoudspeaker.h"
#include "core/Device/DeviceSettings.h"
#include "core/GDPR/GDPRManager.h"
#include "core/Utils/Encryption.h"
#include "core/Zazoruze.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/engine/Application.h"
#include "records/Consent/GDPRConsentRecord.h"

namespace QVServer::Server {

// The handler must already be owned by a shared_ptr here, because RequestAdvertisingIdentifier
// relies on weak_from_this. The A/B test system is used only during this call and is not kept.
void PlayerHandler::Initialise(std::shared_ptr<Server> server,
                               Platform::Ref<QVCore::Utils::DeviceSettingsManager> deviceSettings,
                               std::shared_ptr<ClientABTestSystem> clientABTestSystem)
{
    m_server = server;
    m_deviceSettingsManager = deviceSettings;
    m_playerServer = std::make_shared<Requests::PlayerServer>(this);
    // The connections live in this handler, so the handlers may use `this`.
    m_tokenConnection = QVCore::Utils::AppDelegateLoudspeaker::RegisteredForRemoteNotifications.Connect(
        [this](std::string token) { GotNotificationToken(token); });
    m_idfaConnection =
        QVCore::Utils::DeviceSettings::IDFAReceived.Connect([this](bool enabled) { HandleIDFAReceived(enabled); });
    m_extraDataConnection =
        ServerEvents::ExtraData.Connect([this](const Dynamic::Table& extraData) { UpdatePlayerSegments(extraData); });
    // Comes last because it needs both m_server and m_playerServer; with either missing,
    // CreateOrGetPlayer returns without asking for anything.
    CreateOrGetPlayer(clientABTestSystem.get());
}

std::string PlayerHandler::StoredPlayerId() const
{
    std::shared_ptr<Server> server = m_server.lock();
    return server ? server->GetAuthDetails().authPlayerId : std::string();
}

void PlayerHandler::CreateOrGetPlayer(ClientABTestSystem* clientABTestSystem)
{
    std::shared_ptr<Server> server = m_server.lock();
    if (!server || !m_playerServer) {
        return;
    }
    // An empty stored id means that no account has been saved for this install, so one is created.
    // With an id such as "42", that player is fetched and no A/B groups are drawn.
    const std::string playerId = StoredPlayerId();
    if (playerId.empty()) {
        CreatePlayer(clientABTestSystem);
    } else {
        m_playerServer->GetPlayer(*server, playerId);
    }
}

void PlayerHandler::CreatePlayer(ClientABTestSystem* clientABTestSystem)
{
    std::shared_ptr<Server> server = m_server.lock();
    if (!server || !m_playerServer) {
        return;
    }
    // A missing test system and a system with nothing to send both end as no groups, and the
    // account is created either way.
    const std::optional<Dynamic::Table> groups =
        clientABTestSystem != nullptr ? clientABTestSystem->AssignGroups() : std::nullopt;
    m_playerServer->CreatePlayer(*server, groups);
}

void PlayerHandler::HandlePlayer(std::shared_ptr<Requests::Player> player,
                                 const std::shared_ptr<ResponseObjectHandler>& responseObjectHandler)
{
    // The record is stored before the event goes out, so listeners that call GetPlayer see the new
    // one. A null player leaves the previous record in place, yet the event is still sent, so
    // listeners must accept null.
    SetPlayer(player);
    if (std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager = m_gdprManager.lock()) {
        gdprManager->SetConsentRecord(
            responseObjectHandler ? responseObjectHandler->GetHelperObject<Requests::GDPRConsentRecord>() : nullptr);
    }
    ServerEvents::SendGotPlayerEvent(player);
}

void PlayerHandler::PlayerCreated(std::shared_ptr<Requests::Player> player)
{
    // The id comes from the server's auth details, not from the player argument, so the new
    // identity must be saved there before this runs.
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics()) {
        analytics->SetPlayerID(StoredPlayerId());
    }
    if (!player) {
        return;
    }
    // The "player_created" schema event comes with the schema catalogue.
    SetPlayer(player);
    ServerEvents::SendNewPlayerEvent(player);
}

void PlayerHandler::SetPlayer(std::shared_ptr<Requests::Player> player)
{
    if (!player) {
        return;
    }
    m_player = std::move(player);
    if (!m_requestedAdvertisingIDThisBoot) {
        // Set before asking, so later player records in the same run do not trigger another
        // request through this path.
        m_requestedAdvertisingIDThisBoot = true;
        RequestAdvertisingIdentifier();
    }
}

void PlayerHandler::HandleIDFAReceived(bool trackingEnabled)
{
    // The flag argument is not used: the platform is asked again, and its answer carries the
    // current tracking state. Marking the request as made keeps SetPlayer from repeating it.
    m_requestedAdvertisingIDThisBoot = true;
    RequestAdvertisingIdentifier();
}

void PlayerHandler::RequestAdvertisingIdentifier()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr) {
        return;
    }
    // The task may run after the handler is gone, so it holds a weak reference and looks up both
    // the handler and the application again.
    std::weak_ptr<PlayerHandler> self = weak_from_this();
    app->RunOnMainThread([self] {
        std::shared_ptr<PlayerHandler> handler = self.lock();
        Platform::Application* current = Platform::Application::Current();
        if (!handler || current == nullptr) {
            return;
        }
        // While tracking is not allowed the platform reads the all-zero identifier, as devices do.
        const Platform::AdvertisingIdentifier& identifier = current->Service<Platform::AdvertisingIdentifier>();
        handler->GotAdvertisingIdentifier(identifier.Identifier(), identifier.IsTrackingEnabled(), std::nullopt);
    });
}

void PlayerHandler::GotAdvertisingIdentifier(const std::optional<std::string>& advertisingId, bool trackingEnabled,
                                             const std::optional<std::string>& error)
{
    if (!advertisingId) {
        return;
    }
    // Upper-casing before hashing gives "ab-1" and "AB-1" the same hash, so a platform's choice of
    // letter case does not count as a changed identifier. Only ASCII letters are touched, whatever
    // the locale.
    std::string upper = *advertisingId;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const std::string hash = QVCore::Utils::Encryption::CalculateMD5Hash(upper);
    // A hash equal to the one in the record ends here, with neither an update nor an event.
    // Without a record there is nothing to compare, and only the event step below runs.
    if (m_player) {
        if (m_player->advertisingID == hash) {
            return;
        }
        if (m_playerServer) {
            m_playerServer->UpdatePlayerAdvertisingID(StoredPlayerId(), hash);
        }
    }
    SendADIDEvent(hash);
}

void PlayerHandler::SendADIDEvent(const std::string& hash)
{
    // The "hashed_ad_id" schema event joins the stream once the schema catalogue exists.
    m_sentAdvertisingHashes.push_back(hash);
}

void PlayerHandler::GotNotificationToken(const std::string& token)
{
    if (!m_playerServer || !m_player || m_player->pushNotificationToken == token) {
        return;
    }
    m_playerServer->UpdatePlayerNotificationToken(StoredPlayerId(), token);
}

void PlayerHandler::UpdatePlayerSegments(const Dynamic::Table& extraData)
{
    const Dynamic* segments = extraData.Find("segment_ids");
    if (segments == nullptr || !segments->IsList()) {
        return;
    }
    // Collected in a local list so that a bad element cannot leave half an update: ["a", 3] keeps
    // the old segments. An empty list is valid and stores an empty list, which differs from having
    // no value yet.
    std::vector<std::string> ids;
    for (const Dynamic& id : *segments->AsList()) {
        if (!id.IsString()) {
            return;  // a malformed list changes nothing
        }
        ids.emplace_back(id.AsString());
    }
    m_segmentIDs = std::move(ids);
}

}
