#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Interface/CoreInputInterface.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/Interface/GameCoreInterface.h"
#include "core/Interface/SaveDataInterface.h"
#include "core/Zazoruze.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVServer::Interface
{
class ServerInterface;
}
namespace QVAds::Interface
{
class AdsInterface;
}
namespace QVAudio::Interface
{
class AudioInterface;
}
namespace QVGDPR::Interface
{
class GDPRInterface;
}
namespace QVGameSettings::Interface
{
class GameSettingsInterface;
}
namespace QVRating::Interface
{
class RatingInterface;
}
namespace QVMarket::Interface
{
class MarketInterface;
}
namespace QVCrossPromotion::Interface
{
class CrossPromotionInterface;
}
namespace QVCore::Utils
{
class AppDelegateLoudspeaker;
}
namespace QVAttribution::Attribution
{
class AttributionManager;
}

namespace QVCore
{

// The one start-up component of the first scene. When it is created it builds every framework
// service in a fixed order, registers each with `Zazoruze` as soon as it exists, wires a few of
// them to each other and finally activates the scene objects of the execution-order list, one by
// one in list order, so that the game's own managers wake only after every service is registered.
// Before its first frame it offers the boot cross-promotion and asks once for the storage
// permission. It then lives for the whole run, kept across scene loads, and fans the app's pause,
// resume and quit out to the services in a fixed order; a service that does not exist is skipped.
//
// A second start-up component (the first scene loaded again) destroys its own scene object at the
// end of the frame and does nothing else, so services are never built twice.
//
// The scene references are set by the scene builder before the component is created; an absent
// reference is a supported configuration (no input interface: no input gate; no game-core
// interface: no load manager). It owns the plain managers it builds; access objects hold them
// weakly. Main thread only.
class Bootstrap : public Platform::Component
{
public:
    static constexpr std::string_view PERMISSIONS_ASKED_KEY = "permissions_asked";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    // The live start-up component; empty before the first one is created.
    static Platform::Ref<Bootstrap> Instance() { return s_instance; }

    void SetCoreUIInterface(Platform::Ref<Interface::CoreUIInterface> value) { m_coreUIInterface = value; }
    void SetInputInterface(Platform::Ref<Interface::CoreInputInterface> value) { m_inputInterface = value; }
    void SetServerInterface(Platform::Ref<QVServer::Interface::ServerInterface> value) { m_serverInterface = value; }
    void SetSaveDataInterface(Platform::Ref<Interface::SaveDataInterface> value) { m_saveDataInterface = value; }
    void SetAdsInterface(Platform::Ref<QVAds::Interface::AdsInterface> value) { m_adsInterface = value; }
    void SetAudioInterface(Platform::Ref<QVAudio::Interface::AudioInterface> value) { m_audioInterface = value; }
    void SetGDPRInterface(Platform::Ref<QVGDPR::Interface::GDPRInterface> value) { m_gdprInterface = value; }
    void SetGameSettingsInterface(Platform::Ref<QVGameSettings::Interface::GameSettingsInterface> value)
    {
        m_gameSettingsInterface = value;
    }
    void SetRatingInterface(Platform::Ref<QVRating::Interface::RatingInterface> value) { m_ratingInterface = value; }
    void SetMarketInterface(Platform::Ref<QVMarket::Interface::MarketInterface> value) { m_marketInterface = value; }
    void SetCrossPromotionInterface(Platform::Ref<QVCrossPromotion::Interface::CrossPromotionInterface> value)
    {
        m_crossPromotionInterface = value;
    }
    void SetGameCoreInterface(Platform::Ref<QVGameCore::Interface::GameCoreInterface> value)
    {
        m_gameCoreInterface = value;
    }
    // Objects waiting inactive in the scene, activated in this order at the end of start-up.
    void SetSceneExecutionOrder(std::vector<Platform::Ref<Platform::SceneObject>> objects)
    {
        m_sceneExecutionOrder = std::move(objects);
    }

    // The save-data manager built at start-up; null before it, and on a second start-up component.
    std::shared_ptr<SaveData::SaveDataManager> GetSaveDataManager() const { return m_saveDataManager; }
    // Why start-up stopped before every service was built (for example a value key declared by two
    // save buckets); empty when it ran to the end. Also reported to the application's error sink.
    const std::string& GetStartupError() const { return m_startupError; }

    // Asks the engine to unload every asset that nothing references.
    void HandleRecievedMemoryWarning();

    void OnCreated() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    bool IsLiveInstance() const { return s_instance.Get() == this; }
    void StartServices();
    void StopStartup(const std::string& reason);

