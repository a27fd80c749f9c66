#pragma once

#include <cstdint>
#include <vector>

#include "core/UI/PopUpBase.h"
#include "core/Utils/MonoSingleton.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/Screens/GameScreenManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

class PathDistanceSource;
class PopUpTransition;

// The scene singleton that runs the game: it boots the game side once the framework services
// exist, loads the current level behind the fade, resets to the start screen, lets driving begin
// on `GameStarted`, measures each frame how far the truck has come along the current stage's path
// and completes the stage at its end, runs the completion flows and turns a flip into a last
// chance or a game over. It is the one place where the run's state, whether driving is under way,
// lives.
//
// The scene references (canvas, mud-lump parent, truck) are set by the scene builder before the
// object is activated; each may be absent. Without a truck, or with no current stage loaded, stage
// progress is 0 and nothing completes. Main thread only.
class GameManager : public QVCore::Utils::MonoSingleton<GameManager>
{
public:
    // The level size of the earnings formula, whatever the loaded level holds.
    static constexpr std::int32_t STAGES_PER_LEVEL = 5;
    static constexpr double PERCENTAGE_CONVERTER = 100.0;

    void SetCanvas(Platform::Canvas* canvas) { m_canvas = canvas; }
    // The parent object of the flying mud lumps; its transform is handed out.
    void SetMudLumpParent(Platform::SceneObject* parent) { m_mudLumpParent = parent; }
    // The truck: its world position measures stage progress, and its `PathDistanceSource` (on the
    // object or a child) the distance along the path. Null clears it.
    void SetVehicle(Platform::SceneObject* truck) { m_quaggerVehicle = truck; }

    bool gameplayStarted() const { return m_gameplayStarted; }
    Platform::SceneObject* Vehicle() const { return m_quaggerVehicle.Get(); }
    // The truck's distance along the current stage's path, world units; 0 without a truck.
    float DistanceAlongTheSpline() const;
    bool VehicleSoundsEnable() const { return m_soundEnableStackCount == 0; }
    void SetVehicleSoundsEnable(bool enabled);

    // Reloads the current level behind the fade, then back to the start screen.
    void RestartLevel();
    // Resets at once when no level is loading; otherwise waits for that load behind the fade.
    void StartLevel();
    // Back to the start screen for the next attempt.
    void Reset();

    // 0..1 along the current stage's path; 0 without a truck or a loaded current stage.
    float GetStageProgress() const;
    // (stage progress + current stage) / stage count; 0 while no stage is loaded.
    float GetLevelProgress() const;
    // Percent of the stage path still ahead of the truck's distance along it.
    float DistanceToFinish() const;

    // Called by the flip-over module once the truck has stayed flipped.
    void TruckFlipped(Platform::SceneObject* truck);
    void GameOver_Crash();
    void GameOver_OutOfFuel();
    void RecordGhost();
    // Soft currency the result screen offers for the current saved pair; 0 without the game's
    // remote settings block.
    std::int64_t CalculateEarnings() const;
    Platform::Transform* MudLumpParent() const;
    void ShowGhost();
    void ClearMud();
    void DebugSetLevelNotStarted() { m_gameplayStarted = false; }

    // The last-chance pop-up this run loop showed, while it lives.
    PopUpLastChance* LastChancePopUp() const { return m_lastChancePopUp.Get(); }

    void OnEnabled() override;
    void OnFrame() override;

protected:
    void Init() override;
    void HandleDestroyed() override;

private:
    void GameplayEvents_GameStarted();
    void GameplayEvents_StageComplete();
    void GameplayEvents_LevelComplete();
    void DoStageOrLevelCompleteFlow(GameScreenManager::ScreenID resultScreenId);
    void ShowResultScreen(GameScreenManager::ScreenID resultScreenId);
    void SaveFuelLevel();
    void FTUERecover();
    void GameOver();
    void FadeInThen(bool loadLevel);
    Platform::Routine LevelLoadingCO(Platform::Ref<PopUpTransition> transition);
    PathDistanceSource* InputProvider() const;

    Platform::Ref<Platform::Canvas> m_canvas;
    Platform::Ref<Platform::SceneObject> m_mudLumpParent;
    Platform::Ref<Platform::SceneObject> m_quaggerVehicle;
    std::int32_t m_soundEnableStackCount = 0;
    float m_lastStageProgress = 0.0f;
    bool m_gameplayStarted = false;
    bool m_hasFlippedThisLevel = false;
    bool m_shownGhostOnce = false;
    Platform::Ref<PopUpLastChance> m_lastChancePopUp;
    std::vector<Platform::EventConnection> m_subscriptions;
};
