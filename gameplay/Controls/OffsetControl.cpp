/*
 * Turns touch-area presses into start, change and stop calls on one receiver, with presses setting
 * the state that the frame step reads.
 */
#include "gameplay/Controls/OffsetControl.h"

#include <glm/geometric.hpp>

namespace QVGameplay
{

void OffsetControl::OnCreated()
{
    m_input = TouchArea::Input.Connect([this](TouchArea::PressType type) { HandleInput(type); });
}

// The connection's handler captures this, so it must not outlive the component.
void OffsetControl::OnDestroyed()
{
    m_input.Disconnect();
}

void OffsetControl::ResetOffset()
{
    if (m_mouseDown)
    {
        m_initialMousePress = FingerPosition();
    }
}

void OffsetControl::HandleInput(TouchArea::PressType type)
{
    IOffsetControllable* receiver = m_controllable.Get();
    if (receiver == nullptr)
    {
        return;
    }
    if (type == TouchArea::PressType::DOWN)
    {
        m_mouseDown = true;
        receiver->ControlStart();
        m_initialMousePress = FingerPosition();
    }
    else
    {
        m_moving = false;
        m_mouseDown = false;
        receiver->ControlStop();
    }
}

void OffsetControl::OnFrame()
{
    IOffsetControllable* receiver = m_controllable.Get();
    if (!m_mouseDown || receiver == nullptr)
    {
        return;
    }
    const glm::vec3 offset = FingerOffsetInScreenWidths(m_initialMousePress);
    // The flag stays set until release: on a 1000-pixel screen a 60-pixel drag (0.06) passes the
    // default dead zone, and moving back to 20 pixels still sends 0.02.
    if (glm::length(offset) > m_deadZone)
    {
        m_moving = true;
    }
    if (m_moving)
    {
        receiver->ControlChanged({offset.x * m_factor, offset.y * m_factor});
    }
}

}
