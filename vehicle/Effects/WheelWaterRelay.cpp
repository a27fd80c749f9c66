/*
 * Narrows the body's trigger contacts to those whose collider's owner carries a WaterSurface, then
 * passes each one on to the listed indenters.
 */
#include "vehicle/Effects/WheelWaterRelay.h"

#include "platform/physics/Collider.h"
#include "platform/physics/WaterSurface.h"
#include "vehicle/Surfaces/MudIndenter.h"

namespace
{

bool IsWater(Platform::Collider& collider)
{
    return collider.Owner().GetComponent<Platform::WaterSurface>() != nullptr;
}

}

void WheelWaterRelay::OnTriggerEnter(Platform::Collider& other)
{
    if (!IsWater(other))
    {
        return;
    }
    for (const Platform::Ref<MudIndenter>& indenter : m_mudIndenters)
    {
        // An entry that resolves to null is skipped and the remaining indenters still get the
        // contact.
        if (MudIndenter* live = indenter.Get())
        {
            live->OnTriggerEnter(other);
        }
    }
}

void WheelWaterRelay::OnTriggerExit(Platform::Collider& other)
{
    if (!IsWater(other))
    {
        return;
    }
    for (const Platform::Ref<MudIndenter>& indenter : m_mudIndenters)
    {
        if (MudIndenter* live = indenter.Get())
        {
            live->OnTriggerExit(other);
        }
    }
}
