/*
 * Builds the framework's services in a fixed order, registers them with `Zazoruze` and passes the
 * app's pause and quit on to them. `OnCreated` claims the single live instance and runs
 * `StartServices`, where each step may rely on members filled by the steps before it. `OnStart`
 * then does the work that needs finished services. Some services are components on objects kept
 * across scene loads and are held by checked handles, while others are plain shared objects. The
 * pause and quit helpers test their service first, because start-up may have stopped before it was
 * made.
 */
#include "core/Bootstrap.h"

#include <exception>
#include <string>

#include "backend/Player/ClientABTestSystem.h"
#include "backend/Player/PlayerHandler.h"
#include "backend/Queue/Server.h"
#include "backend/Queue/ServerInterface.h"
#include "core/Analytics/AnalyticsHandler.h"
#include "core/Analytics/CrashReporting.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/SchemaPopUpReporter.h"
#include "core/Attribution/AttributionManager.h"
#include "core/Audio/AudioManager.h"
#include "core/Audio/Interface/AudioInterface.h"
#include "core/Debugging/Debugger.h"
#include "core/Device/AppDelegateLoudspeaker.h"
#include "core/Device/DeviceSettingsManager.h"
#include "core/Events/CoreEvents.h"
#include "core/GDPR/GDPRInterface.h"
#include "core/GDPR/GDPRManager.h"
#include "core/GameCore/LoadGame/QVLoadGameSettings.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/GameCore/Progress/ProgressManager.h"
#include "core/Haptics/HapticsManager.h"
#include "core/IDFA/QVIDFAManager.h"
#include "core/Input/BackKeyRelay.h"
#include "core/Input/QVInputController.h"
#include "core/Localisation/TextManager.h"
#include "core/Network/NetworkSettingsManager.h"
#include "core/Rating/RatingInterface.h"
#include "core/Rating/RatingsManager.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Utils/LocalPushNotification.h"
#include "core/Utils/VendorID.h"
#include "core/WebResources/WebResourcesManager.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"
#include "monetisation/CrossPromotion/CrossPromotionInterface.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/Market/MarketInterface.h"
#include "monetisation/Market/MarketManager.h"
#include "platform/device/Permissions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettingsInterface.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace QVCore
{

void Bootstrap::OnCreated()
{
    // A second start-up component, as when its scene is loaded again, removes its whole object
    // while the first still lives. Once the first is gone, the newcomer takes its place.
    if (s_instance && !IsLiveInstance())
    {
        Platform::Destroy(&Owner());
        return;
    }
    s_instance = this;
    Platform::KeepAcrossLoads(&Owner());

    // A configuration error (a value key declared by two buckets) stops start-up here, with the
    // services built so far; it is kept for the host rather than thrown into the engine.
    try
    {
        StartServices();
    }
    catch (const std::exception& error)
    {
        StopStartup(error.what());
    }
    catch (...)
    {
        StopStartup("unknown error");
    }
}

// Services after the failing step stay empty. If `CreateSaveData` throws, for example, there is no
// analytics, advert or audio manager, and later pauses skip them.
void Bootstrap::StopStartup(const std::string& reason)
{
    m_startupError = reason;
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->ReportError("Start-up stopped: " + reason);
    }
}

// The order carries the dependencies. Use statistics take the save data, the core registration
// takes the managers made before it, analytics asks the server for the player id, and the
// cross-links need both ends to exist. Moving a step up can hand an empty handle to a service.
void Bootstrap::StartServices()
{
    StartDebugSettings();
    CreateSaveData();
    CreateUseStats();
    CreateAppEventRelay();
    CreateDeviceSettings();
    CreateCoreUI();
    CreateInputGate();
    Input::BackKeyRelay::Create();
    CreateNetworkRule();
    CreateIDFAPrompt();
    CreateWebResources();
    CreateLocalNotifications();
    RegisterCoreServices();
    InitialiseIDFAPrompt();
    CreateGameCore();
    CreateServerServices();
    CreateAttribution();
    CreateLocalisation();
    CreateGameSettings();
    CancelPendingNotifications();
    // After the server services, whose stored player id and cache it uses.
    CreateAnalytics();
    CreateConsent();
    CreateAds();
    CreateCrossPromotion();
    CreateMarket();
    CreateRating();
    CreateAudio();
    CreateHaptics();
    // Runs once the consent, advert, audio, market and input objects have had their turn, since it
    // joins them to each other.
    CrossLinkServices();
    // Last, so that scene objects switched on here find the services registered.
    ActivateSceneExecutionOrder();
}

