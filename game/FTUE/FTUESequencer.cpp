/*
 * Shows tutorial prompts on a label, slows the game down for those that pause, and fires a stage's
 * confetti. A show event leads to ShowMessage, which sets the text and may start the SlowDown
 * routine. That routine changes settings shared by the whole game, namely time scale, listener
 * volume and fuel consumption, and puts them back before it ends.
 */
#include "game/FTUE/FTUESequencer.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Truck/UserVehicleController.h"

namespace
{

// Treats any continuous fuel consumption as a held throttle. Without a fuel system the answer is
// false, so SlowDown skips its braking phase.
bool ThrottleHeld()
{
    return FuelSystem::Exist() && FuelSystem::Instance()->ContinuousConsumptionTime() > 0.0f;
}

void SetFuelConsumption(bool enabled)
{
    if (FuelSystem::Exist())
    {
        FuelSystem::Instance()->SetEnableFuelConsumption(enabled);
    }
}

void SetSlowDown(float t, float volume)
{
    Platform::Time::SetTimeScale(t);
    Platform::AudioListener::SetVolume(volume * t);
}

}

void FTUESequencer::OnCreated()
{
    if (Platform::TextLabel* message = m_message.Get())
    {
        message->SetText("");
        message->Owner().SetActive(false);
    }
    Owner().SetActive(LevelManager::IsFTUEStage());
}

void FTUESequencer::OnEnabled()
{
    Platform::Ref<FTUESequencer> self(this);
    auto showMessage = [self] {
        FTUESequencer* sequencer = self.Get();
        if (Platform::TextLabel* message = sequencer != nullptr ? sequencer->m_message.Get() : nullptr)
        {
            message->Owner().SetActive(true);
        }
    };
    m_subscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect(showMessage));
    // The first-time stage skips the countdown: its finish is raised while the game screen comes
    // alive, before this label (a child of the screen) has subscribed, so the message would never
    // show. The run's start follows the screen's arrival and stands in for it.
    m_subscriptions.push_back(GameplayEvents::GameStarted.Connect(showMessage));
    m_subscriptions.push_back(GameplayEvents::ShowFTUEEvent.Connect([self](const std::string& message, bool pause) {
        if (FTUESequencer* sequencer = self.Get())
        {
            sequencer->ShowMessage(message, pause);
        }
    }));
    m_subscriptions.push_back(GameplayEvents::HideFTUEEvent.Connect([self] {
        FTUESequencer* sequencer = self.Get();
        if (Platform::TextLabel* message = sequencer != nullptr ? sequencer->m_message.Get() : nullptr)
        {
            // Only the text is cleared; the label stays active, so the next prompt just has to set
            // its text.
            message->SetText("");
        }
    }));
}

void FTUESequencer::OnDisabled()
{
    // OnEnabled appends a full set of connections each time, so the list must be emptied here.
    m_subscriptions.clear();
}

void FTUESequencer::ShowMessage(const std::string& message, bool pause)
{
    if (Platform::TextLabel* label = m_message.Get())
    {
        label->SetText(Quorvin::GetLocalisedText(message));
    }
    if (pause)
    {
        StartRoutine(SlowDown());
    }
}

Platform::Routine FTUESequencer::SlowDown()
{
    // Must be read before the first SetSlowDown, as it is the level restored at the end.
    const float volume = Platform::AudioListener::Volume();
    float t = 1.0f;
    while (ThrottleHeld())
    {
        // Unscaled time is needed because scaled time would shrink along with the time scale. At
        // factor 2 a frame of 0.1 seconds takes off 0.2, so a full stop takes half a second; the
        // loop then holds at 0 until the throttle is released.
        t = std::clamp(t - FTUE_TIMESCALE_TO_ZERO_FACTOR * Platform::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
        SetSlowDown(t, volume);
        co_await Platform::WaitNextFrame{};
    }
    SetFuelConsumption(false);
    // The climb starts from the scale reached so far: from 0.4 it takes 0.6 real seconds, and if
    // the scale is still 1 the loop is skipped.
    t = Platform::Time::TimeScale();
    while (t < 1.0f)
    {
        SetSlowDown(t, volume);
        co_await Platform::WaitNextFrame{};
        t = std::clamp(t + Platform::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    }
    // The loop ends as soon as t reaches 1, before applying it, so full speed and volume are set
    // here.
    SetSlowDown(1.0f, volume);
    SetFuelConsumption(true);
    co_await Platform::WaitNextFrame{};
}

void ConfettiGuns::SetParticleSystems(std::vector<Platform::SceneObject*> particleSystems)
{
    // The raw pointers become Refs, so a system destroyed before the finish is skipped when the
    // guns fire.
    m_ps.assign(particleSystems.begin(), particleSystems.end());
}

void ConfettiGuns::OnCreated()
{
    Platform::Ref<ConfettiGuns> self(this);
    m_restarted = GameplayEvents::RestartedGame.Connect([self] {
        if (ConfettiGuns* guns = self.Get())
        {
            const LevelStage* own = guns->GetComponentInParent<LevelStage>(true);
            // Guns outside any stage are switched off too. The connection lasts until OnDestroyed,
            // so guns that are switched off still hear a later restart and can come back on.
            guns->Owner().SetActive(own != nullptr && own == LevelManager::LevelStage());
        }
    });
}

void ConfettiGuns::OnTriggerEnter(Platform::Collider& other)
{
    if (m_gunsTriggered || other.GetComponentInParent<UserVehicleController>(true) == nullptr)
    {
        return;
    }
    // A truck with several colliders can enter more than once; the flag lets only the first entry
    // through.
    m_gunsTriggered = true;
    for (const Platform::Ref<Platform::SceneObject>& system : m_ps)
    {
        if (Platform::SceneObject* live = system.Get())
        {
            live->SetActive(true);
        }
    }
}
