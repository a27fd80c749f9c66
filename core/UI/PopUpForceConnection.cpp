/*
 * Counts down frame time and, when the timer runs out, closes the pop-up if the core is missing or
 * reports no airplane mode.
 */
#include "core/UI/PopUpForceConnection.h"

#include "core/Zazoruze.h"
#include "platform/engine/Time.h"

namespace QVCore::UI
{

void PopUpForceConnection::OnFrame()
{
    m_timer -= Platform::Time::DeltaTime();
    if (m_timer > 0.0f)
    {
        return;
    }
    CoreAccess* core = Zazoruze::Core();
    if (core == nullptr || !core->IsAirplaneMode())
    {
        // The closed callback may destroy the pop-up at once.
        const Platform::Ref<PopUpForceConnection> self(this);
        Close();
        if (!self)
        {
            return;
        }
    }
    // Restarts from the full interval, dropping any overshoot: a timer at -0.2 becomes 1.0, not
    // 0.8.
    m_timer = CHECK_TIME;
}

}