void Bootstrap::OnStart()
{
    // The hooks test this so that a duplicate waiting to be destroyed does nothing.
    if (!IsLiveInstance())
    {
        return;
    }
    ShowBootCrossPromotion();
    AskForStoragePermission();
}

// The order matters around the save. Early listeners, attribution and use statistics run before
// it, so save data they change is written. Adverts, consent, server, notifications and late
// listeners run after it, and their changes are not covered by this save.
void Bootstrap::OnAppPause(bool paused)
{
    if (!IsLiveInstance())
    {
        return;
    }
    SuspendAnalytics(paused);
    Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(paused);
    PauseAttribution(paused);
    PauseUseStats(paused);
    // Flushing and saving happen only on the way out; a return to the app passes `false` and skips
    // both.
    if (paused)
    {
        FlushAnalyticsSession();
    }
    PauseAnalyticsManager(paused);
    if (paused)
    {
        SaveBucketsAndFlushStore();
    }
    PauseAds(paused);
    PauseConsent(paused);
    PauseServer(paused);
    PauseLocalNotifications(paused);
    Events::CoreEvents::SendLowPriorityOnApplicationPauseEvent(paused);
}

// There is no later chance to save, so the early listeners are told before the buckets are
// written. Save data changed by the late listeners is not covered by this write.
void Bootstrap::OnAppQuit()
{
    if (!IsLiveInstance())
    {
        return;
    }
    SuspendAnalytics(true);
    Events::CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    SaveBucketsAndFlushStore();
    FlushAnalyticsSession();
    FlushAnalyticsManagerSession();
    QuitServer();
    Events::CoreEvents::SendLowPriorityOnApplicationQuitEvent();
}

void Bootstrap::HandleRecievedMemoryWarning()
{
    Platform::Resources::UnloadUnusedAssets();
}

void Bootstrap::StartDebugSettings()
{
    Debugging::Debugger::Init();
}

void Bootstrap::CreateSaveData()
{
    m_saveDataManager = std::make_shared<SaveData::SaveDataManager>();
    m_saveDataManager->Initialise(m_saveDataInterface.Get());
    // The vendor id keeps itself in the device bucket once the buckets exist.
    std::weak_ptr<SaveData::SaveDataManager> saveData = m_saveDataManager;
    // The two functions are handed to a static store that can outlast this component. They hold
    // the manager weakly: once it is gone, a read gives no value and a write is dropped.
    Utils::VendorID::SetStore(
        [saveData]() -> std::optional<std::string> {
            auto manager = saveData.lock();
            return manager ? manager->GetString(SaveData::BucketDevice::VENDOR_ID, {}, std::nullopt) : std::nullopt;
        },
        [saveData](const std::string& vendorId) {
            if (auto manager = saveData.lock())
            {
                manager->SetString(SaveData::BucketDevice::VENDOR_ID, {}, vendorId);
            }
        });
}

void Bootstrap::CreateUseStats()
{
    m_useStatsManager = std::make_shared<Stats::UseStatsManager>();
    // A plain pointer, which does not keep the save data alive; `m_saveDataManager` does that.
    m_useStatsManager->Initialise(m_saveDataManager.get());
}

void Bootstrap::CreateAppEventRelay()
{
    Platform::SceneObject* relayObject =
        Platform::SceneObject::Create(std::string(Utils::AppDelegateLoudspeaker::OBJECT_NAME));
    Platform::KeepAcrossLoads(relayObject);
    auto* relay = relayObject->AddComponent<Utils::AppDelegateLoudspeaker>();
    m_appDelegateLoudspeaker = relay;
    relay->SetReadyForMessages();
    // The event is static and outlives this component: one subscription under a fixed key, replaced
    // by each live start-up component, and checked before use.
    Utils::AppDelegateLoudspeaker::ReceivedMemoryWarning.Remove(&s_instance);
    Utils::AppDelegateLoudspeaker::ReceivedMemoryWarning.Add(&s_instance, [self = Platform::Ref<Bootstrap>(this)] {
        if (Bootstrap* live = self.Get())
        {
            live->HandleRecievedMemoryWarning();
        }
    });
}

