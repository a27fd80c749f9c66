#pragma once

#include "platform/engine/Event.h"

#include <cstdint>
#include <functional>
#include <string>

// The game's own broadcast events: the run loop, the level loader, the screens and pop-ups, the
// truck and its input, fuel, cameras, lighting and the HUD meet here without knowing each other.
// The hub holds no game state, only each event's handler list.
//
// Subscribing: a listener that can be destroyed holds a connection
// (`m_started = GameplayEvents::GameStarted.Connect(...)`), which unsubscribes when it goes. A keyed
// `Add(this, handler)` must be matched by `Remove(this)` before the listener dies; the same key
// added twice is called twice, and `Remove` takes out only the most recently added entry with that
// key (an unknown key changes nothing). Lists are replaced, never changed in place, so a send that
// is under way finishes the list it started with.
//
// Every publisher raises on the main thread. A send with no listener does nothing.
class GameplayEvents
{
public:
    GameplayEvents() = delete;

    using BasicDelegate = std::function<void()>;
    using FloatDelegate = std::function<void(float floatValue)>;
    using BoolDelegate = std::function<void(bool boolean)>;
    using RespawnDelegate = std::function<void(float distanceToRespawnAt)>;
    using IntDelegate = std::function<void(int integer)>;
    using StringDelegate = std::function<void(const std::string& text)>;
    using LongDelegate = std::function<void(std::int64_t longInteger)>;

    // Its one listener, the game screen, toggles its speed panel; nothing raises it in play.
    static constinit inline Platform::Event<> Debug_ToggleSpeedUIEvent;
    // The fuel multiplier of the refill.
    static constinit inline Platform::Event<float> FuelRefilled;
    static constinit inline Platform::Event<> CountdownStartedEvent;
    static constinit inline Platform::Event<> CountdownFinishedEvent;
    // Stage progress in [0, 1] and whether it is an AI's.
    static constinit inline Platform::Event<float, bool> UpdateProgressBarEvent;
    static constinit inline Platform::Event<float> UpdateSpeedEvent;
    // A first-time hint's localisation key and whether the game pauses under it.
    static constinit inline Platform::Event<std::string, bool> ShowFTUEEvent;
    static constinit inline Platform::Event<> HideFTUEEvent;
    // The path distance to put the truck back at.
    static constinit inline Platform::Event<float> RespawnEvent;
    // The on-screen wheel's angle in degrees, negative for a drag to the right.
    static constinit inline Platform::Event<float> Steer;
    static constinit inline Platform::Event<> TruckFlippedEvent;
    static constinit inline Platform::Event<bool> CosmeticScreenVisibleEvent;
    static constinit inline Platform::Event<> RecoveredVehicleEvent;
    // Raised at a stage's end before exactly one of `LevelComplete` and `StageComplete`.
    static constinit inline Platform::Event<> EndOfLevelReachedEvent;
    static constinit inline Platform::Event<> UpdateSceneLightsEvent;
    static constinit inline Platform::Event<> ScreenResChanged;
    static constinit inline Platform::Event<> LevelComplete;
    static constinit inline Platform::Event<> StageComplete;
    static constinit inline Platform::Event<> GameOver;
    static constinit inline Platform::Event<> RestartedGame;
    static constinit inline Platform::Event<> GameStarted;
    // Raised only when the stage loader had to load the current stage's scene itself.
    static constinit inline Platform::Event<> LevelGeneratedEvent;

    static void SendToggleSpeedUIEvent();
    static void SendFuelRefilledEvent(float fuelMult);
    static void SendCountdownStartedEvent();
    static void SendCountdownFinishedEvent();
    static void SendUpdateProgressBarEvent(float progress, bool isAI);
    static void SendUpdateSpeedEvent(float speed);
    static void SendShowFTUEEvent(const std::string& message, bool pause);
    static void SendHideFTUEEvent();
    static void SendRespawnEvent(float distanceToRespawnAt);
    static void SendSteerEvent(float amount);
    static void SendTruckFlippedEvent();
    static void SendCosmeticScreenVisibleEvent(bool visible);
    static void SendRecoveredVehicleEvent();
    static void SendEndOfLevelReachedEvent();
    static void SendUpdateSceneLightsEvent();
    static void SendScreenResChangedEvent();
    static void SendLevelCompleteEvent();
    static void SendStageCompleteEvent();
    static void SendGameOverEvent();
    static void SendRestartGameEvent();
    static void SendGameStartedEvent();
    static void SendLevelGeneratedEvent();
};
