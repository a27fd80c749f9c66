#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"

namespace QVHaptics::Haptics
{
class HapticsManager;

// The pulse kinds; the haptics manager knows them as `HapticsManager::HapticType`.
enum class HapticType : std::int32_t
{
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};
}

namespace QVCore
{

// The hub's door to haptics. The haptics manager is a component held by checked handle; without a
// live one pulses do nothing and the flags read false. Main thread only.
class HapticsAccess
{
public:
    explicit HapticsAccess(Platform::Ref<QVHaptics::Haptics::HapticsManager> hapticsManager);

    void Trigger(QVHaptics::Haptics::HapticType hapticType);
    // `hapticBurstAmount` pulses spaced by about `timeBetweenHapticsBurst` seconds, in real time
    // when `useRealTime`.
    void TriggerBurst(std::int32_t hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      QVHaptics::Haptics::HapticType hapticType = QVHaptics::Haptics::HapticType::MEDIUM,
                      bool useRealTime = false);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

private:
    Platform::Ref<QVHaptics::Haptics::HapticsManager> m_hapticsManager;
};

}