void Bootstrap::CreateDeviceSettings()
{
    Platform::SceneObject* settingsObject =
        Platform::SceneObject::Create(std::string(Utils::DeviceSettingsManager::OBJECT_NAME), Owner().Parent());
    Platform::KeepAcrossLoads(settingsObject);
    m_deviceSettingsManager = settingsObject->AddComponent<Utils::DeviceSettingsManager>();
}

void Bootstrap::CreateCoreUI()
{
    m_coreUI = std::make_shared<UI::CoreUI>();
    m_coreUI->Initialise(m_coreUIInterface);
}

void Bootstrap::CreateInputGate()
{
    // Without an input interface there is no gate. The handle stays empty, is registered as such,
    // and the advert handlers in `LinkAds` then do nothing.
    if (!m_inputInterface)
    {
        return;
    }
    Platform::SceneObject* gateObject = Platform::SceneObject::Create(Input::QVInputController::OBJECT_NAME);
    auto* controller = gateObject->AddComponent<Input::QVInputController>();
    controller->Initialise(m_inputInterface.Get());
    Platform::KeepAcrossLoads(gateObject);
    m_inputController = controller;
}

void Bootstrap::CreateNetworkRule()
{
    m_networkSettingsManager = std::make_shared<Utils::NetworkSettingsManager>();
    m_networkSettingsManager->Initialise(m_coreUIInterface);
    // Default settings to begin with, because the game settings manager is made several steps
    // later.
    m_networkSettingsManager->SetSettings(std::make_shared<Utils::NetworkSettings>());
}

// Only made here, so that `RegisterCoreServices` has it to hand over; it is initialised right
// after that registration.
void Bootstrap::CreateIDFAPrompt()
{
    m_idfaManager = std::make_shared<IDFA::QVIDFAManager>();
}

void Bootstrap::CreateWebResources()
{
    m_webResourcesManager = std::make_shared<WebResources::WebResourcesManager>();
    m_webResourcesManager->Initialise();
}

void Bootstrap::CreateLocalNotifications()
{
    m_localPushNotification = std::make_shared<Utils::LocalPushNotification>();
}

void Bootstrap::RegisterCoreServices()
{
    // The handles go over as they stand now, so every manager listed has to be made by an earlier
    // step. Values are matched by position, and the order here has to follow the receiving type.
    Zazoruze::InitialiseCoreZazoruze({m_saveDataManager, m_useStatsManager, m_deviceSettingsManager,
                                      m_localPushNotification, m_coreUI, m_networkSettingsManager,
                                      m_webResourcesManager, m_inputController, m_idfaManager});
}

void Bootstrap::InitialiseIDFAPrompt()
{
    m_idfaManager->Initialise(m_coreUIInterface, m_deviceSettingsManager);
}

void Bootstrap::CreateGameCore()
{
    // Without a game core interface there is no load manager, and the registration below passes an
    // empty handle for it. The progress manager is made either way.
    if (m_gameCoreInterface)
    {
        Platform::SceneObject* gateObject = Platform::SceneObject::Create("QVLoadManager", Owner().Parent());
        // Added before the load manager, so the settings are already on the object when that one
        // initialises.
        gateObject->AddComponent<QVGameCore::LoadGame::QVLoadGameSettings>();
        Platform::KeepAcrossLoads(gateObject);
        auto* loadManager = gateObject->AddComponent<QVGameCore::LoadGame::QVLoadManager>();
        Platform::SceneObject* canvas = m_coreUIInterface ? m_coreUIInterface->GetCanvas().Get() : nullptr;
        loadManager->Initialise(m_gameCoreInterface.Get(), canvas);
        m_loadManager = loadManager;
    }
    m_progressManager = std::make_shared<QVGameCore::Progress::ProgressManager>();
    Zazoruze::InitialiseGameCoreZazoruze(m_progressManager, m_loadManager);
}

void Bootstrap::CreateServerServices()
{
    QVServer::Interface::ServerInterface* serverInterface = m_serverInterface.Get();
    m_clientABTestSystem = std::make_shared<QVServer::Server::ClientABTestSystem>();
    // No server interface means no client test data; the system is still initialised, with null.
    m_clientABTestSystem->Initialise(serverInterface != nullptr ? serverInterface->GetClientAB() : nullptr);
    m_server = std::make_shared<QVServer::Server::Server>();
    m_server->Initialise(serverInterface);
    // Has to come before the mode is read below.
    m_server->TryInitialiseForceABSystem();
    // In the forced test mode no player handler is made. The registration passes null for it and
    // `CrossLinkServices` leaves it out.
    if (!m_server->IsForceABTestMode())
    {
        m_playerHandler = std::make_shared<QVServer::Server::PlayerHandler>();
        m_playerHandler->Initialise(m_server, m_deviceSettingsManager, m_clientABTestSystem);
    }
    Zazoruze::InitialiseServerZazoruze(m_server, m_clientABTestSystem, m_playerHandler);
}

