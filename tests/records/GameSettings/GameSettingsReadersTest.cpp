/*
 * Checks that the code which depends on the settings document sees the one in force: remote UI
 * settings, web images, notifications, the stream address, the store-page check and the load gate.
 * Each test first builds a FrameworkRig. All but the last then call StartSettings, which puts a
 * literal document behind a real manager and registers it for the global readers. The last test
 * has no manager and puts the document into a server's cache instead.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/Queue/Server.h"
#include "backend/UI/PopupForceUpgrade.h"
#include "core/GameCore/LoadGame/QVLoadGameSettings.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/Stats/FrameworkRig.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Utils/WebImage.h"
#include "core/Zazoruze.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "records/GameSettings/GameSettingsScriptable.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsManager;
using ServicesTest::FrameworkRig;

// Numbers inside a block differ from each other, such as 3, 2 and 1 for the showAfter fields, so a
// reader that mixes up two fields is caught. The second notification has a delay of 0 to cover the
// entry that must not be scheduled.
constexpr const char* FULL_DOCUMENT = R"({
    "object_id": "settings", "object_type": "game", "gameID": "gorsedale",
    "forceConnectionSettings": {"enabled": true, "showAfterXGames": 3, "showAfterXBoots": 2, "showAfterXSessions": 1},
    "idfaSettings": {"softForceAccept": false},
    "adSettings": {"rewardAdBlockerSettings": {"enabled": true, "duration": 5000, "retryInterval": 500,
                                               "overtimeToKill": 2000}},
    "links": {"publishingLink": "https://publishing.example/", "publishingBannerURI": "banner.png"},
    "gdpr": {"privacyPolicyLink": "https://privacy.example/"},
    "webImageSettings": {"imageCacheTimeout": 7200000},
    "firehoseSettings": {"apiEndPoint": "https://stream.example/put"},
    "pushNotificationInfos": [{"timeInMilliSeconds": 3600000, "title": "Title.A", "message": "Message.B"},
                              {"timeInMilliSeconds": 0, "title": "Title.C", "message": "Message.D"}],
    "loadGameSettings": {"timeoutOnSubsequentBoots": 500}
})";

// Holds only the identifying keys, so the optional blocks are null. The gdpr block still exists,
// because the document's constructor makes it.
constexpr const char* BARE_DOCUMENT = R"({"object_id": "settings", "object_type": "game", "gameID": "gorsedale"})";

// Parses its text anew on each call, so two managers started from the same literal never share a
// document that a test has changed.
class JsonDefault : public GameSettingsManager::IDelegate
{
public:
    // Only the pointer is stored, so the text must outlive the object. Both documents above are
    // literals and last for the whole run.
    explicit JsonDefault(const char* json) : m_json(json) {}
    std::shared_ptr<GameSettings> GetGameSettings() override
    {
        return QVGameSettings::GameSettings::GameSettingsScriptable::FromJson(m_json)->gameSettings;
    }

private:
    const char* m_json;
};

// The settings step of start-up on the rig's app, with no back-end client: every read answers the
// offline default given.
std::shared_ptr<GameSettingsManager> StartSettings(const char* json)
{
    auto manager = std::make_shared<GameSettingsManager>();
    // This object ends with the function, so the manager can use the pointer it gets only while
    // Initialise runs.
    JsonDefault offline(json);
    manager->Initialise(&offline);
    QVCore::Zazoruze::InitialiseGameSettingsZazoruze(manager);
    // Comes after Initialise, so a document is already in force when the reader is installed.
    // Current() then returns this reader in the tests.
    QVCore::UI::RemoteUISettings::Install(manager->CreateRemoteUISettings());
    // The caller has to keep this pointer for as long as it wants settings: the readers do not
    // keep the manager alive.
    return manager;
}

TEST(GameSettingsReadersTest, EveryReaderSeesTheDocumentInForce)
{
    FrameworkRig rig;
    std::shared_ptr<GameSettingsManager> manager = StartSettings(FULL_DOCUMENT);
    const std::shared_ptr<QVCore::UI::RemoteUISettings> remote = QVCore::UI::RemoteUISettings::Current();
    ASSERT_NE(remote, nullptr);

    const auto rule = remote->GetForceConnectionSettings();
    // Readers return something that may be empty when the block is absent, so it is asserted
    // before the arrow is used on it.
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->enabled);
    EXPECT_EQ(rule->showAfterXGames, 3);
    EXPECT_EQ(rule->showAfterXBoots, 2);
    EXPECT_EQ(rule->showAfterXSessions, 1);
    ASSERT_TRUE(remote->GetIDFASettings());
    // An idfaSettings block starts with softForceAccept true, so false can only have come from the
    // document.
    EXPECT_FALSE(remote->GetIDFASettings()->softForceAccept);
    const auto blocker = remote->GetRewardAdBlockerSettings();
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->enabled);
    EXPECT_EQ(blocker->duration, 5000);
    EXPECT_EQ(blocker->retryInterval, 500);
    EXPECT_EQ(blocker->overtimeToKill, 2000);
    ASSERT_TRUE(remote->GetLinks());
    EXPECT_EQ(remote->GetLinks()->publishingLink, "https://publishing.example/");
    EXPECT_EQ(remote->GetLinks()->publishingBannerURI, "banner.png");
    EXPECT_EQ(remote->GetPrivacyPolicyLink(), "https://privacy.example/");

    EXPECT_EQ(QVCore::Utils::WebImage::RemoteCacheTimeoutMilliseconds(), 7200000);

    // The list is scheduled on pause; the entry with no delay schedules nothing.
    rig.Notifications().DoOnApplicationPause(true);
    const auto& pending = rig.App().Service<Platform::LocalNotifications>().Pending();
    ASSERT_EQ(pending.size(), 1u);
    // The document gives milliseconds and the notification takes seconds: 3600000 / 1000 = 3600.
    EXPECT_EQ(pending[0].def.delaySeconds, 3600);
    EXPECT_EQ(pending[0].def.title, "Title.A");
    EXPECT_EQ(pending[0].def.message, "Message.B");
    rig.Notifications().DoOnApplicationPause(false);
    // Coming back from pause withdraws what the pause scheduled, so a player who returns in time
    // does not get the notification.
    EXPECT_TRUE(rig.App().Service<Platform::LocalNotifications>().Pending().empty());

    // The source holds the manager weakly: once it is gone every block is absent.
    manager.reset();
    EXPECT_FALSE(remote->GetLinks());
    // Every document has a gdpr block, but its link is reached through the manager and so goes
    // missing with it.
    EXPECT_FALSE(remote->GetPrivacyPolicyLink());
}

TEST(GameSettingsReadersTest, AbsentBlocksMeanNoRemoteSettings)
{
    FrameworkRig rig;
    const std::shared_ptr<GameSettingsManager> manager = StartSettings(BARE_DOCUMENT);
    const std::shared_ptr<QVCore::UI::RemoteUISettings> remote = QVCore::UI::RemoteUISettings::Current();
    EXPECT_FALSE(remote->GetForceConnectionSettings());
    EXPECT_FALSE(remote->GetIDFASettings());
    EXPECT_FALSE(remote->GetRewardAdBlockerSettings());
    EXPECT_FALSE(remote->GetLinks());
    // Empty for another reason than the lines above: the gdpr block is there, but its link was
    // never set.
    EXPECT_FALSE(remote->GetPrivacyPolicyLink());
    EXPECT_FALSE(QVCore::Utils::WebImage::RemoteCacheTimeoutMilliseconds());
    // A Server made on the spot and not initialised can still be asked, because with a manager
    // registered the address is looked up in the document in force.
    EXPECT_FALSE(QVServer::Server::Server().GetStreamAddress());
    rig.Notifications().DoOnApplicationPause(true);
    EXPECT_TRUE(rig.App().Service<Platform::LocalNotifications>().Pending().empty());

    // An ad block without the blocker's block is still no blocker.
    manager->GetGameSettings()->adSettings = std::make_shared<QVGameSettings::GameSettings::AdSettings>();
    EXPECT_FALSE(remote->GetRewardAdBlockerSettings());
}

// Remote addresses are opened or posted to only with the schemes their feature needs.
TEST(GameSettingsReadersTest, RemoteAddressesKeepToTheirSchemes)
{
    FrameworkRig rig;
    const std::shared_ptr<GameSettingsManager> manager = StartSettings(FULL_DOCUMENT);
    // The two features differ. A store page may use https, http or market, while the stream
    // accepts https alone. An address without a scheme is refused by both.
    const struct
    {
        const char* address;
        bool storePage;
        bool stream;
    } cases[] = {
        {"https://store.example/app", true, true},
        {"http://store.example/app", true, false},
        {"market://details?id=gorsedale", true, false},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"intent://details", false, false},
        {"store.example/app", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(QVServer::UI::PopupForceUpgrade::IsStorePageAddress(c.address), c.storePage);
        // Needs the full document, since the bare one has a null firehoseSettings and this line
        // would dereference it.
        manager->GetGameSettings()->firehoseSettings->apiEndPoint = c.address;
        EXPECT_EQ(QVServer::Server::Server().GetStreamAddress().has_value(), c.stream);
    }
}

// On later boots the load gate waits as long as the document says, and leaves when the settings
// event comes; a destroyed gate object no longer listens.
TEST(GameSettingsReadersTest, TheLoadGateWaitsForTheDocumentAndLeavesOnItsEvent)
{
    FrameworkRig rig;
    // Done before the settings start, so the gate below runs as on a later boot, where
    // timeoutOnSubsequentBoots applies.
    rig.Restart();
    const std::shared_ptr<GameSettingsManager> manager = StartSettings(FULL_DOCUMENT);
    // Counted before the gate exists, so the check at the end compares with this number and does
    // not assume there are no other listeners.
    const std::size_t listeners = QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Count();

    Platform::SceneObject* gate = Platform::SceneObject::Create("QVLoadManager");
    Platform::Ref<QVGameCore::LoadGame::QVLoadGameSettings> settings =
        gate->AddComponent<QVGameCore::LoadGame::QVLoadGameSettings>();
    Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager =
        gate->AddComponent<QVGameCore::LoadGame::QVLoadManager>();
    loadManager->Initialise(nullptr, nullptr);
    QVCore::Zazoruze::InitialiseGameCoreZazoruze(nullptr, loadManager);
    rig.App().StepFrame(1.0 / 60.0);
    // The document's 500 ms become 0.5 s, and one frame of 1/60 s has passed, which leaves about
    // 0.483 s.
    EXPECT_FLOAT_EQ(settings->GetTimeRemaining(), 0.5f - 1.0f / 60.0f);
    ASSERT_EQ(loadManager->GetRegisteredObjects().size(), 1u);

    // Nearly all of the waiting time is still left, so it is the event and not the time-out that
    // empties the list.
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(loadManager->GetRegisteredObjects().empty());

    Platform::Destroy(gate);
    // Gives the destruction a frame to take effect before the listeners are counted.
    rig.App().StepFrame(1.0 / 60.0);
    EXPECT_EQ(QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Count(), listeners);
    // Sent once more with the gate gone: a listener left behind would now be called on a destroyed
    // object.
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
}

// The cache restores saved stream batches before the settings manager exists; the cached document
// then names the stream address, so those batches keep it.
TEST(GameSettingsReadersTest, BeforeTheManagerTheStreamAddressComesFromTheCachedDocument)
{
    FrameworkRig rig;
    auto server = std::make_shared<QVServer::Server::Server>();
    server->Initialise(nullptr);
    // Removes anything stored earlier, so that the next line really starts from an empty cache.
    server->NukeLocalCache();
    EXPECT_FALSE(server->GetStreamAddress());
    // The key is the document's own object_id, the name under which the address lookup has to find
    // it.
    server->GetServerCache()
        ->SetObject("settings",
                    QVGameSettings::GameSettings::GameSettingsScriptable::FromJson(FULL_DOCUMENT)->gameSettings);
    EXPECT_EQ(server->GetStreamAddress(), "https://stream.example/put");
}

}
