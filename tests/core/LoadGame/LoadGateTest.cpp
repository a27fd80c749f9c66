/*
 * Checks the load gate piece by piece, without the boot scene. The gate stays shut while its
 * manager has registered objects: here, the framework's wait for settings and one object standing
 * for the game. Either may leave first; when the last one goes, the closed event is raised at once
 * and the gate and its screen are destroyed in the following frame. The tests build the gate, step
 * frames or release objects, and count the closed events.
 */
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/GameCore/LoadGame/QVLoadGameSettings.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/GameCore/LoadGame/QVLoadScreen.h"
#include "core/Interface/GameCoreInterface.h"
#include "core/Localisation/LocalisationManager.h"
#include "core/Localisation/TextManager.h"
#include "core/Zazoruze.h"
#include "platform/engine/Resources.h"
#include "platform/ui/TextLabel.h"

#include "core/Stats/FrameworkRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{

using QVGameCore::LoadGame::QVLoadGameSettings;
using QVGameCore::LoadGame::QVLoadManager;
using QVGameCore::LoadGame::QVLoadScreen;
using ServicesTest::FrameworkRig;

constexpr const char* LOADING_SCREEN_TEMPLATE = "UI/LoadingScreen";
constexpr const char* TEMPLATE_TEXT = "Template text";

// Stands in for one of the game's objects that hold the gate (its fake loading screen).
class GameLoadingObject : public Platform::Component
{
};

// The gate as start-up builds it: the settings wait first, then the manager under the scene's
// canvas, both registered in `Zazoruze.GameCore`.
class LoadGateTest : public ::testing::Test
{
protected:
    // The template has to be registered before BuildGate, since the manager creates the loading
    // screen from it during Initialise.
    void SetUp() override
    {
        QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Add(this, [this] { ++m_closedEvents; });
        Platform::Resources::RegisterTemplate(LOADING_SCREEN_TEMPLATE, [](Platform::SceneObject& root) {
            Platform::SceneObject* text = Platform::SceneObject::Create("LoadingText", &root);
            auto* label = text->AddComponent<Platform::TextLabel>();
            label->SetText(TEMPLATE_TEXT);
            root.AddComponent<QVLoadScreen>()->SetLoadingText(label);
        });
    }

    void TearDown() override { QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Remove(this); }

    // Leaves the gate held by the game object, which registers straight away. The settings wait is
    // checked only after a frame has been stepped, so tests that ask about it step once first.
    void BuildGate(bool withTemplate = true)
    {
        Platform::SceneObject* interfaceObject = Platform::SceneObject::Create("GameCoreInterface");
        auto* gameCoreInterface = interfaceObject->AddComponent<QVGameCore::Interface::GameCoreInterface>();
        if (withTemplate)
        {
            gameCoreInterface->SetLoadingScreenTemplate(LOADING_SCREEN_TEMPLATE);
        }
        m_canvas = Platform::SceneObject::Create("Canvas");
        m_gateObject = Platform::SceneObject::Create("QVLoadManager");
        m_settings = m_gateObject->AddComponent<QVLoadGameSettings>();
        m_manager = m_gateObject->AddComponent<QVLoadManager>();
        m_manager->Initialise(gameCoreInterface, m_canvas.Get());
        // Must come before the game object registers, because that call reaches the manager
        // through Zazoruze::GameCore.
        QVCore::Zazoruze::InitialiseGameCoreZazoruze(nullptr, m_manager);

        m_gameObject = Platform::SceneObject::Create("FakeLoadingScreen")->AddComponent<GameLoadingObject>();
        QVCore::Zazoruze::GameCore()->RegisterObject(m_gameObject);
    }

    void ReleaseGame() { QVCore::Zazoruze::GameCore()->UnregisterObject(m_gameObject); }

    // Frames stepped until the settings wait has run out, at most `limit`.
    int FramesUntilTimeOut(int limit, double deltaSeconds = 1.0 / 60.0)
    {
        // Counting starts at 1, so the result is the number of frames stepped in this call. It is
        // -1 when the limit is reached first.
        for (int frame = 1; frame <= limit; ++frame)
        {
            m_rig.App().StepFrame(deltaSeconds);
            // An empty reference also counts as timed out, since the component may have been
            // destroyed in the very frame that ended the wait.
            if (!m_settings || m_settings->GetTimeRemaining() <= 0.0f)
            {
                return frame;
            }
        }
        return -1;
    }

    // Looks for the settings wait by object id among the registered objects. The manager must
    // still be alive, so this cannot be asked once the gate has been destroyed.
    bool FrameworkHoldsTheGate() const
    {
        for (const Platform::Ref<Platform::Object>& entry : m_manager->GetRegisteredObjects())
        {
            if (entry.Id() == m_settings.Id())
            {
                return true;
            }
        }
        return false;
    }

