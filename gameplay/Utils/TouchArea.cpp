/*
 * Pointer callbacks, the per-frame check and the teardown hooks all work on one static pressed
 * flag, and the handlers that change it do so before sending, so listeners that query IsPressed
 * see the new state.
 */
#include "gameplay/Utils/TouchArea.h"

#include "platform/input/Input.h"

namespace QVGameplay
{

void TouchArea::OnPointerDown(const Platform::PointerEvent& event)
{
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const Platform::PointerEvent& event)
{
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::OnFrame()
{
    // A release already handled by OnPointerUp has cleared the flag, so no second UP follows.
    if (m_workInScreenTransition && s_pressed && Platform::Input::GetMouseButtonUp(0))
    {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        m_workInScreenTransition = false;
    }
}

void TouchArea::OnDisabled()
{
    if (s_pressed)
    {
        s_pressed = false;
        SendInputEvent(PressType::UP);
    }
}

void TouchArea::OnDestroyed()
{
    if (s_pressed)
    {
        SendInputEvent(PressType::UP);
    }
}

}
