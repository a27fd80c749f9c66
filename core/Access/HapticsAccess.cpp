/*
 * Forwards haptic calls to the manager component, fetching it again from the checked handle on
 * every call and keeping no raw pointer in between, because the component may be gone by the next
 * call. The constructor fills the handle and nothing else is cached here.
 */
#include "core/Access/HapticsAccess.h"

#include "core/Access/AccessFields.h"
#include "core/Haptics/HapticsManager.h"

namespace QVCore
{

HapticsAccess::HapticsAccess(Platform::Ref<QVHaptics::Haptics::HapticsManager> hapticsManager)
{
    detail::StoreIfEmpty(m_hapticsManager, hapticsManager);
}

void HapticsAccess::Trigger(QVHaptics::Haptics::HapticType hapticType)
{
    if (auto* manager = m_hapticsManager.Get())
    {
        manager->Trigger(hapticType);
    }
}

void HapticsAccess::TriggerBurst(std::int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                 QVHaptics::Haptics::HapticType hapticType, bool useRealTime)
{
    if (auto* manager = m_hapticsManager.Get())
    {
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
    }
}

bool HapticsAccess::GetSupported() const
{
    auto* manager = m_hapticsManager.Get();
    return manager != nullptr && manager->Supported();
}

bool HapticsAccess::GetEnabled() const
{
    auto* manager = m_hapticsManager.Get();
    return manager != nullptr && manager->Enabled();
}

// A switch made while the manager is gone is lost; it is not kept for a later one.
void HapticsAccess::SetEnabled(bool enabled)
{
    if (auto* manager = m_hapticsManager.Get())
    {
        manager->SetEnabled(enabled);
    }
}

}
