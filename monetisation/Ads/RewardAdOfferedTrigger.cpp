/*
 * Counts an offered rewarded video in analytics from the component's start and enable hooks, each
 * behind its own flag.
 */
#include "monetisation/Ads/RewardAdOfferedTrigger.h"

#include "core/Analytics/Schemas/OpenSchemas.h"

namespace QVAds::Ads
{

void RewardAdOfferedTrigger::IncrementCounter()
{
    QVAnalytics::Analytics::IncreaseRewardAdOfferedCount();
}

void RewardAdOfferedTrigger::OnStart()
{
    if (m_triggerOnStart)
    {
        IncrementCounter();
    }
}

void RewardAdOfferedTrigger::OnEnabled()
{
    if (m_triggerOnEnable)
    {
        IncrementCounter();
    }
}

}
