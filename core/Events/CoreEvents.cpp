/*
 * Gives publishers one function per app-wide event, each passing its argument straight on. The
 * high and low priority events are independent: nothing here orders them, so the publisher must
 * send the high one first for the names to hold.
 */
#include "core/Events/CoreEvents.h"

namespace QVCore::Events
{

void CoreEvents::SendSystemBackPressedEvent()
{
    SystemBackPressed.Send();
}

void CoreEvents::SendPopupShownEvent(Platform::Ref<UI::PopUpBase> popUp)
{
    PopupShown.Send(popUp);
}

void CoreEvents::SendPopupClosedEvent(Platform::Ref<UI::PopUpBase> popUp)
{
    PopupClosed.Send(popUp);
}

void CoreEvents::SendHighPriorityOnApplicationPauseEvent(bool paused)
{
    highPriorityOnApplicationPause.Send(paused);
}

void CoreEvents::SendLowPriorityOnApplicationPauseEvent(bool paused)
{
    lowPriorityOnApplicationPause.Send(paused);
}

void CoreEvents::SendHighPriorityOnApplicationQuitEvent()
{
    highPriorityOnApplicationQuit.Send();
}

void CoreEvents::SendLowPriorityOnApplicationQuitEvent()
{
    lowPriorityOnApplicationQuit.Send();
}

void CoreEvents::SendNewPlayRecordedEvent()
{
    newPlayRecorded.Send();
}

}
