#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Graphic;
class ToggleGroup;

// An on/off control: a click (through the event system) flips it while it is active, enabled and
// interactable. Its mark graphic is drawn only while it is on (renderer alpha 1, else 0; the mark
// still takes touches as before). In an active group at most one toggle is on, and unless the
// group allows switching off, turning the last one off leaves it on. `OnValueChanged` is sent with
// the new value whenever the value really changed, except through `SetIsOnWithoutNotify`.
// Main thread only.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const;
    // Leaves the old group, joins the new one (null for none).
    void SetGroup(ToggleGroup* group);

    Graphic* Mark() const;
    void SetMark(Graphic* mark);

    Event<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowMark();

    bool m_isOn = true;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_mark;
    Event<bool> m_onValueChanged;
};

}