    // Declared first and so destroyed last, after the references to objects that live in its app.
    FrameworkRig m_rig;
    int m_closedEvents = 0;
    Platform::Ref<Platform::SceneObject> m_canvas;
    Platform::Ref<Platform::SceneObject> m_gateObject;
    Platform::Ref<QVLoadGameSettings> m_settings;
    Platform::Ref<QVLoadManager> m_manager;
    Platform::Ref<GameLoadingObject> m_gameObject;
};

TEST_F(LoadGateTest, LoadingScreenIsMadeUnderTheCanvasFromTheTemplate)
{
    BuildGate();
    Platform::Ref<Platform::SceneObject> screen = m_manager->GetLoadScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Parent(), m_canvas.Get());
    ASSERT_NE(screen->GetComponent<QVLoadScreen>(), nullptr);

    // Without a registered localisation the template's text stays.
    m_rig.App().StepFrame(1.0 / 60.0);
    Platform::TextLabel* label = screen->GetComponent<QVLoadScreen>()->GetLoadingText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner().Parent(), screen.Get());
    EXPECT_EQ(label->GetText(), TEMPLATE_TEXT);
}

TEST_F(LoadGateTest, LoadingScreenLabelShowsTheLocalisedLoadingTextBeforeItsFirstFrame)
{
    auto textManager = std::make_shared<QVLocalisation::Localisation::TextManager>();
    textManager->Initialise();
    QVCore::Zazoruze::InitialiseLocalisationZazoruze(textManager);
    const std::string localised = textManager->Get(QVLoadScreen::LOADING_TEXT_KEY);
    // These two checks make the final comparison mean something: if the localised text equalled
    // the fallback or the template text, a label that was never updated could pass.
    ASSERT_NE(localised, QVLocalisation::Localisation::LocalisationManager::FALLBACK_TEXT);
    ASSERT_NE(localised, TEMPLATE_TEXT);

    BuildGate();
    Platform::TextLabel* label = m_manager->GetLoadScreen()->GetComponent<QVLoadScreen>()->GetLoadingText();
    ASSERT_NE(label, nullptr);
    // Creating the screen leaves the template's text in place; the first frame replaces it.
    EXPECT_EQ(label->GetText(), TEMPLATE_TEXT);
    m_rig.App().StepFrame(1.0 / 60.0);
    EXPECT_EQ(label->GetText(), localised);
}

TEST_F(LoadGateTest, FirstBootWaitsOneHundredFiftyFramesThenTheGameObject)
{
    ASSERT_EQ(m_rig.UseStats().GetNumberOfBoots(), 1);
    BuildGate();
    m_rig.App().StepFrame(1.0 / 60.0);
    EXPECT_TRUE(FrameworkHoldsTheGate());

    // The helper returns 149, and the frame stepped above makes it 150.
    EXPECT_EQ(FramesUntilTimeOut(400) + 1, 150);
    EXPECT_FALSE(FrameworkHoldsTheGate());
    EXPECT_EQ(m_closedEvents, 0);
    // The settings wait has left, but the game object still holds the gate, so the screen stays
    // up.
    EXPECT_TRUE(m_manager->GetLoadScreen());

    // The reference is taken now because the manager can no longer be asked once it is destroyed.
    Platform::Ref<Platform::SceneObject> screen = m_manager->GetLoadScreen();
    ReleaseGame();
    // The event comes inside the release call, with no frame stepped in between; destruction
    // follows in the next frame.
    EXPECT_EQ(m_closedEvents, 1);
    m_rig.App().StepFrame(1.0 / 60.0);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(m_gateObject);
    EXPECT_FALSE(m_manager);
}

TEST_F(LoadGateTest, GameObjectReleasedEarlyOpensTheGateAtTheTimeOut)
{
    BuildGate();
    m_rig.App().StepFrame(1.0 / 60.0);
    ReleaseGame();
    // The settings wait still holds the gate, so releasing the game object alone does not open it.
    EXPECT_EQ(m_closedEvents, 0);
    EXPECT_EQ(FramesUntilTimeOut(400) + 1, 150);
    EXPECT_EQ(m_closedEvents, 1);
}

