/*
 * Turns taps on selectable controls and direct requests into pulses, all of which pass through one
 * trigger method. That method needs the platform object and the support answer that Initialise
 * stores, as well as the saved switch, so before Initialise it does nothing. A burst runs as a
 * routine that calls the same method for each pulse, so switching haptics off midway silences the
 * rest while its waits go on.
 */
#include "core/Haptics/HapticsManager.h"

#include <random>

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Haptics/HapticsAndroid.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace QVHaptics::Haptics
{
namespace
{

constexpr std::string_view HAPTIC_ENABLED = QVCore::SaveData::BucketHaptic::HAPTIC_ENABLED;

}

void HapticsManager::Initialise()
{
    m_haptics = std::make_unique<HapticsAndroid>();
    m_supported = m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const
{
    const QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    // Without registered save data the switch counts as on, the same as when no value was saved.
    return core == nullptr || core->GetBool(HAPTIC_ENABLED, true);
}

void HapticsManager::SetEnabled(bool value)
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetBool(HAPTIC_ENABLED, value);
    }
    // Reported on every call, even when the value is unchanged or there was no save data to store
    // it.
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        using QVAnalytics::Analytics::PlayerInteractionSchema;
        analytics->AddEvent(
            std::make_shared<PlayerInteractionSchema>("Haptics", PlayerInteractionSchema::InteractionAction::TOGGLED,
                                                      value ? 1 : 0));
    }
}

void HapticsManager::Trigger(HapticType type)
{
    if (m_haptics && m_supported && Enabled())
    {
        m_haptics->Trigger(type);
    }
}

Platform::RoutineHandle HapticsManager::TriggerBurst(std::int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                                     HapticType hapticType, bool useRealTime)
{
    Platform::Application* app = Platform::Application::Current();
    // Each burst draws a new seed; without an application the fixed 0 gives every burst the same
    // sequence.
    const std::uint64_t seed = app != nullptr ? app->Random()() : 0;
    return StartRoutine(Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime, seed));
}

void HapticsManager::OnFrame()
{
    // The press is tested first, so the saved switch is read only in frames with a press.
    if (!Platform::Input::GetMouseButtonDown(0) || !Enabled())
    {
        return;
    }
    const Platform::EventSystem* events = Platform::EventSystem::Current();
    const Platform::SceneObject* selected = events != nullptr ? events->CurrentSelectedObject() : nullptr;
    if (selected == nullptr || selected->GetComponent<Platform::Selectable>() == nullptr ||
        selected->CompareTag(DONT_TRIGGER_HAPTIC_TAG))
    {
        return;
    }
    // Trigger applies the supported and enabled tests again, as a pulse through the hub would.
    Trigger(HapticType::SELECTION);
}

// Takes its arguments by value because the routine lives on after the call that starts it has
// returned.
Platform::Routine HapticsManager::Burst(std::int32_t count, float spacingSeconds, HapticType type, bool useRealTime,
                                        std::uint64_t seed)
{
    // Seeded from the application's source, so a burst's rhythm is reproducible run to run.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // A count of 0 or less ends the routine without a pulse.
    for (std::int32_t i = 0; i < count; ++i)
    {
        Trigger(type);
        // The spacing is an upper bound, not the usual gap: 0.2 s with a draw of 0.25 waits 0.05
        // s. The last pulse is followed by a wait too, so the routine ends after it.
        const double waitSeconds = static_cast<double>(spacingSeconds) * unit(random);
        if (useRealTime)
        {
            co_await Platform::WaitRealSeconds{waitSeconds};
        }
        else
        {
            co_await Platform::WaitSeconds{waitSeconds};
        }
    }
}

}
