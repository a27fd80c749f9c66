#include "core/Bootstrap.h"

#include <string>

#include "core/Debugging/Debugger.h"
#include "core/Events/CoreEvents.h"
#include "core/GameCore/LoadGame/QVLoadGameSettings.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/GameCore/Progress/ProgressManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Utils/LocalPushNotification.h"
#include "platform/device/Permissions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/storage/PreferenceStore.h"

namespace QVCore
{

void Bootstrap::OnCreated()
{
    if (s_instance && !IsLiveInstance())
    {
        Platform::Destroy(&Owner());
        return;
    }
    s_instance = this;
    Platform::KeepAcrossLoads(&Owner());

    StartDebugSettings();
    CreateSaveData();
    CreateUseStats();
    CreateAppEventRelay();
    CreateDeviceSettings();
    CreateCoreUI();
    CreateInputGate();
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
    CreateAnalytics();
    CreateConsent();
    CreateAds();
    CreateCrossPromotion();
    CreateMarket();
    CreateRating();
    CreateAudio();
    CreateHaptics();
    CrossLinkServices();
    ActivateSceneExecutionOrder();
}

void Bootstrap::OnStart()
{
    if (!IsLiveInstance())
    {
        return;
    }
    ShowBootCrossPromotion();
    AskForStoragePermission();
}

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
}

void Bootstrap::CreateUseStats()
{
    m_useStatsManager = std::make_shared<Stats::UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager.get());
}

void Bootstrap::CreateAppEventRelay()
{
    // The app-event relay comes with the device services, with its memory-warning subscription.
}

void Bootstrap::CreateDeviceSettings()
{
    // The device-settings manager comes with the device services.
}

void Bootstrap::CreateCoreUI()
{
    // The framework UI comes with its own part of the framework.
}

void Bootstrap::CreateInputGate()
{
    // The input gate comes with its own part of the framework.
}

void Bootstrap::CreateNetworkRule()
{
    // The network-settings manager comes with the input gate's part of the framework.
}

void Bootstrap::CreateIDFAPrompt()
{
    // The advertising-identifier prompt comes with the input gate's part of the framework.
}

void Bootstrap::CreateWebResources()
{
    // The web-resource cache comes with its own part of the framework.
}

void Bootstrap::CreateLocalNotifications()
{
    m_localPushNotification = std::make_shared<Utils::LocalPushNotification>();
}

void Bootstrap::RegisterCoreServices()
{
    Zazoruze::InitialiseCoreZazoruze(m_saveDataManager, m_useStatsManager, m_deviceSettingsManager,
                                     m_localPushNotification, m_coreUI, m_networkSettingsManager,
                                     m_webResourcesManager, m_inputController, m_idfaManager);
}

void Bootstrap::InitialiseIDFAPrompt()
{
    // The advertising-identifier prompt comes with the input gate's part of the framework.
}

void Bootstrap::CreateGameCore()
{
    if (m_gameCoreInterface)
    {
        Platform::SceneObject* gateObject = Platform::SceneObject::Create("QVLoadManager", Owner().Parent());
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
    // The back-end client, its player handler and client A/B groups come with their own subsystem.
}

void Bootstrap::CreateAttribution()
{
    // Attribution comes with its own part of the framework.
}

void Bootstrap::CreateLocalisation()
{
    // Localisation comes with its own part of the framework.
}

void Bootstrap::CreateGameSettings()
{
    // The remote settings manager comes with its own subsystem.
}

void Bootstrap::CancelPendingNotifications()
{
    if (m_localPushNotification)
    {
        m_localPushNotification->Initialise();
    }
}

void Bootstrap::CreateAnalytics()
{
    // Both analytics layers come with their own parts of the framework.
}

void Bootstrap::CreateConsent()
{
    // The consent manager comes with its own part of the framework.
}

void Bootstrap::CreateAds()
{
    // The advert manager comes with the advert layer.
}

void Bootstrap::CreateCrossPromotion()
{
    // Cross-promotion comes with the advert layer.
}

void Bootstrap::CreateMarket()
{
    // The market comes with the soft-economy layer.
}

void Bootstrap::CreateRating()
{
    // The rating prompt comes with its own part of the framework.
}

void Bootstrap::CreateAudio()
{
    // Audio comes with its own part of the framework.
}

void Bootstrap::CreateHaptics()
{
    // Haptics come with their own part of the framework.
}

void Bootstrap::CrossLinkServices()
{
    // The linked services (adverts, consent, player handler, market, analytics) come later.
}

void Bootstrap::ActivateSceneExecutionOrder()
{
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
    if (store.GetInt(PERMISSIONS_ASKED_KEY, 0) != 0 || DeviceSettingsHoldStoragePermission())
    {
        return;
    }
    store.SetInt(PERMISSIONS_ASKED_KEY, 1);
    Platform::Permissions& permissions = app->Service<Platform::Permissions>();
    if (!permissions.IsGranted(WRITE_EXTERNAL_STORAGE_PERMISSION))
    {
        permissions.Request(std::string(WRITE_EXTERNAL_STORAGE_PERMISSION));
    }
}

bool Bootstrap::DeviceSettingsHoldStoragePermission() const
{
    // The device settings answer with the platform's own permission query; until their manager
    // exists that query is asked directly, which gives the same answer.
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Permissions>().IsGranted(WRITE_EXTERNAL_STORAGE_PERMISSION);
}

void Bootstrap::SuspendAnalytics(bool paused)
{
    // The schema-event manager comes with its own part of the framework.
}

void Bootstrap::PauseAttribution(bool paused)
{
    // Attribution comes with its own part of the framework.
}

void Bootstrap::PauseUseStats(bool paused)
{
    if (m_useStatsManager)
    {
        m_useStatsManager->DoOnApplicationPause(paused);
    }
}

void Bootstrap::FlushAnalyticsSession()
{
    // The named-event handler comes with its own part of the framework.
}

void Bootstrap::PauseAnalyticsManager(bool paused)
{
    // The schema-event manager comes with its own part of the framework.
}

void Bootstrap::SaveBucketsAndFlushStore()
{
    if (m_saveDataManager)
    {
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
    // The advert manager comes with the advert layer.
}

void Bootstrap::PauseConsent(bool paused)
{
    // The consent manager comes with its own part of the framework.
}

void Bootstrap::PauseServer(bool paused)
{
    // The back-end client comes with its own subsystem.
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
    // The schema-event manager comes with its own part of the framework.
}

void Bootstrap::QuitServer()
{
    // The back-end client comes with its own subsystem.
}

}
