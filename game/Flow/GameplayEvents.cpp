/*
 * Thin senders that forward their arguments unchanged to the matching event, giving publishers a
 * named function to call instead of the event object. They keep no state and check no values, so
 * ranges and order are up to the caller.
 */
#include "game/Flow/GameplayEvents.h"

void GameplayEvents::SendToggleSpeedUIEvent()
{
    Debug_ToggleSpeedUIEvent.Send();
}

void GameplayEvents::SendFuelRefilledEvent(float fuelMult)
{
    FuelRefilled.Send(fuelMult);
}

void GameplayEvents::SendCountdownStartedEvent()
{
    CountdownStartedEvent.Send();
}

void GameplayEvents::SendCountdownFinishedEvent()
{
    CountdownFinishedEvent.Send();
}

// GameManager's OnFrame calls this with level-wide progress and isAI false, and only when stage
// progress has changed.
void GameplayEvents::SendUpdateProgressBarEvent(float progress, bool isAI)
{
    UpdateProgressBarEvent.Send(progress, isAI);
}

void GameplayEvents::SendUpdateSpeedEvent(float speed)
{
    UpdateSpeedEvent.Send(speed);
}

void GameplayEvents::SendShowFTUEEvent(const std::string& message, bool pause)
{
    ShowFTUEEvent.Send(message, pause);
}

void GameplayEvents::SendHideFTUEEvent()
{
    HideFTUEEvent.Send();
}

// The first-time recovery passes the truck's current path distance, so it comes back where it
// flipped.
void GameplayEvents::SendRespawnEvent(float distanceToRespawnAt)
{
    RespawnEvent.Send(distanceToRespawnAt);
}

void GameplayEvents::SendSteerEvent(float amount)
{
    Steer.Send(amount);
}

void GameplayEvents::SendTruckFlippedEvent()
{
    TruckFlippedEvent.Send();
}

void GameplayEvents::SendCosmeticScreenVisibleEvent(bool visible)
{
    CosmeticScreenVisibleEvent.Send(visible);
}

void GameplayEvents::SendRecoveredVehicleEvent()
{
    RecoveredVehicleEvent.Send();
}

void GameplayEvents::SendEndOfLevelReachedEvent()
{
    EndOfLevelReachedEvent.Send();
}

void GameplayEvents::SendUpdateSceneLightsEvent()
{
    UpdateSceneLightsEvent.Send();
}

void GameplayEvents::SendScreenResChangedEvent()
{
    ScreenResChanged.Send();
}

void GameplayEvents::SendLevelCompleteEvent()
{
    LevelComplete.Send();
}

void GameplayEvents::SendStageCompleteEvent()
{
    StageComplete.Send();
}

void GameplayEvents::SendGameOverEvent()
{
    GameOver.Send();
}

// Reset raises this once the start screen is requested and driving is off.
void GameplayEvents::SendRestartGameEvent()
{
    RestartedGame.Send();
}

// GameManager answers by starting the stage and switching driving on, which lets its per-frame
// measuring begin.
void GameplayEvents::SendGameStartedEvent()
{
    GameStarted.Send();
}

void GameplayEvents::SendLevelGeneratedEvent()
{
    LevelGeneratedEvent.Send();
}