TEST_F(LoadGateTest, WaitCountsFramesOfTheTargetRateWhateverTheRealFrameTime)
{
    // The expected frame count is the wait in seconds times the target rate: 2.5 * 60 = 150 and
    // 2.5 * 30 = 75 on a first boot, 1 * 60 = 60 on a second. Frame time plays no part: at 0.1
    // seconds a frame, those 150 frames last 15 seconds.
    struct Case
    {
        int restarts;
        int targetFrameRate;
        double deltaSeconds;
        int expectedFrames;
    };
    const Case cases[] = {
        {0, 60, 0.1, 150},
        {0, 30, 1.0 / 60.0, 75},
        {1, 60, 1.0 / 60.0, 60},
        {1, 60, 0.5, 60},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own rig, so boots counted in one case do not carry over into the
        // next.
        FrameworkRig rig;
        // The rig's first run is boot 1, so one restart makes it boot 2, with its shorter wait.
        for (int i = 0; i < c.restarts; ++i)
        {
            rig.Restart();
        }
        rig.App().SetTargetFrameRate(c.targetFrameRate);
        Platform::Ref<QVLoadGameSettings> settings =
            Platform::SceneObject::Create("QVLoadManager")->AddComponent<QVLoadGameSettings>();
        int frames = 0;
        // The cap of 400 frames ends the loop if the wait never finishes; the frame count then
        // fails the comparison.
        while (settings && frames < 400)
        {
            rig.App().StepFrame(c.deltaSeconds);
            ++frames;
            if (settings->GetTimeRemaining() <= 0.0f)
            {
                break;
            }
        }
        EXPECT_EQ(frames, c.expectedFrames) << "boot " << c.restarts + 1 << " at " << c.targetFrameRate << " fps";
    }
}

TEST_F(LoadGateTest, SettingsArrivalLeavesTheGateAtOnce)
{
    m_rig.Restart();
    BuildGate();
    m_rig.App().StepFrame(1.0 / 60.0);
    m_rig.Advance(400);
    m_settings->OnGameSettingsUpdated();
    // No frame is stepped after the update, so the wait leaves the gate inside that call and not
    // at its time-out.
    EXPECT_FALSE(FrameworkHoldsTheGate());
    EXPECT_EQ(m_closedEvents, 0);

    ReleaseGame();
    EXPECT_EQ(m_closedEvents, 1);
}

TEST_F(LoadGateTest, ClosedEventIsRaisedOnceAndTheGateIgnoresCallsAfterOpening)
{
    BuildGate(false);
    m_rig.App().StepFrame(1.0 / 60.0);
    m_settings->OnGameSettingsUpdated();
    // Without a template the manager makes no screen, yet the gate opens in the same way.
    EXPECT_FALSE(m_manager->GetLoadScreen());
    ReleaseGame();
    EXPECT_EQ(m_closedEvents, 1);
    EXPECT_TRUE(m_manager->HasOpened());

    // Still alive until the end of the frame: calls in that frame must not open it again.
    ReleaseGame();
    m_manager->CheckIfAllObjectsDone();
    m_manager->AddObject(m_gameObject);
    // An object added after opening is not kept, so nothing can hold an opened gate again.
    EXPECT_TRUE(m_manager->GetRegisteredObjects().empty());
    EXPECT_EQ(m_closedEvents, 1);

    m_rig.App().StepFrame(1.0 / 60.0);
    EXPECT_FALSE(m_manager);
    // With the gate gone, both calls still go through GameCore and must do nothing, as game
    // objects may register or leave late.
    ReleaseGame();
    QVCore::Zazoruze::GameCore()->RegisterObject(m_gameObject);
    EXPECT_EQ(m_closedEvents, 1);
}

TEST(LoadManagerTest, RegistrationIsByIdentityAndAnEmptyGateOpensOnAnyUnregister)
{
    FrameworkRig rig;
    int closed = 0;
    // The listener captures a local by reference, so it is keyed by that local's address and
    // removed before the test returns.
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Add(&closed, [&closed] { ++closed; });

    Platform::SceneObject* gate = Platform::SceneObject::Create("QVLoadManager");
    QVLoadManager* manager = gate->AddComponent<QVLoadManager>();
    manager->Initialise(nullptr, nullptr);
    Platform::Ref<GameLoadingObject> first = Platform::SceneObject::Create("A")->AddComponent<GameLoadingObject>();
    Platform::Ref<GameLoadingObject> second = Platform::SceneObject::Create("B")->AddComponent<GameLoadingObject>();

    manager->AddObject(first);
    manager->AddObject(first);
    manager->AddObject(second);
    // The repeated first object and the null are both ignored, so four calls leave two entries.
    manager->AddObject(nullptr);
    EXPECT_EQ(manager->GetRegisteredObjects().size(), 2u);

    manager->UnregisterObject(first);
    EXPECT_EQ(closed, 0);
    // The first object has already left. The repeated call removes nothing, and the second object
    // keeps the gate shut.
    manager->UnregisterObject(first);
    EXPECT_EQ(closed, 0);
    manager->UnregisterObject(second);
    EXPECT_EQ(closed, 1);

    Platform::SceneObject* emptyGate = Platform::SceneObject::Create("QVLoadManager");
    // Opening depends on whether the list is empty after the call, not on whether anything was
    // removed, so an object this gate never held still opens it.
    emptyGate->AddComponent<QVLoadManager>()->UnregisterObject(first);
    EXPECT_EQ(closed, 2);
    QVGameCore::Events::QVLoadEvents::LoadScreenClosedEvent.Remove(&closed);
}

}
