/*
 * Builds a complete running app for pop-up tests and tears it down again, together with doubles
 * that record what the pop-ups report and supply their remote settings. Start creates the
 * application first, then the scene, the managers, the core services, the doubles and the UI
 * driver, and last runs the test's own additions; Stop releases them so that users go before what
 * they use. Restart saves, stops and starts over the same data directory, so saved data carries
 * over while scene objects and doubles are new.
 */
#pragma once

#include "support/TempDirectory.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "core/IDFA/QVIDFAManager.h"
#include "core/Input/QVInputController.h"
#include "core/Interface/CoreInputInterface.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/Network/NetworkSettingsManager.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpSchemaReporter.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace PopUpTest
{

// Keeps every "player_popup" event the pop-ups open, by key, and the order in which they were
// logged.
class RecordingReporter : public QVCore::UI::PopUpSchemaReporter
{
public:
    // An empty closeType means that none was set, which is what HasSetCloseType tests; value stays
    // absent until SetValue is called.
    struct Event
    {
        std::string popupType;
        std::string closeType;
        std::optional<std::int32_t> value;
        std::int32_t joins = 0;
    };

    // The key is the event's index in `events`: the first event gets 0, the second 1. Entries must
    // not be erased or reordered, or keys already handed out would point at other events.
    std::int32_t OpenEvent(const std::string& popupType) override
    {
        events.push_back({.popupType = popupType});
        return static_cast<std::int32_t>(events.size()) - 1;
    }
    // Replaces the type given when the event was opened and counts the join, so a test can tell a
    // joined event from a second one.
    void JoinEvent(std::int32_t key, const std::string& popupType) override
    {
        At(key).popupType = popupType;
        ++At(key).joins;
    }
    void SetCloseType(std::int32_t key, const std::string& closeType) override { At(key).closeType = closeType; }
    bool HasSetCloseType(std::int32_t key) const override { return !events.at(key).closeType.empty(); }
    void SetValue(std::int32_t key, std::int32_t value) override { At(key).value = value; }
    // Appends the key without looking at the event, so closing one event twice shows up as two
    // entries.
    void CloseEvent(std::int32_t key) override { logged.push_back(key); }

    // An unknown key throws std::out_of_range instead of reading past the end; a negative key such
    // as -1 turns into a huge index and throws as well.
    Event& At(std::int32_t key) { return events.at(static_cast<std::size_t>(key)); }

    // Ordered by opening, while `logged` is ordered by closing: opening 0 and 1 and closing 1
    // first leaves `logged` as 1, 0.
    std::vector<Event> events;
    std::vector<std::int32_t> logged;
};

// Remote blocks a test sets; absent until set.
class RemoteSettingsStub : public QVCore::UI::RemoteUISettings
{
public:
    // Each getter returns the public field as it is at the time of the call, so a test can set or
    // reset a block while a pop-up is already showing.
    std::optional<QVCore::UI::ForceConnectionRule> GetForceConnectionSettings() const override { return forceConnection; }
    std::optional<QVCore::UI::IDFAPromptSettings> GetIDFASettings() const override { return idfa; }
    std::optional<QVCore::UI::RewardAdBlockerTiming> GetRewardAdBlockerSettings() const override
    {
        return rewardAdBlocker;
    }
    std::optional<QVCore::UI::PublishingLinks> GetLinks() const override { return links; }
    std::optional<std::string> GetPrivacyPolicyLink() const override { return privacyPolicyLink; }

    std::optional<QVCore::UI::ForceConnectionRule> forceConnection;
    std::optional<QVCore::UI::IDFAPromptSettings> idfa;
    std::optional<QVCore::UI::RewardAdBlockerTiming> rewardAdBlocker;
    std::optional<QVCore::UI::PublishingLinks> links;
    std::optional<std::string> privacyPolicyLink;
};

// Counts the pop-up events of the framework while it lives.
class PopUpEventCounter
{
public:
    // The handlers capture `this`, which is why copying is deleted: a copy's counters would not be
    // the ones the handlers change.
    PopUpEventCounter()
    {
        m_connections.push_back(
            QVCore::Events::CoreEvents::PopupShown.Connect([this](Platform::Ref<QVCore::UI::PopUpBase>) { ++shown; }));
        m_connections.push_back(QVCore::Events::CoreEvents::PopupClosed.Connect(
            [this](Platform::Ref<QVCore::UI::PopUpBase>) { ++closed; }));
        m_connections.push_back(
            QVCore::Events::UIEvents::PopUpShown.Connect([this](std::int32_t count) { shownCounts.push_back(count); }));
        m_connections.push_back(QVCore::Events::UIEvents::PopUpClosed.Connect(
            [this](std::int32_t count) { closedCounts.push_back(count); }));
    }
    PopUpEventCounter(const PopUpEventCounter&) = delete;
    PopUpEventCounter& operator=(const PopUpEventCounter&) = delete;

    int shown = 0;
    int closed = 0;
    // The count carried by each event, in the order of arrival, so tests can check how it rises
    // and falls and not just how often the events fire.
    std::vector<std::int32_t> shownCounts;
    std::vector<std::int32_t> closedCounts;

private:
    // Declared last and therefore destroyed first, before the vectors that the handlers write to.
    std::vector<Platform::EventConnection> m_connections;
};

// One run of the app as start-up leaves it for the framework UI: a 1080 x 1920 screen, the
// framework canvas, the scene's UI and input interfaces, the framework pop-up templates, save data
// and use statistics, and the core services registered in `Zazoruze.Core`. A recording schema
// reporter and a remote-settings stub are installed. The data directory outlives the application,
// so `Restart` is the same device started again.
class PopUpRig
{
public:
    // Used both by Step and by the UI driver, so frames run by either advance time equally.
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    struct Options
    {
        // When false, no input interface or controller is made, popUpsToStopInput has no effect
        // and InputController returns null.
        bool withInputGate = true;
        // When false, the managers are still created and can be reached through the rig, but they
        // are not registered as the core services.
        bool registerCore = true;
        std::vector<std::string> popUpsToStopInput;
        // Runs after the framework's own templates are registered and before any scene object is
        // made.
        std::function<void()> registerTemplates;
        // Shapes each application's configuration before it is made (its data directory is set).
        std::function<void(Platform::ApplicationConfig&)> configure;
        // The buckets the save data holds beyond the framework's; none: only those.
        QVCore::SaveData::SaveDataManager::IDelegate* saveDataBuckets = nullptr;
        // Runs at the end of every start, after the core services are registered.
        std::function<void(PopUpRig&)> addServices;
    };

    PopUpRig() : PopUpRig(Options()) {}
    // Start runs in the body, when all members exist; it needs the data directory and the options
    // from the first step on.
    explicit PopUpRig(Options options) : m_options(std::move(options)) { Start(); }
    ~PopUpRig() { Stop(); }
    PopUpRig(const PopUpRig&) = delete;
    PopUpRig& operator=(const PopUpRig&) = delete;

    // Saving comes first because Stop drops the save data manager. References and pointers taken
    // from the rig earlier belong to the old run and must be fetched again, and values set on
    // Remote are lost, since Start installs a new stub.
    void Restart()
    {
        m_saveData->Save();
        Stop();
        Start();
    }

    Platform::Application& App() { return m_app->App(); }
    TestSupport::TestApp& Fixture() { return *m_app; }
    Platform::UiDriver& Driver() { return *m_driver; }
    void Step(int frames = 1) { App().StepFrames(frames, FRAME_SECONDS); }
    // Steps frames until the condition holds, at most `maxFrames`; whether it came to hold.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 240)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit of 240 frames at 1/60 s is 4 seconds of app time.
        for (int i = 0; i < maxFrames && !condition(); ++i)
        {
            Step();
        }
        return condition();
    }
    const std::vector<std::string>& Errors() const { return m_app->Errors(); }
    void ExpectError(std::string part) { m_app->ExpectError(std::move(part)); }
    // Keeps a service of this run alive until the run stops.
    void Keep(std::shared_ptr<void> service) { m_kept.push_back(std::move(service)); }
    // The root of the object that carries the UI interface, which is where other interfaces of the
    // scene are added. It needs that object to be alive.
    Platform::SceneObject& Interfaces() { return *m_uiInterface->Owner().Root(); }

    Platform::SceneObject& Canvas() { return *m_canvas.Get(); }
    QVCore::Interface::CoreUIInterface& UIInterface() { return *m_uiInterface.Get(); }
    // A pointer, unlike its neighbours, because the input gate is optional.
    QVCore::Input::QVInputController* InputController() { return m_inputController.Get(); }
    QVCore::Stats::UseStatsManager& UseStats() { return *m_useStats; }
    std::shared_ptr<QVCore::SaveData::SaveDataManager> SaveData() { return m_saveData; }
    RecordingReporter& Reporter() { return *m_reporter; }
    RemoteSettingsStub& Remote() { return *m_remote; }
    void SetOnline(bool online)
    {
        App().Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi : Platform::NetworkType::None);
    }

