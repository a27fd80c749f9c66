#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class Toggle;

// Keeps at most one of its toggles on. Toggles join it through `Toggle::SetGroup` and count while
// they are active and enabled. Unless switching off is allowed, a group whose toggles are all off
// turns its first toggle on when it starts. Main thread only.
class ToggleGroup final : public UiBehaviour {
public:
    ToggleGroup() : UiBehaviour(UiKind::Other) {}

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The member toggles that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every member off (sending their change events when `notify`), whatever the switch-off rule.
    void SetAllTogglesOff(bool notify = true);

    void OnStart() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other member off after `toggle` was turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}
