#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/Scenes/BootScene.h"
#include "game/Screens/StartScreen.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Screen.h"
#include "platform/spline/SplineComponent.h"
#include "platform/ui/UiDriver.h"
#include "tests/core/CoreTestApp.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace TruckTest
{

constexpr double RUN_FRAME_SECONDS = 1.0 / 60.0;
// A point of the game screen that only steers and drives: finger 0 there is the throttle.
constexpr glm::vec2 THROTTLE_FINGER_POINT{540.0f, 700.0f};

// The main scene with the real truck it spawns itself, booted at the first-time stage, which
// starts itself, or at the saved level and stage pair given. The stage's events are counted.
class TruckRunRig
{
public:
    struct StartAt
    {
        int level = 0;
        int stage = 0;
    };

    // `beforeGameWakes` runs inside the boot scene after the pair is set, before the game wakes.
    explicit TruckRunRig(std::optional<StartAt> startAt = std::nullopt, std::function<void()> beforeGameWakes = {})
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        m_connections.push_back(GameplayEvents::StageComplete.Connect([this] { ++stageComplete; }));
        m_connections.push_back(GameplayEvents::GameOver.Connect([this] { ++gameOver; }));
        m_connections.push_back(GameplayEvents::RespawnEvent.Connect([this](float d) { respawns.push_back(d); }));
        m_connections.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] { ++countdownFinished; }));
        m_connections.push_back(GameplayEvents::RecoveredVehicleEvent.Connect([this] { ++recovered; }));
        m_connections.push_back(GameplayEvents::FuelRefilled.Connect([this](float f) { refills.push_back(f); }));
        std::function<void()> boot;
        if (startAt || beforeGameWakes)
        {
            boot = [pair = startAt, extra = std::move(beforeGameWakes)] {
                if (pair)
                {
                    QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
                    progress->OverrideLevel(pair->level);
                    progress->OverrideStage(pair->stage);
                }
                if (extra)
                {
                    extra();
                }
            };
        }
        BootScene::Register(std::move(boot));
        EXPECT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
        Platform::SceneObject* truck = TruckTemplate::SpawnForRunLoop();
        EXPECT_NE(truck, nullptr);
        m_truck = truck != nullptr ? truck->GetComponent<QuaggerVehicle>() : nullptr;
    }

    void Step(int frames = 1) { m_app.Step(frames, RUN_FRAME_SECONDS); }
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
        {
            Step();
        }
        return condition();
    }
    Platform::Application& App() { return m_app.App(); }
    Platform::InputService& Input() { return m_app.App().Service<Platform::InputService>(); }
    QuaggerVehicle& Truck() { return *m_truck.Get(); }
    Platform::RigidBody& Body() { return *Truck().m_rb.Get(); }
    Platform::SplineComponent& Path() { return *LevelManager::LevelStage()->Spline(); }

    // Signed sideways distance of the truck from the path, positive to the right of its direction.
    float RightOfPath()
    {
        const glm::vec3 position = Truck().Owner().GetTransform().Position();
        const float along = Path().NearestDistanceToWorldPoint(position);
        const glm::vec3 tangent = Path().WorldTangentAtDistance(along);
        const glm::vec3 right = glm::normalize(glm::vec3(tangent.z, 0.0f, -tangent.x));
        return glm::dot(position - Path().WorldPointAtDistance(along), right);
    }

    // Waits for the stage to have loaded under its start screen, with no transition over it.
    bool WaitForStageLoaded(int frames)
    {
        return StepUntil(
            [] {
                return LevelManager::LevelStage() != nullptr && PopUpTransition::Instance() == nullptr &&
                       !LevelManager::Instance()->IsLoadingLevel();
            },
            frames);
    }
    // Past the first-time stage the run waits for the play button: waits for the stage, then presses it.
    void PressPlay()
    {
        ASSERT_TRUE(WaitForStageLoaded(600));
        Step();
        Platform::UiDriver driver(App(), RUN_FRAME_SECONDS);
        ASSERT_EQ(driver.PressByName(StartScreen::PLAY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    }

    // Finger 0 down and up at the throttle point.
    void Hold()
    {
        Input().QueueDown(THROTTLE_FINGER_POINT);
        m_holding = true;
    }
    void Lift()
    {
        Input().QueueUp(THROTTLE_FINGER_POINT);
        m_holding = false;
    }
    bool Holding() const { return m_holding; }

    // Waits for the run to start, then holds the throttle and steps `frames`.
    void DriveFromStart(int frames = 0)
    {
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 600));
        Hold();
        Step(frames);
    }

    // One frame of a player holding the throttle through the first-time prompts: a pausing prompt
    // stops the game while the finger stays down, so the player lets go once it has stopped and
    // holds again when the game runs at full speed.
    void DriveFrame()
    {
        if (m_holding && Platform::Time::TimeScale() <= 0.0f)
        {
            Lift();
        }
        else if (!m_holding && Platform::Time::TimeScale() >= 1.0f)
        {
            Hold();
        }
        Step();
    }
    // Drives as above until `condition` holds, for at most `frames`.
    bool DriveUntil(const std::function<bool()>& condition, int frames)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
        {
            DriveFrame();
        }
        return condition();
    }

    int stageComplete = 0;
    int gameOver = 0;
    int countdownFinished = 0;
    int recovered = 0;
    std::vector<float> respawns;
    std::vector<float> refills;

private:
    CoreTest::TestApp m_app;
    Platform::Ref<QuaggerVehicle> m_truck;
    std::vector<Platform::EventConnection> m_connections;
    bool m_holding = false;
};

}
