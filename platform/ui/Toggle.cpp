/*
 * Holds the on/off state and settles each change with the toggle's group before showing the mark
 * and sending the event. Clicks and both public setters meet in Set, which may undo a switch-off.
 * A toggle is registered with its group while it is active and enabled, and keeps its group
 * reference when disabled so that enabling joins it again.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform {

ToggleGroup* Toggle::Group() const
{
    return m_group.Get();
}

Graphic* Toggle::Mark() const
{
    return m_mark.Get();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get()) {
        old->Unregister(*this);
    }
    m_group = group;
    if (group != nullptr && IsActiveAndEnabled()) {
        group->Register(*this);
        if (m_isOn && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetMark(Graphic* mark)
{
    m_mark = mark;
    ShowMark();
}

void Toggle::Set(bool on, bool notify)
{
    const bool before = m_isOn;
    if (before == on) {
        return;
    }
    m_isOn = on;
    ToggleGroup* group = m_group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The new state is already stored, so a toggle going off no longer counts in AnyTogglesOn.
        // If no other member is on and switching off is not allowed, it goes back on.
        if (m_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowMark();
    // Compared with the starting value, so a refused switch-off sends no event.
    if (notify && m_isOn != before) {
        m_onValueChanged.Send(m_isOn);
    }
}

void Toggle::ShowMark()
{
    if (Graphic* mark = m_mark.Get()) {
        mark->SetRendererAlpha(m_isOn ? 1.0f : 0.0f);
    }
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

void Toggle::OnEnabled()
{
    if (ToggleGroup* group = m_group.Get()) {
        group->Register(*this);
        if (m_isOn && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this, true);
        }
    }
    ShowMark();
}

void Toggle::OnDisabled()
{
    // The base call ends a press still in progress.
    Selectable::OnDisabled();
    if (ToggleGroup* group = m_group.Get()) {
        group->Unregister(*this);
    }
}

}
