/*
 * Gives the screen tests a ready framework and small helpers for pushing screens and reading what
 * they show. ScreenRig hands PopUpRig a set of options whose callbacks register the templates and
 * add the services that the game's screens need, while EventCounts listens to the game events
 * beside it. Many helpers are static because they go through global instances and scene lookups,
 * so they still need a living ScreenRig. A typical test sets the saved pair, pushes a screen,
 * steps frames and then compares labels, counts or pulses.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Haptics/HapticsManager.h"
#include "core/Localisation/TextManager.h"
#include "core/Rating/RatePopUp.h"
#include "core/Rating/RatingInterface.h"
#include "core/Rating/RatingTemplates.h"
#include "core/Rating/RatingsManager.h"
#include "core/UI/ScreenManager.h"
#include "core/UI/UIAnimator.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Screens/GameScreenManager.h"
#include "game/Screens/GameScreenTemplates.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace ScreenTest
{

// Counts of the game events the screens raise.
class EventCounts
{
public:
    EventCounts()
    {
        m_connections.push_back(GameplayEvents::GameStarted.Connect([this] { ++gameStarted; }));
        m_connections.push_back(GameplayEvents::CountdownStartedEvent.Connect([this] { ++countdownStarted; }));
        m_connections.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] { ++countdownFinished; }));
    }
    // The handlers hold this object's address, so a copy would share connections that still count
    // into the original.
    EventCounts(const EventCounts&) = delete;
    EventCounts& operator=(const EventCounts&) = delete;

    int gameStarted = 0;
    int countdownStarted = 0;
    int countdownFinished = 0;

private:
    // Declared after the counters, so it is destroyed before the integers that its handlers write
    // to.
    std::vector<Platform::EventConnection> m_connections;
};

// The framework as start-up leaves it for the game's screens (`PopUpTest::PopUpRig`: canvas, core
// services, input gate, remote-settings stub), plus localisation, the rating prompt over a settings
// document that lets it show, the haptics manager, the game's screen templates, and the screen
// stack on a game canvas drawn below the framework's. No level is loaded.
class ScreenRig
{
public:
    ScreenRig() : m_rig(MakeOptions(m_services)) {}

    PopUpTest::PopUpRig& Rig() { return m_rig; }
    Platform::UiDriver& Driver() { return m_rig.Driver(); }
    void Step(int frames = 1) { m_rig.Step(frames); }
    // The default limit of 600 frames is ten seconds at 60 frames a second. Tests with a tighter
    // deadline pass their own limit.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return m_rig.StepUntil(condition, maxFrames);
    }
    const EventCounts& Events() const { return m_events; }

    // The saved pair as the progress manager holds it.
    static void SetSavedPair(std::int32_t level, std::int32_t stage)
    {
        QVGameplay::GameProgressManager::Instance()->OverrideLevel(level);
        QVGameplay::GameProgressManager::Instance()->OverrideStage(stage);
    }

    // Enough plays for the rating prompt to be due.
    void MakeRatingDue()
    {
        m_rig.UseStats().RecordANewPlay();
        m_rig.UseStats().RecordANewPlay();
    }

    static QVUserInterface::Screen* Push(GameScreenManager::ScreenID id)
    {
        return GameScreenManager::PushScreen(id, false);
    }

    // Null when the top screen is not a T, and also when there is no current screen, since a
    // dynamic_cast of null gives null.
    template<class T>
    static T* TopScreen()
    {
        QVUserInterface::Screen* top = QVUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return dynamic_cast<T*>(top);
    }

    static bool RatePromptShown()
    {
        return Platform::SceneManager::FindFirst<QVRating::UI::RatePopUp>(false) != nullptr;
    }

    // The text of the active label object of that name; "<none>" without one.
    static std::string LabelText(const char* name)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(name);
        auto* label = object != nullptr ? object->GetComponent<Platform::TextLabel>() : nullptr;
        // The marker keeps a missing label apart from one whose text is empty.
        return label != nullptr ? label->GetText() : "<none>";
    }

    // Null when the object or its animator is missing. The pointer belongs to the scene object, so
    // do not keep it past the frame in which the screen is replaced.
    static QVCore::UI::UIAnimator* AnimatorOf(const char* objectName)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(objectName);
        return object != nullptr ? object->GetComponent<QVCore::UI::UIAnimator>() : nullptr;
    }

    // A running total that the rig does not reset, so a test that wants the pulses of one period
    // has to compare two readings.
    std::size_t HapticPulses() { return m_rig.App().Service<Platform::HapticFeedback>().Pulses().size(); }

private:
    // Starts out empty and is filled by the addServices callback. Being shared, it lets the rig's
    // callbacks and ScreenRig refer to the same objects.
    struct Services
    {
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings;
        std::shared_ptr<QVRating::Rating::RatingsManager> ratings;
    };

    static PopUpTest::PopUpRig::Options MakeOptions(const std::shared_ptr<Services>& services)
    {
        PopUpTest::PopUpRig::Options options;
        options.registerTemplates = [] {
            QVRating::UI::RatingTemplates::Register();
            GameScreenTemplates::Register();
        };
        // Takes its own share of the services, so the callback stays valid however long the
        // options are kept.
        options.addServices = [services](PopUpTest::PopUpRig& rig) {
            auto text = std::make_shared<QVLocalisation::Localisation::TextManager>();
            text->Initialise();
            QVCore::Zazoruze::InitialiseLocalisationZazoruze(text);
            // The rig takes a share of the text manager, which would otherwise have no owner in
            // this class once the callback returns.
            rig.Keep(text);

            auto* ratingInterface = rig.Interfaces().AddComponent<QVRating::Interface::RatingInterface>();
            ratingInterface->SetRatingTemplate(std::string(QVRating::UI::RatePopUp::TEMPLATE_PATH));
            services->settings = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
            // Set before the ratings manager is created, so that the first settings it can read
            // already let the prompt show.
            services->settings->ratingsSettings->enabled = true;
            services->ratings = std::make_shared<QVRating::Rating::RatingsManager>();
            services->ratings->Initialise(ratingInterface);
            // The services own the ratings manager, which holds this callback. A strong pointer
            // here would close a circle and neither would be freed. Once the services are gone the
            // source returns null.
            std::weak_ptr<Services> weak = services;
            services->ratings->SetSettingsSource([weak] {
                auto live = weak.lock();
                return live ? live->settings : nullptr;
            });
            QVCore::Zazoruze::InitialiseRatingZazoruze(services->ratings);

            Platform::SceneObject* haptics =
                Platform::SceneObject::Create(std::string(QVHaptics::Haptics::HapticsManager::OBJECT_NAME));
            auto* hapticsManager = haptics->AddComponent<QVHaptics::Haptics::HapticsManager>();
            hapticsManager->Initialise();
            QVCore::Zazoruze::InitialiseHapticsZazoruze(hapticsManager);

            // Other tests find this canvas by its name, for example to add a scaler to it, so a
            // rename has to be made there too.
            Platform::SceneObject* gameCanvas = Platform::SceneObject::Create("GameCanvas");
            // Below the framework canvas, so that pop-ups cover the screens.
            gameCanvas->AddComponent<Platform::Canvas>()->SetSortingOrder(-10);
            QVUserInterface::ScreenManager::Instance()->SetRootCanvas(gameCanvas->GetComponent<Platform::Canvas>());
        };
        return options;
    }

    // The order of these members matters. The services must exist before m_rig, whose construction
    // passes them to MakeOptions. The event counters come last, so they start at zero after the
    // rig is built and disconnect before it is torn down.
    std::shared_ptr<Services> m_services = std::make_shared<Services>();
    PopUpTest::PopUpRig m_rig;
    EventCounts m_events;
};

}
