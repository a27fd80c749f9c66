/*
 * Runs a press from touch area to receiver: going down sets the base and shows the visuals, steps
 * send the offset, and release or disabling stops it. HandleInput and OnDisabled set whether a
 * finger is down, and UpdateJoystick reads that and may move the base. Input is listened to only
 * while the component is enabled. The frame and physics callbacks share one step, and
 * m_useFixedUpdate lets just one of them run it.
 */
#include "gameplay/Controls/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include "core/Utils/CanvasPositioningExtensions.h"

namespace QVGameplay
{

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate)
{
    m_controllable.Set(controllable);
    m_useFixedUpdate = useFixedUpdate;
}

void VirtualJoystick::OnStart()
{
    // A receiver registered earlier wins over one found on the object.
    if (m_controllable.Get() == nullptr)
    {
        for (Platform::Component* component : Owner().GetComponents<Platform::Component>())
        {
            if (auto* receiver = dynamic_cast<IJoyControllable*>(component))
            {
                m_controllable.Set(receiver);
                break;
            }
        }
    }
}

void VirtualJoystick::OnEnabled()
{
    m_input = TouchArea::Input.Connect([this](TouchArea::PressType type) { HandleInput(type); });
}

void VirtualJoystick::OnDisabled()
{
    m_input.Disconnect();
    // The release can no longer arrive once disconnected, so the receiver gets its stop here.
    if (m_mouseDown)
    {
        if (IJoyControllable* receiver = m_controllable.Get())
        {
            receiver->ControlStop();
        }
    }
    m_moving = false;
    m_mouseDown = false;
}

void VirtualJoystick::OnDestroyed()
{
    // Disabling ran first and already stopped a held finger.
    m_input.Disconnect();
}

void VirtualJoystick::HandleInput(TouchArea::PressType type)
{
    IJoyControllable* receiver = m_controllable.Get();
    if (receiver == nullptr)
    {
        return;
    }
    if (type == TouchArea::PressType::DOWN)
    {
        m_mouseDown = true;
        receiver->ControlStart();
        // Must be set before the visuals are placed, as they are drawn at this point.
        m_initialMousePress = FingerPosition();
        UIVisualSet();
    }
    else
    {
        m_moving = false;
        m_mouseDown = false;
        receiver->ControlStop();
        UIVisualHide();
    }
}

void VirtualJoystick::OnFrame()
{
    if (!m_useFixedUpdate)
    {
        UpdateJoystick();
    }
}

void VirtualJoystick::OnFixedStep()
{
    if (m_useFixedUpdate)
    {
        UpdateJoystick();
    }
}

void VirtualJoystick::UpdateJoystick()
{
    IJoyControllable* receiver = m_controllable.Get();
    if (!m_mouseDown || receiver == nullptr)
    {
        return;
    }
    glm::vec3 offset = FingerOffsetInScreenWidths(m_initialMousePress);
    const float magnitude = glm::length(offset);
    if (magnitude > m_deadZone)
    {
        m_moving = true;
    }
    if (!m_moving)
    {
        return;
    }
    // On a 1000-pixel screen with the default distance, a finger 500 pixels right of the base
    // sends 0.3 before the factor, and the base moves 200 pixels right, to 300 behind the finger.
    if (magnitude > m_followDistance)
    {
        const glm::vec3 direction = offset / magnitude;
        offset = direction * m_followDistance;
        m_initialMousePress = FingerPosition() - direction * m_followDistance * ScreenWidthPixels();
        UIVisualSet();
    }
    receiver->ControlChanged({offset.x * m_factor, offset.y * m_factor});
}

void VirtualJoystick::UIVisualSet()
{
    Platform::SceneObject* visuals = m_uiVisuals.Get();
    if (visuals == nullptr)
    {
        return;
    }
    visuals->SetActive(true);
    // Without a canvas the visuals show where they already are.
    if (const Platform::Canvas* canvas = m_canvas.Get())
    {
        visuals->GetTransform().SetLocalPosition(
            QVCore::Utils::CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, m_initialMousePress));
    }
}

void VirtualJoystick::UIVisualHide()
{
    if (Platform::SceneObject* visuals = m_uiVisuals.Get())
    {
        visuals->SetActive(false);
    }
}

}
