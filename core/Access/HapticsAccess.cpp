#include "core/Access/HapticsAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// The haptics service comes with its own part of the framework; until then every operation
// answers as for an absent manager.

HapticsAccess::HapticsAccess(Platform::Ref<QVHaptics::Haptics::HapticsManager> hapticsManager)
{
    detail::StoreIfEmpty(m_hapticsManager, hapticsManager);
}

void HapticsAccess::Trigger(QVHaptics::Haptics::HapticType hapticType)
{
}

void HapticsAccess::TriggerBurst(std::int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                 QVHaptics::Haptics::HapticType hapticType, bool useRealTime)
{
}

bool HapticsAccess::GetSupported() const
{
    return false;
}

bool HapticsAccess::GetEnabled() const
{
    return false;
}

void HapticsAccess::SetEnabled(bool enabled)
{
}

}
