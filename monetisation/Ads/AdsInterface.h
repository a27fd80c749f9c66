#pragma once

#include <string>

#include "monetisation/Ads/AdsManager.h"
#include "platform/engine/Component.h"

namespace QVAds::Interface
{

// The boot scene's advert delegate: names the template of the reward-ad blocker pop-up, which the
// advert manager shows while a rewarded video the player asked for is awaited. The scene builder
// sets the path; empty means no blocker. Main thread only.
class AdsInterface : public Platform::Component, public QVAds::Ads::AdsManager::IDelegate
{
public:
    void SetRewardAdBlocker(std::string templatePath) { m_rewardAdBlocker = std::move(templatePath); }
    std::string GetRewardAdBlocker() const override { return m_rewardAdBlocker; }

private:
    std::string m_rewardAdBlocker;
};

}
