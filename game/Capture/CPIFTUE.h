#pragma once

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// The hint of an advert-capture scene, on an object with a `UIAnimator` (added before this
// component) that lists the two states below. It plays "CPI_FTUE_In" when created and whenever the
// finger is lifted, "CPI_FTUE_Out" when a finger goes down, and deactivates its object when the
// capture completes. Main thread only.
class CPIFTUE : public Platform::Component
{
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlayState(const char* state);

    Platform::Ref<QVCore::UI::UIAnimator> m_uiAnimator;
    Platform::EventConnection m_touch;
    Platform::EventConnection m_completed;
};
