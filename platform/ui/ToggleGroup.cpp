/*
 * Holds references to the member toggles and enforces the group's rule by calling back into
 * Toggle::Set. A toggle that goes on calls NotifyToggleOn, which sets the others off; each of
 * those finds the first one on and so stays off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Platform {

void ToggleGroup::Register(Toggle& toggle)
{
    const Ref<Toggle> handle(toggle);
    // Joining twice keeps one entry and its place in the order.
    if (std::find(m_toggles.begin(), m_toggles.end(), handle) == m_toggles.end()) {
        m_toggles.push_back(handle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    const Ref<Toggle> handle(toggle);
    // Also drops members whose references have become empty.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& member) { return !member || member.Id() == handle.Id(); });
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& member) {
        return member && member->IsOn();
    });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& member : m_toggles) {
        if (member && member->IsOn()) {
            on.push_back(member.Get());
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool allow = m_allowSwitchOff;
    // Lifted for the loop: otherwise the last member on would find no other on and turn itself
    // back on.
    m_allowSwitchOff = true;
    // Works on a copy, as change handlers may make toggles join or leave and alter m_toggles.
    const std::vector<Ref<Toggle>> members = m_toggles;
    for (const Ref<Toggle>& member : members) {
        if (Toggle* toggle = member.Get()) {
            toggle->Set(false, notify);
        }
    }
    m_allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    const std::vector<Ref<Toggle>> members = m_toggles;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other != nullptr && other != &toggle) {
            other->Set(false, notify);
        }
    }
}

void ToggleGroup::OnStart()
{
    if (m_allowSwitchOff || AnyTogglesOn()) {
        return;
    }
    // Picks the first living member in joining order and sends its change event.
    for (const Ref<Toggle>& member : m_toggles) {
        if (Toggle* toggle = member.Get()) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

}
