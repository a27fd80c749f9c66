#pragma once

#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

// Fuel counted in seconds of held throttle. The tank fills at each attempt's start from the current
// level's fuel values and the fuel upgrades bought since the last completed level, burns one second
// per second of held finger while the run is under way, and once the empty truck has rested for
// DISPLAY_POP_DELAY seconds (gathered over several stops) the out-of-fuel pop-up shows, once per
// attempt. Each frame runs `Tick` with what it reads of the finger, the run loop and the truck.
// Main thread only.
class FuelSystem : public QVCore::Utils::MonoSingleton<FuelSystem>
{
public:
    static constexpr float DISPLAY_POP_DELAY = 3.0f;
    static constexpr const char* FUEL_UPGRADE = "fuel";
    // Where the out-of-fuel pop-up is opened from: the last-chance refill offer's template.
    static constexpr const char* OUT_OF_FUEL_POPUP_PATH = "Prefabs/Popups/PopUpLastChanceFuel";

    // A rewarded video about fuel is on screen; the out-of-fuel timer stands still meanwhile.
    static inline bool s_playingAd = false;
    static void SetAdPlaying(bool playingAd) { s_playingAd = playingAd; }

    // What one frame of burning reads.
    struct TickInput
    {
        float deltaSeconds = 0.0f;
        bool fingerHeld = false;       // finger 0, the framework's gated input
        bool gameplayStarted = false;  // the run loop's driving flag
        bool starterActive = false;    // the truck's engine starter is turning
        bool accelerating = false;     // the truck speeds up along its forward axis
        float signedSpeed = 0.0f;      // m/s, negative backwards
    };

    // The tank fraction, fuel / full tank; 0 when the full tank is 0 or less.
    float GetFuelDelta() const;
    // The full tank of the current level, seconds: baseFuel + fuelPerLevel x (fuel upgrade level -
    // saved level at the last completed level). The level record's defaults without a level.
    float FuelValue() const;
    void EnableInfiniteFuel() { m_infiniteFuelEnabled = true; }

    void Tick(const TickInput& input);

    bool EnableFuelConsumption() const { return m_enableFuelConsumption; }
    void SetEnableFuelConsumption(bool enabled) { m_enableFuelConsumption = enabled; }
    bool IsConsumingFuel() const { return m_isConsumingFuel; }
    float ContinuousConsumptionTime() const { return m_continuousConsumptionTime; }
    float Fuel() const { return m_fuel; }
    float StartFuel() const { return m_startFuel; }
    bool Started() const { return m_started; }
    bool OutOfFuel() const { return m_outOfFuel; }
    float DisplayPopupTimer() const { return m_displayPopupTimer; }
    // Times the out-of-fuel pop-up was asked for in this application.
    int OutOfFuelPopUpsShown() const { return m_popUpsShown; }

    void OnStart() override;
    void OnFrame() override;

protected:
    void Init() override;
    void HandleDestroyed() override;

private:
    void Fill();
    void HandleFuelRefilled(float fuelMult);
    void ShowOutOfFuel();

    bool m_started = false;
    bool m_outOfFuel = false;
    bool m_infiniteFuelEnabled = false;
    float m_startFuel = 1.0f;
    float m_fuel = 0.0f;
    float m_displayPopupTimer = 0.0f;
    bool m_enableFuelConsumption = true;
    bool m_isConsumingFuel = false;
    float m_continuousConsumptionTime = 0.0f;
    int m_popUpsShown = 0;
    std::vector<Platform::EventConnection> m_subscriptions;
};