// Not registered with `Zazoruze` here; this component holds it and forwards pauses to it through
// `PauseAttribution`.
void Bootstrap::CreateAttribution()
{
    m_attributionManager = std::make_shared<QVAttribution::Attribution::AttributionManager>();
    m_attributionManager->Initialise();
}

void Bootstrap::CreateLocalisation()
{
    m_textManager = std::make_shared<QVLocalisation::Localisation::TextManager>();
    m_textManager->Initialise();
    Zazoruze::InitialiseLocalisationZazoruze(m_textManager);
}

void Bootstrap::CreateGameSettings()
{
    // A local that ends with this method, so the pointer given to `Initialise` is good only until
    // then.
    QVGameSettings::GameSettings::SceneOfflineGameSettings offlineDefault(m_gameSettingsInterface.Get());
    m_gameSettingsManager = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
    m_gameSettingsManager->Initialise(&offlineDefault);
    Zazoruze::InitialiseGameSettingsZazoruze(m_gameSettingsManager);
    // The framework's pop-ups and the connection rule read their blocks through the manager.
    UI::RemoteUISettings::Install(m_gameSettingsManager->CreateRemoteUISettings());
}

void Bootstrap::CancelPendingNotifications()
{
    // The object was made and registered long before this, but it is only initialised here, once
    // the game settings are in place.
    if (m_localPushNotification)
    {
        m_localPushNotification->Initialise();
    }
}

void Bootstrap::CreateAnalytics()
{
    m_analyticsHandler = std::make_shared<QVAnalytics::Analytics::AnalyticsHandler>();
    const std::string playerId = m_server ? m_server->GetStoredPlayerId() : std::string();
    // An empty stored id is passed as "no id", so that analytics does not take it for a real
    // player's.
    m_analyticsHandler->Initialize(playerId.empty() ? std::nullopt : std::optional<std::string>(playerId));
    // The back-end client's cache reports its failed writes from here on.
    if (m_server && m_server->GetServerCache() != nullptr)
    {
        m_server->GetServerCache()->SetFailureReporter(QVAnalytics::Analytics::ReportToCrashReporter);
    }
    m_analyticsManager = std::make_shared<QVAnalytics::Analytics::AnalyticsManager>();
    m_analyticsManager->Initialize();
    Zazoruze::InitialiseAnalyticsZazoruze(m_analyticsHandler, m_analyticsManager);
    // Every pop-up's "player_popup" event is kept by the schema manager from here on.
    UI::PopUpSchemaReporter::Install(std::make_shared<QVAnalytics::Analytics::SchemaPopUpReporter>(m_analyticsManager));
}

void Bootstrap::CreateConsent()
{
    m_gdprManager = std::make_shared<QVGDPR::GDPR::GDPRManager>();
    m_gdprManager->Initialise(m_gdprInterface);
    Zazoruze::InitialiseGDPRZazoruze(m_gdprManager);
}

// Only sets the component up. The first interstitial is loaded in `LinkAds`, after the consent
// manager has been handed over.
void Bootstrap::CreateAds()
{
    Platform::SceneObject* adsObject =
        Platform::SceneObject::Create(QVAds::Ads::AdsManager::OBJECT_NAME, Owner().Parent());
    Platform::KeepAcrossLoads(adsObject);
    auto* ads = adsObject->AddComponent<QVAds::Ads::AdsManager>();
    ads->Initialise(Platform::Ref<Platform::Component>(m_adsInterface));
    m_adsManager = ads;
    Zazoruze::InitialiseAdsZazoruze(m_adsManager);
}

