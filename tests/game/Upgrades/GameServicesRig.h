/*
 * Builds a running test application with the game's services registered in the hub, and takes it
 * down again. The constructor creates the scene objects first, initialises the managers on their
 * components, then publishes those managers and creates the UI driver. Settings and adverts are
 * separate steps, in that order, because a test supplies its own document. The managers share one
 * application and one settings source, so the order of members and of teardown matters.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Interface/CoreUIInterface.h"
#include "core/Localisation/TextManager.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Utils/LocalPushNotification.h"
#include "core/Zazoruze.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "gameplay/UI/GameplayTemplates.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/Ads/AdsManager.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TestApp.h"
#include "tests/monetisation/Ads/AdsRig.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace GameServicesTest
{

// The framework services the game's managers reach through the hub, as start-up leaves them: the
// game's save buckets, the framework canvas and UI, local notifications, the English texts and a
// settings manager whose document a test hands in (and may change afterwards; it stays shared).
class GameServicesRig
{
public:
    // One frame at 60 frames per second; the driver and Step both use it as their default pace.
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    GameServicesRig()
    {
        Platform::ApplicationConfig config;
        // Concerns tests that pass Step a long deltaSeconds: the application's largest frame delta
        // is set to ten seconds.
        config.maximumDeltaSeconds = 10.0;
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        // Both template sets are registered before any interface component or manager is created.
        QVCore::UI::FrameworkTemplates::Register();
        QVGameplay::GameplayTemplates::Register();

        // The names Canvas and Interfaces are part of the rig's contract: EnableAdverts finds
        // Interfaces by name, and tests find Canvas the same way to hang buttons on it.
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* interfaces = Platform::SceneObject::Create("Interfaces");
        auto* ui = interfaces->AddComponent<QVCore::Interface::CoreUIInterface>();
        ui->SetCanvas(canvas);
        auto* buckets = interfaces->AddComponent<ProjectSaveDataInterface>();

        // Each manager is initialised with its scene component before the hub receives it, so
        // nothing can fetch a half-built one from there.
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(buckets);
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        m_notifications = std::make_shared<QVCore::Utils::LocalPushNotification>();
        // The arguments are positional. The null and empty entries are services this rig does not
        // provide, so code that needs one of them cannot be tested with it as it stands.
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, m_notifications, m_coreUI, nullptr, nullptr, {}, nullptr});
        // The text manager starts after the core services are in the hub and is published by a
        // call of its own.
        m_text = std::make_shared<QVLocalisation::Localisation::TextManager>();
        m_text->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(m_text);
        m_driver = std::make_unique<Platform::UiDriver>(App(), FRAME_SECONDS);
    }

    ~GameServicesRig()
    {
        // The driver was built on the application, so it goes first. Left to the implicit order,
        // the managers declared further down would be destroyed before the application; here they
        // are still alive while it shuts down.
        m_driver.reset();
        m_app.reset();
    }

    // Copying would leave a second rig with a settings manager initialised on this one's m_source.
    // Deleting the copy also suppresses the implicit move, so the address of m_source stays fixed.
    GameServicesRig(const GameServicesRig&) = delete;
    GameServicesRig& operator=(const GameServicesRig&) = delete;

    Platform::Application& App() { return m_app->App(); }
    TestSupport::TestApp& Fixture() { return *m_app; }
    Platform::UiDriver& Driver() { return *m_driver; }
    void Step(int frames = 1, double deltaSeconds = FRAME_SECONDS) { App().StepFrames(frames, deltaSeconds); }

    // Puts the document in force; once per rig.
    void InstallSettings(std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings)
    {
        // The source must hold the document before Initialise is given its address. The pointer is
        // shared, so a caller that keeps its own copy can still edit the document in force.
        m_source.document = std::move(settings);
        m_settings = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
        m_settings->Initialise(&m_source);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
    }

    // Adverts as the advert tests script them: the stand-in SDK's placeholder units, a connection,
    // the scene's advert interface and an advert manager over it. After `InstallSettings`, whose
    // document must name the provider waterfall.
    QVAds::Ads::AdsManager* EnableAdverts()
    {
        // The SDK configuration and the connection are in place before the advert manager is
        // initialised further down.
        App().Service<Platform::SdkConfiguration>().LoadText(AdsTest::SdkConfigText());
        App().Service<Platform::Reachability>().Set(Platform::NetworkType::Wifi);
        Platform::SceneObject* interfaces = Platform::SceneObject::Find("Interfaces");
        auto* ads = interfaces->AddComponent<QVAds::Interface::AdsInterface>();
        ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
        interfaces->GetComponent<QVCore::Interface::CoreUIInterface>()->SetInfoPopUp(
            QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
        Platform::SceneObject* object = Platform::SceneObject::Create(QVAds::Ads::AdsManager::OBJECT_NAME);
        auto* manager = object->AddComponent<QVAds::Ads::AdsManager>();
        // The manager gets the interface component by reference, then goes into the hub. The
        // returned pointer does not pass ownership: the component belongs to its scene object.
        manager->Initialise(Platform::Ref<Platform::Component>(ads));
        QVCore::Zazoruze::InitialiseAdsZazoruze(Platform::Ref<QVAds::Ads::AdsManager>(manager));
        return manager;
    }
    Platform::AdMediationSdk& Sdk() { return App().Service<Platform::AdMediationSdk>(); }

    const std::vector<Platform::LocalNotifications::Scheduled>& Notifications()
    {
        // The reference is to the service's own list, so it must not be used after the rig is
        // gone.
        return App().Service<Platform::LocalNotifications>().Pending();
    }

private:
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<Platform::UiDriver> m_driver;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::shared_ptr<QVCore::Utils::LocalPushNotification> m_notifications;
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_text;
    // Declared before m_settings, which is initialised with its address: members are destroyed in
    // reverse, so the source outlives the rig's hold on the manager.
    SettingsTest::DocumentSource m_source;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
};

}
