#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvent.h"

namespace QVGameplay
{

// Turns presses on a UI region into one app-wide press event. Put it on an object with a raycast
// target (an image, or a `Platform::TouchTarget` that draws nothing); the event system then calls
// it on pointer down and up. The pressed flag is shared by every touch area.
//
// - Pointer down: pressed; `Input(DOWN)`. Pointer up: released; `Input(UP)`.
// - With `workInScreenTransition` set, a touch area that finds the flag still set (the press
//   began on an area of the screen that was replaced) releases it once when the primary pointer
//   goes up, raising `Input(UP)`, and then stops watching.
// - Disabled while pressed: released; `Input(UP)`. Destroyed while pressed (only possible when it
//   was already disabled with the flag set by another area): `Input(UP)`, the flag left set.
// Main thread only.
class TouchArea : public Platform::Component, public Platform::PointerDownHandler, public Platform::PointerUpHandler
{
public:
    enum class PressType : std::int32_t
    {
        DOWN = 0,
        UP = 1,
    };

    static constinit inline Platform::Event<PressType> Input;

    static bool IsPressed() { return s_pressed; }
    static void SendInputEvent(PressType type) { Input.Send(type); }

    void SetWorkInScreenTransition(bool work) { m_workInScreenTransition = work; }
    bool WorksInScreenTransition() const { return m_workInScreenTransition; }

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    static inline bool s_pressed = false;

    bool m_workInScreenTransition = false;
};

}