private:
    void Start()
    {
        Platform::ApplicationConfig config;
        // Set before `configure` runs, so that function sees the directory and has the last word
        // on it. The configuration is then moved into the application, and later changes to it
        // would have no effect.
        config.dataDir = m_dataDir.Root() / "data";
        if (m_options.configure)
        {
            m_options.configure(config);
        }
        // Must precede everything below: the services, templates and scene objects belong to the
        // running application.
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        QVCore::UI::FrameworkTemplates::Register();
        if (m_options.registerTemplates)
        {
            m_options.registerTemplates();
        }

        // The canvas is made before the UI interface, which is given it as the place for its
        // pop-ups.
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        m_canvas = canvas;
        Platform::SceneObject* interfaces = Platform::SceneObject::Create("Interfaces");
        auto* ui = interfaces->AddComponent<QVCore::Interface::CoreUIInterface>();
        ui->SetCanvas(canvas);
        ui->SetInfoPopUp(QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
        ui->SetForceConnectionPopUp(QVCore::UI::FrameworkTemplates::FORCE_CONNECTION_POPUP_PATH);
        ui->SetIDFAPopUp(QVCore::UI::FrameworkTemplates::IDFA_POPUP_PATH);
        ui->SetQuorvinIDFAPopUp(QVCore::UI::FrameworkTemplates::QUORVIN_IDFA_POPUP_PATH);
        m_uiInterface = ui;

        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(m_options.saveDataBuckets);
        m_useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
        // Takes a plain pointer to the save data manager, which has to outlive the statistics;
        // Stop resets them in that order.
        m_useStats->Initialise(m_saveData.get());
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        m_network = std::make_shared<QVCore::Utils::NetworkSettingsManager>();
        m_network->Initialise(ui);
        m_network->SetSettings(std::make_shared<QVCore::Utils::NetworkSettings>());
        m_idfa = std::make_shared<QVCore::IDFA::QVIDFAManager>();
        if (m_options.withInputGate)
        {
            auto* input = interfaces->AddComponent<QVCore::Interface::CoreInputInterface>();
            input->SetMaxFingerCount(2);
            input->SetPopUpsToStopInput(m_options.popUpsToStopInput);
            Platform::SceneObject* gate = Platform::SceneObject::Create(QVCore::Input::QVInputController::OBJECT_NAME);
            auto* controller = gate->AddComponent<QVCore::Input::QVInputController>();
            controller->Initialise(input);
            m_inputController = controller;
        }
        if (m_options.registerCore)
        {
            // Comes after the gate is built so that the controller can be handed over; without a
            // gate an empty reference goes in its place.
            QVCore::Zazoruze::InitialiseCoreZazoruze(
                {m_saveData, m_useStats, {}, nullptr, m_coreUI, m_network, nullptr, m_inputController, m_idfa});
        }
        // A new reporter and a new stub on every start, so events and settings of an earlier run
        // do not show up after Restart.
        m_reporter = std::make_shared<RecordingReporter>();
        QVCore::UI::PopUpSchemaReporter::Install(m_reporter);
        m_remote = std::make_shared<RemoteSettingsStub>();
        QVCore::UI::RemoteUISettings::Install(m_remote);
        m_driver = std::make_unique<Platform::UiDriver>(App(), FRAME_SECONDS);
        // Last, because the function gets the whole rig and may use any accessor, as the settings
        // tests do with Interfaces() and Keep().
        if (m_options.addServices)
        {
            m_options.addServices(*this);
        }
    }

    // The driver goes before the application it was built on, and the application goes before the
    // managers, so these still exist while the scene is taken down. The save data manager goes
    // last because the statistics hold a plain pointer to it.
    void Stop()
    {
        m_kept.clear();
        m_driver.reset();
        m_app.reset();
        m_idfa.reset();
        m_network.reset();
        m_coreUI.reset();
        m_useStats.reset();
        m_saveData.reset();
    }

    // A data directory of its own that outlives each application.
    class DataDir
    {
    public:
        const std::filesystem::path& Root() const { return m_root.Path(); }

    private:
        TestSupport::TempDirectory m_root{"qv-popup-test"};
    };

    Options m_options;
    // Declared before the application, so it is destroyed after it, and untouched by Stop, which
    // lets a restart find the saved files.
    DataDir m_dataDir;
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::unique_ptr<Platform::UiDriver> m_driver;
    // Refs and not owning pointers: the scene objects belong to the application and are gone once
    // it is reset.
    Platform::Ref<Platform::SceneObject> m_canvas;
    Platform::Ref<QVCore::Interface::CoreUIInterface> m_uiInterface;
    Platform::Ref<QVCore::Input::QVInputController> m_inputController;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::Stats::UseStatsManager> m_useStats;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::shared_ptr<QVCore::Utils::NetworkSettingsManager> m_network;
    std::shared_ptr<QVCore::IDFA::QVIDFAManager> m_idfa;
    std::shared_ptr<RecordingReporter> m_reporter;
    std::shared_ptr<RemoteSettingsStub> m_remote;
    std::vector<std::shared_ptr<void>> m_kept;
};

}