void Bootstrap::CreateCrossPromotion()
{
    m_crossPromotionManager = std::make_shared<QVCrossPromotion::CrossPromotion::CrossPromotionManager>();
    m_crossPromotionManager->Initialise();
    m_crossPromotionDisplay = std::make_shared<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay>();
    m_crossPromotionDisplay->Initialise(m_crossPromotionInterface.Get(), m_crossPromotionManager);
    Zazoruze::InitialiseCrossPromotionZazoruze(m_crossPromotionManager, m_crossPromotionDisplay);
    // The display makes the promo banner due in the advert banner slot.
    if (QVAds::Ads::AdsManager* ads = m_adsManager.Get())
    {
        // The adverts were built one step earlier, when no display existed yet, so the link is
        // made from this side.
        ads->SetCrossPromotionDisplay(m_crossPromotionDisplay);
    }
}

void Bootstrap::CreateMarket()
{
    // Registered before it initialises: its sub-managers reach it through the hub while they start.
    m_marketManager = std::make_shared<QVMarket::Market::MarketManager>();
    Zazoruze::InitialiseMarketZazoruze(m_marketManager);
    m_marketManager->Initialise(m_marketInterface.Get());
}

void Bootstrap::CreateRating()
{
    m_ratingsManager = std::make_shared<QVRating::Rating::RatingsManager>();
    m_ratingsManager->Initialise(m_ratingInterface);
    Zazoruze::InitialiseRatingZazoruze(m_ratingsManager);
}

void Bootstrap::CreateAudio()
{
    m_audioManager = std::make_shared<QVAudio::AudioManager>();
    // With no audio interface the manager has 0 channels but is registered all the same. A play on
    // channel 2 then counts as out of range and sounds once at the world origin.
    m_audioManager->Initialise(m_audioInterface.Get());
    Zazoruze::InitialiseAudioZazoruze(m_audioManager);
}

void Bootstrap::CreateHaptics()
{
    Platform::SceneObject* hapticsObject =
        Platform::SceneObject::Create(std::string(QVHaptics::Haptics::HapticsManager::OBJECT_NAME), Owner().Parent());
    Platform::KeepAcrossLoads(hapticsObject);
    auto* haptics = hapticsObject->AddComponent<QVHaptics::Haptics::HapticsManager>();
    haptics->Initialise();
    m_hapticsManager = haptics;
    Zazoruze::InitialiseHapticsZazoruze(m_hapticsManager);
}

void Bootstrap::CrossLinkServices()
{
    LinkAds();
    // The player handler is built before the consent manager exists, so it receives it here. It is
    // null in the forced test mode.
    if (m_playerHandler)
    {
        m_playerHandler->SetGDPRManager(m_gdprManager);
    }
    if (m_marketManager)
    {
        m_marketManager->SetAnalyticsHandler(m_analyticsHandler);
    }
}

void Bootstrap::LinkAds()
{
    QVAds::Ads::AdsManager* ads = m_adsManager.Get();
    if (ads == nullptr)
    {
        return;
    }
    // Set before the load below, so that the consent manager is known when the interstitial is
    // requested.
    ads->SetGDPRManager(m_gdprManager);
    ads->LoadInterstitial();
    // The audio manager and the input gate go quiet for adverts through their public handlers.
    const std::weak_ptr<QVAudio::AudioManager> audio = m_audioManager;
    // The handlers go in the order started, shown, failed. A start mutes the audio and either of
    // the other two lifts the mute, so each start needs one of them to follow.
    ads->AddAdEventListener(
        [audio] {
            if (const auto manager = audio.lock())
            {
                manager->HandleAdStartedShow();
            }
        },
        [audio](const std::string& location) {
            if (const auto manager = audio.lock())
            {
                manager->HandleAdShown(location);
            }
        },
        [audio] {
            if (const auto manager = audio.lock())
            {
                manager->HandleAdFailedShow();
            }
        });
    // A checked handle, since the gate is a component that may be destroyed or may never have been
    // made.
    const Platform::Ref<Input::QVInputController> gate = m_inputController;
    ads->AddAdEventListener(
        [gate] {
            if (Input::QVInputController* controller = gate.Get())
            {
                controller->HandleAdStartedShow();
            }
        },
        [gate](const std::string& location) {
            if (Input::QVInputController* controller = gate.Get())
            {
                controller->HandleAdShown(location);
            }
        },
        [gate] {
            if (Input::QVInputController* controller = gate.Get())
            {
                controller->HandleAdFailedShow();
            }
        });
}

void Bootstrap::ActivateSceneExecutionOrder()
{
    // The list's order is the order in which the objects wake. Entries destroyed in the meantime
    // are skipped.
    for (const Platform::Ref<Platform::SceneObject>& object : m_sceneExecutionOrder)
    {
        if (Platform::SceneObject* target = object.Get())
        {
            target->SetActive(true);
        }
    }
}

