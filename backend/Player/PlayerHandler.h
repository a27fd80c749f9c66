#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "records/Players/Player.h"
#include "records/Players/PlayerServer.h"

namespace QVCore::Utils {
class DeviceSettingsManager;
}
namespace QVGDPR::GDPR {
class GDPRManager;
}

namespace QVServer::Server {

class Server;
class ClientABTestSystem;
class ResponseObjectHandler;

// Keeps the install's player identity in step with the back-end: creates the player account when
// the install has none (with its client A/B groups), fetches it otherwise, reports the hashed
// advertising identifier and the notification token when they change, and remembers the player's
// segments from the responses' extra data. Made once at start-up, right after `Server`, and held by
// a shared_ptr; its subscriptions end with it. Main thread only.
class PlayerHandler : public Requests::PlayerServer::IDelegate, public std::enable_shared_from_this<PlayerHandler> {
public:
    PlayerHandler() = default;
    ~PlayerHandler() override = default;

    void Initialise(std::shared_ptr<Server> server, Platform::Ref<QVCore::Utils::DeviceSettingsManager> deviceSettings,
                    std::shared_ptr<ClientABTestSystem> clientABTestSystem);
    void CreateOrGetPlayer(ClientABTestSystem* clientABTestSystem);
    void CreatePlayer(ClientABTestSystem* clientABTestSystem);
    // The consent manager, linked late in start-up; may be null. Consent comes with its own part of
    // the framework: until then the handler keeps the link and hands nothing over.
    void SetGDPRManager(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager) { m_gdprManager = gdprManager; }

    void HandlePlayer(std::shared_ptr<Requests::Player> player,
                      const std::shared_ptr<ResponseObjectHandler>& responseObjectHandler) override;
    void PlayerCreated(std::shared_ptr<Requests::Player> player) override;
    void Error() override {}

    void SetPlayer(std::shared_ptr<Requests::Player> player);
    void HandleIDFAReceived(bool trackingEnabled);
    // One answer of the platform; a missing identifier (none) is no identifier and changes nothing.
    void GotAdvertisingIdentifier(const std::optional<std::string>& advertisingId, bool trackingEnabled,
                                  const std::optional<std::string>& error);
    void SendADIDEvent(const std::string& hash);
    void GotNotificationToken(const std::string& token);
    // Takes "segment_ids" when it is a list of texts; any other value is ignored.
    void UpdatePlayerSegments(const Dynamic::Table& extraData);

    const std::shared_ptr<Requests::Player>& GetPlayer() const { return m_player; }
    const std::optional<std::vector<std::string>>& GetSegmentIDs() const { return m_segmentIDs; }
    Requests::PlayerServer* GetPlayerServer() const { return m_playerServer.get(); }
    // The hashes sent as the "hashed_ad_id" event, in order (the schema stream comes with analytics).
    const std::vector<std::string>& GetSentAdvertisingHashes() const { return m_sentAdvertisingHashes; }

private:
    // Asks the platform for the identifier; the answer arrives on the next frame.
    void RequestAdvertisingIdentifier();
    std::string StoredPlayerId() const;

    std::shared_ptr<Requests::PlayerServer> m_playerServer;
    std::shared_ptr<Requests::Player> m_player;
    bool m_requestedAdvertisingIDThisBoot = false;
    bool m_sentCountryCode = false;
    std::weak_ptr<Server> m_server;
    Platform::Ref<QVCore::Utils::DeviceSettingsManager> m_deviceSettingsManager;
    std::optional<std::vector<std::string>> m_segmentIDs;
    std::weak_ptr<QVGDPR::GDPR::GDPRManager> m_gdprManager;
    std::vector<std::string> m_sentAdvertisingHashes;
    Platform::EventConnection m_tokenConnection;
    Platform::EventConnection m_idfaConnection;
    Platform::EventConnection m_extraDataConnection;
};

}
