#pragma once

#include <glm/vec3.hpp>

#include "gameplay/Controls/ControlReceivers.h"
#include "gameplay/Controls/TouchControl.h"
#include "gameplay/Utils/TouchArea.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// The plain offset of the finger from where it went down on the touch area, in screen widths,
// sent each frame once it first leaves the dead zone; the origin never follows the finger.
// Main thread only.
class OffsetControl : public Platform::Component
{
public:
    void SetDeadZone(float screenWidths) { m_deadZone = screenWidths; }
    void SetFactor(float factor) { m_factor = factor; }

    void RegisterControllable(IOffsetControllable* controllable) { m_controllable.Set(controllable); }
    void DeregisterControllble() { m_controllable.Set(nullptr); }
    // While the finger is down, its current position becomes the new origin.
    void ResetOffset();

    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    void HandleInput(TouchArea::PressType type);

    float m_deadZone = 0.05f;  // screen widths
    float m_factor = 1.0f;
    HeldReceiver<IOffsetControllable> m_controllable;
    bool m_mouseDown = false;
    glm::vec3 m_initialMousePress{0.0f};
    bool m_moving = false;
    Platform::EventConnection m_input;
};

}