void Bootstrap::ShowBootCrossPromotion()
{
    // Looked up through the hub, so nothing is shown if start-up stopped before the service was
    // registered.
    if (CrossPromotionAccess* crossPromotion = Zazoruze::CrossPromotion())
    {
        crossPromotion->TryShowCrossPromotionBootInterstitial();
    }
}

void Bootstrap::AskForStoragePermission()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    Platform::PreferenceStore& store = app->Service<Platform::PreferenceStore>();
    // When the permission is already held, the flag stays at 0, so a later run that finds it
    // missing can still ask once.
    if (store.GetInt(PERMISSIONS_ASKED_KEY, 0) != 0 || DeviceSettingsHoldStoragePermission())
    {
        return;
    }
    // Noted before the request, so the question counts as asked whatever the answer. The store
    // itself is flushed by `SaveBucketsAndFlushStore` at the next pause or quit.
    store.SetInt(PERMISSIONS_ASKED_KEY, 1);
    Platform::Permissions& permissions = app->Service<Platform::Permissions>();
    // Asks the platform directly, as the check above may have been answered by the device settings
    // instead.
    if (!permissions.IsGranted(WRITE_EXTERNAL_STORAGE_PERMISSION))
    {
        permissions.Request(std::string(WRITE_EXTERNAL_STORAGE_PERMISSION));
    }
}

bool Bootstrap::DeviceSettingsHoldStoragePermission() const
{
    if (Utils::DeviceSettingsManager* deviceSettings = m_deviceSettingsManager.Get())
    {
        return deviceSettings->Settings().HasStoragePermission();
    }
    // Without the device-settings manager the platform's own query gives the same answer.
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Permissions>().IsGranted(WRITE_EXTERNAL_STORAGE_PERMISSION);
}

// Quitting also comes through here, with `true`, so analytics sees it as the start of a suspend.
void Bootstrap::SuspendAnalytics(bool paused)
{
    if (m_analyticsManager)
    {
        m_analyticsManager->AppSuspendHasBegun(paused);
    }
}

void Bootstrap::PauseAttribution(bool paused)
{
    if (m_attributionManager)
    {
        m_attributionManager->DoOnApplicationPause(paused);
    }
}

void Bootstrap::PauseUseStats(bool paused)
{
    if (m_useStatsManager)
    {
        m_useStatsManager->DoOnApplicationPause(paused);
    }
}

// Used both on pause and at quit, unlike `FlushAnalyticsManagerSession`, which runs at quit only.
void Bootstrap::FlushAnalyticsSession()
{
    if (m_analyticsHandler)
    {
        m_analyticsHandler->FlushSession();
    }
}

void Bootstrap::PauseAnalyticsManager(bool paused)
{
    if (m_analyticsManager)
    {
        m_analyticsManager->DoOnApplicationPause(paused);
    }
}

void Bootstrap::SaveBucketsAndFlushStore()
{
    if (m_saveDataManager)
    {
        // Written before the store is flushed, so that bucket values placed in the store are part
        // of that flush.
        m_saveDataManager->SaveToDisk();
    }
    // Flushed even without buckets: plain preferences such as the permission flag live there too.
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->Service<Platform::PreferenceStore>().Save();
    }
}

void Bootstrap::PauseAds(bool paused)
{
    // Adverts are an engine component, so the handle is resolved at each call and reads null once
    // the object is gone.
    if (QVAds::Ads::AdsManager* ads = m_adsManager.Get())
    {
        ads->DoOnApplicationPause(paused);
    }
}

void Bootstrap::PauseConsent(bool paused)
{
    if (m_gdprManager)
    {
        m_gdprManager->DoOnApplicationPause(paused);
    }
}

void Bootstrap::PauseServer(bool paused)
{
    if (m_server)
    {
        m_server->DoOnApplicationPause(paused);
    }
}

void Bootstrap::PauseLocalNotifications(bool paused)
{
    if (m_localPushNotification)
    {
        m_localPushNotification->DoOnApplicationPause(paused);
    }
}

void Bootstrap::FlushAnalyticsManagerSession()
{
    if (m_analyticsManager)
    {
        m_analyticsManager->FlushSession();
    }
}

void Bootstrap::QuitServer()
{
    if (m_server)
    {
        m_server->DoOnApplicationQuit();
    }
}

}
