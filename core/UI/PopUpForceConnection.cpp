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
        Close();
    }
    m_timer = CHECK_TIME;
}

}
