#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// "progress_reward_interaction" for one progress-reward pop-up, on its rewarded-video button:
// opened when created (saved level and stage), string 0 set to "declined" or "not_available" and
// int 2 to the stored percentage when the fill ends, "unlocked" on a press of the button; sent when
// destroyed with the last value written. Main thread only.
class ProgressRewardAnalytics : public Platform::Component
{
public:
    static constexpr const char* EVENT_NAME = "progress_reward_interaction";
    static constexpr const char* UNLOCKED = "unlocked";
    static constexpr const char* DECLINED = "declined";
    static constexpr const char* NOT_AVAILABLE = "not_available";

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ItemFillEnded(const std::string& clientID, bool unlocked);
    void ButtonClicked();

    std::int32_t m_evKey = -1;
    Platform::EventConnection m_click;
    Platform::EventConnection m_fillEnded;
};
