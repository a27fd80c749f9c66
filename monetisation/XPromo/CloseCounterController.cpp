/*
 * Runs the base class's start before binding the button, so a press goes through `OnClickExit` to
 * whatever listens for the exit event.
 */
#include "monetisation/XPromo/CloseCounterController.h"

#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"

namespace QVXPromo::UI
{

void CloseCounterController::OnStart()
{
    BaseTimerCount::OnStart();
    ListenToButton([this] { OnClickExit(); });
}

void CloseCounterController::OnClickExit()
{
    Events::XPromoDisplayDriverEvents::SendExitButtonPressedEvent();
}

}
