/*
 * Stops scaled time while at least one instance exists, and restores it when the last one goes.
 */
#include "core/UI/PauseTimeScale.h"

#include "platform/engine/Time.h"

namespace QVCore::UI
{

void PauseTimeScale::OnCreated()
{
    ++m_pauseCount;
    Platform::Time::SetTimeScale(0.0f);
}

void PauseTimeScale::OnDestroyed()
{
    --m_pauseCount;
    // With two instances alive, destroying one leaves the count at 1 and the time scale at 0.
    if (m_pauseCount <= 0)
    {
        Platform::Time::SetTimeScale(1.0f);
    }
}

}
