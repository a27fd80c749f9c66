/*
 * Runs the tank as a small state machine driven by gameplay events and by Tick. The countdown's
 * end fills the tank and starts the burning, a refill tops it up and restarts it, and a finished
 * stage or level or a flipped truck stops it. OnFrame gathers the outside state into a TickInput,
 * so Tick itself reads no finger or truck; it burns first and then counts the rest time towards
 * the pop-up. m_started gates both halves, so clearing it ends them together.
 */
#include "vehicle/Fuel/FuelSystem.h"

#include <algorithm>

#include "core/Input/QVInput.h"
#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/ProjectLevel.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/SaveData/BucketGameplay.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "vehicle/Truck/QuaggerVehicle.h"

void FuelSystem::Init()
{
    // Fills without touching m_started; burning waits for the countdown's end.
    m_subscriptions.push_back(GameplayEvents::GameStarted.Connect([this] { Fill(); }));
    m_subscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] {
        m_started = true;
        m_outOfFuel = false;
        Fill();
        m_displayPopupTimer = 0.0f;
    }));
    m_subscriptions.push_back(
        GameplayEvents::FuelRefilled.Connect([this](float fuelMult) { HandleFuelRefilled(fuelMult); }));
    for (Platform::Event<>* stop :
         {&GameplayEvents::StageComplete, &GameplayEvents::LevelComplete, &GameplayEvents::TruckFlippedEvent})
    {
        m_subscriptions.push_back(stop->Connect([this] { m_started = false; }));
    }
}

void FuelSystem::HandleDestroyed()
{
    m_subscriptions.clear();
}

void FuelSystem::OnStart()
{
    Fill();
}

void FuelSystem::Fill()
{
    m_startFuel = FuelValue();
    m_fuel = m_startFuel;
}

void FuelSystem::HandleFuelRefilled(float fuelMult)
{
    const float full = FuelValue();
    // Adds a share of the full tank and caps it: with a full tank of 20 and 5 left, a multiplier
    // of 0.5 gives 15 and 1 gives 20. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    m_fuel = std::clamp(m_fuel + full * fuelMult, 0.0f, std::max(full, 0.0f));
    m_started = true;
    m_outOfFuel = false;
    m_displayPopupTimer = 0.0f;
}

float FuelSystem::GetFuelDelta() const
{
    return m_startFuel > 0.0f ? m_fuel / m_startFuel : 0.0f;
}

float FuelSystem::FuelValue() const
{
    std::shared_ptr<ProjectLevel> level = LevelManager::Exist() ? LevelManager::Instance()->CurrentLevel() : nullptr;
    const ProjectLevel defaults;
    const ProjectLevel& record = level ? *level : defaults;
    const QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    const int32_t bought = upgrades != nullptr ? upgrades->GetLevel(FUEL_UPGRADE) : 0;
    const int32_t atLastLevel = Quorvin::GetInt(BucketGameplay::FUEL_LEVEL_AT_EOL, 0);
    // With baseFuel 10, fuelPerLevel 2, an upgrade level of 5 and a saved level of 3, the tank is
    // 10 + 2 x 2 = 14 seconds.
    return record.baseFuel + record.fuelPerLevel * static_cast<float>(bought - atLastLevel);
}

void FuelSystem::Tick(const TickInput& input)
{
    // m_outOfFuel still holds the previous frame's result here, so the frame that empties the tank
    // counts as consuming and the next one does not.
    if (input.fingerHeld && m_enableFuelConsumption && m_started && !m_outOfFuel && !input.starterActive)
    {
        m_isConsumingFuel = input.gameplayStarted;
        if (input.gameplayStarted)
        {
            // Infinite fuel skips just the drain; the consumption flag and the continuous time
            // keep working.
            if (!m_infiniteFuelEnabled)
            {
                m_fuel -= input.deltaSeconds;
                m_outOfFuel = m_fuel <= 0.0f;
            }
            m_continuousConsumptionTime += input.deltaSeconds;
        }
        else
        {
            m_continuousConsumptionTime = 0.0f;
        }
    }
    else
    {
        m_isConsumingFuel = false;
        m_continuousConsumptionTime = 0.0f;
    }

    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    const float restSpeed = config ? config->minSpeedForFuelPopup : GameplayConfig{}.minSpeedForFuelPopup;
    const bool emptyAtRest = m_started && m_outOfFuel && !input.accelerating && input.signedSpeed < restSpeed;
    if (emptyAtRest && !s_playingAd)
    {
        // Moving off again does not reset the timer: rests of 1 and 2.5 seconds add up to 3.5 and
        // pass the delay.
        m_displayPopupTimer += input.deltaSeconds;
    }
    if (m_started && m_displayPopupTimer > DISPLAY_POP_DELAY)
    {
        // Cleared before the pop-up opens, so the timer, still above the delay, cannot open it
        // again next frame. The countdown's end or a refill sets the flag again and zeroes the
        // timer.
        m_started = false;
        ShowOutOfFuel();
    }
}

void FuelSystem::ShowOutOfFuel()
{
    if (GameManager::Exist())
    {
        GameManager::Instance()->RecordGhost();
    }
    // Counted before the template check, so the count also rises when there is no template to
    // show.
    ++m_popUpsShown;
    if (Platform::Resources::HasTemplate(OUT_OF_FUEL_POPUP_PATH))
    {
        QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(OUT_OF_FUEL_POPUP_PATH, {});
    }
}

void FuelSystem::OnFrame()
{
    TickInput input;
    input.deltaSeconds = Platform::Time::DeltaTime();
    input.fingerHeld = QVCore::Input::QVInput::GetMouseButton(0);
    input.gameplayStarted = GameManager::Exist() && GameManager::Instance()->gameplayStarted();
    Platform::SceneObject* truck = GameManager::Exist() ? GameManager::Instance()->Vehicle() : nullptr;
    // Without a vehicle the input keeps its defaults: starter off, not accelerating, speed 0.
    if (const QuaggerVehicle* vehicle = truck != nullptr ? truck->GetComponent<QuaggerVehicle>() : nullptr)
    {
        input.starterActive = vehicle->IsStarterActive();
        input.accelerating = vehicle->isAccelerating();
        input.signedSpeed = vehicle->signedSpeed();
    }
    Tick(input);
}