    void StartDebugSettings();
    void CreateSaveData();
    void CreateUseStats();
    void CreateAppEventRelay();
    void CreateDeviceSettings();
    void CreateCoreUI();
    void CreateInputGate();
    void CreateNetworkRule();
    void CreateIDFAPrompt();
    void CreateWebResources();
    void CreateLocalNotifications();
    void RegisterCoreServices();
    void InitialiseIDFAPrompt();
    void CreateGameCore();
    void CreateServerServices();
    void CreateAttribution();
    void CreateLocalisation();
    void CreateGameSettings();
    void CancelPendingNotifications();
    void CreateAnalytics();
    void CreateConsent();
    void CreateAds();
    void CreateCrossPromotion();
    void CreateMarket();
    void CreateRating();
    void CreateAudio();
    void CreateHaptics();
    void CrossLinkServices();
    void LinkAds();
    void ActivateSceneExecutionOrder();

    void ShowBootCrossPromotion();
    void AskForStoragePermission();
    bool DeviceSettingsHoldStoragePermission() const;

    void SuspendAnalytics(bool paused);
    void PauseAttribution(bool paused);
    void PauseUseStats(bool paused);
    void FlushAnalyticsSession();
    void PauseAnalyticsManager(bool paused);
    void SaveBucketsAndFlushStore();
    void PauseAds(bool paused);
    void PauseConsent(bool paused);
    void PauseServer(bool paused);
    void PauseLocalNotifications(bool paused);
    void FlushAnalyticsManagerSession();
    void QuitServer();

    static inline Platform::Ref<Bootstrap> s_instance;

    Platform::Ref<Interface::CoreUIInterface> m_coreUIInterface;
    Platform::Ref<Interface::CoreInputInterface> m_inputInterface;
    Platform::Ref<QVServer::Interface::ServerInterface> m_serverInterface;
    Platform::Ref<Interface::SaveDataInterface> m_saveDataInterface;
    Platform::Ref<QVAds::Interface::AdsInterface> m_adsInterface;
    Platform::Ref<QVAudio::Interface::AudioInterface> m_audioInterface;
    Platform::Ref<QVGDPR::Interface::GDPRInterface> m_gdprInterface;
    Platform::Ref<QVGameSettings::Interface::GameSettingsInterface> m_gameSettingsInterface;
    Platform::Ref<QVRating::Interface::RatingInterface> m_ratingInterface;
    Platform::Ref<QVMarket::Interface::MarketInterface> m_marketInterface;
    Platform::Ref<QVCrossPromotion::Interface::CrossPromotionInterface> m_crossPromotionInterface;
    Platform::Ref<QVGameCore::Interface::GameCoreInterface> m_gameCoreInterface;
    std::vector<Platform::Ref<Platform::SceneObject>> m_sceneExecutionOrder;
    std::string m_startupError;

    std::shared_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> m_useStatsManager;
    Platform::Ref<Utils::AppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    Platform::Ref<Utils::DeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<Utils::LocalPushNotification> m_localPushNotification;
    std::shared_ptr<UI::CoreUI> m_coreUI;
    Platform::Ref<Input::QVInputController> m_inputController;
    std::shared_ptr<Utils::NetworkSettingsManager> m_networkSettingsManager;
    std::shared_ptr<IDFA::QVIDFAManager> m_idfaManager;
    std::shared_ptr<WebResources::WebResourcesManager> m_webResourcesManager;
    Platform::Ref<QVAds::Ads::AdsManager> m_adsManager;
    std::shared_ptr<QVServer::Server::Server> m_server;
    std::shared_ptr<QVServer::Server::PlayerHandler> m_playerHandler;
    std::shared_ptr<QVServer::Server::ClientABTestSystem> m_clientABTestSystem;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_gameSettingsManager;
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> m_analyticsHandler;
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> m_analyticsManager;
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_textManager;
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> m_crossPromotionManager;
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> m_crossPromotionDisplay;
    std::shared_ptr<QVGDPR::GDPR::GDPRManager> m_gdprManager;
    std::shared_ptr<QVMarket::Market::MarketManager> m_marketManager;
    std::shared_ptr<QVRating::Rating::RatingsManager> m_ratingsManager;
    std::shared_ptr<QVAudio::AudioManager> m_audioManager;
    Platform::Ref<QVHaptics::Haptics::HapticsManager> m_hapticsManager;
    std::shared_ptr<QVAttribution::Attribution::AttributionManager> m_attributionManager;
    std::shared_ptr<QVGameCore::Progress::ProgressManager> m_progressManager;
    Platform::Ref<QVGameCore::LoadGame::QVLoadManager> m_loadManager;
};

}
