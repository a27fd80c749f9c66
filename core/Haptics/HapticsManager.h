#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Access/HapticsAccess.h"
#include "core/Haptics/HapticsBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace QVHaptics::Haptics
{

// The haptics service, registered as `Zazoruze.Haptics`: single pulses of a named type and
// bursts of pulses with random spacing, given only when the device supports them (decided once,
// in Initialise) and the player's saved switch is on. Each frame in which the primary finger goes
// down on a selectable control (the UI's selected object) it gives a selection pulse, unless the
// control is tagged DONT_TRIGGER_HAPTIC_TAG. Lives on the scene object "Haptics" that the start-up
// component makes and keeps across scene loads. Main thread only.
class HapticsManager : public Platform::Component
{
public:
    using HapticType = QVHaptics::Haptics::HapticType;

    static constexpr std::string_view OBJECT_NAME = "Haptics";
    // Tag of selectable controls whose taps give no automatic pulse.
    static constexpr std::string_view DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    // Makes the platform implementation and asks it once whether the device is supported.
    void Initialise();

    // The saved switch "haptic_enabled" (default true), read at every call so that a change
    // elsewhere applies at once.
    bool Enabled() const;
    // Saves the switch through `Zazoruze.Core`.
    void SetEnabled(bool value);
    // False before Initialise and on devices without enough memory.
    bool Supported() const { return m_supported; }

    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses, each followed by a wait of `timeBetweenHapticsBurst` seconds
    // times a fresh uniform number in [0, 1); the waits run in real time when `useRealTime`, in
    // scaled game time otherwise. The burst belongs to this component and ends with it. An empty
    // handle when the object is inactive.
    Platform::RoutineHandle TriggerBurst(std::int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                         HapticType hapticType, bool useRealTime);

    void OnFrame() override;

private:
    Platform::Routine Burst(std::int32_t count, float spacingSeconds, HapticType type, bool useRealTime,
                            std::uint64_t seed);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
};

}
