/*
 * Runs the base class's start before binding the button, so a press goes through `OnClickExit` to
 * whatever listens for the skip event.
 */
#include "monetisation/XPromo/SkipCounterController.h"

#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"

namespace QVXPromo::UI
{

void SkipCounterController::OnStart()
{
    BaseTimerCount::OnStart();
    ListenToButton([this] { OnClickExit(); });
}

void SkipCounterController::OnClickExit()
{
    Events::XPromoDisplayDriverEvents::SendSkipButtonPressedEvent();
}

}
