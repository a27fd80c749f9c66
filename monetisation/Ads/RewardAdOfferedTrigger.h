#pragma once

#include "platform/engine/Component.h"

namespace QVAds::Ads
{

// Placed on a screen that offers a rewarded video: counts the offer in the open analytics event
// "ad_reward_offered" at the first frame (`m_triggerOnStart`) and at every enable
// (`m_triggerOnEnable`); with both set, the first enable and the first frame each count once.
// Main thread only.
class RewardAdOfferedTrigger : public Platform::Component
{
public:
    void SetTriggers(bool triggerOnStart, bool triggerOnEnable)
    {
        m_triggerOnStart = triggerOnStart;
        m_triggerOnEnable = triggerOnEnable;
    }

    void IncrementCounter();

    void OnStart() override;
    void OnEnabled() override;

private:
    bool m_triggerOnStart = true;
    bool m_triggerOnEnable = false;
};

}
