#pragma once

#include <glm/vec3.hpp>

#include "gameplay/Controls/ControlReceivers.h"
#include "gameplay/Controls/TouchControl.h"
#include "gameplay/Utils/TouchArea.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace QVGameplay
{

// A floating joystick over the touch area: its base is put where the finger goes down and trails
// the finger at `m_followDistance` when dragged farther; the value sent is the finger's offset from
// the base in screen widths (nothing until it first leaves the dead zone, then every step). Steps
// run each frame, or each physics step with `useFixedUpdate`. Its receiver is the one registered,
// else a component of its own object implementing `IJoyControllable`, taken before the first
// frame. Main thread only.
class VirtualJoystick : public Platform::Component
{
public:
    void SetFollowDistance(float screenWidths) { m_followDistance = screenWidths; }
    void SetDeadZone(float screenWidths) { m_deadZone = screenWidths; }
    void SetFactor(float factor) { m_factor = factor; }
    void SetCanvas(Platform::Canvas* canvas) { m_canvas = canvas; }

    void RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate);
    void DeregisterControllble() { m_controllable.Set(nullptr); }
    void RegisterUIVisuals(Platform::SceneObject* uiVisual) { m_uiVisuals = uiVisual; }
    // Shows the visuals at the base, converted to the canvas.
    void UIVisualSet();
    void UIVisualHide();
    void UpdateJoystick();

    // The base in screen pixels.
    glm::vec3 Base() const { return m_initialMousePress; }
    bool IsMoving() const { return m_moving; }

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnFixedStep() override;

private:
    void HandleInput(TouchArea::PressType type);

    float m_followDistance = 0.3f;  // screen widths
    float m_deadZone = 0.05f;       // screen widths
    float m_factor = 1.0f;
    Platform::Ref<Platform::Canvas> m_canvas;
    HeldReceiver<IJoyControllable> m_controllable;
    Platform::Ref<Platform::SceneObject> m_uiVisuals;
    bool m_mouseDown = false;
    glm::vec3 m_initialMousePress{0.0f};
    bool m_moving = false;
    bool m_useFixedUpdate = false;
    Platform::EventConnection m_input;
};

}
