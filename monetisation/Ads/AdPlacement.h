#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace QVAds::Ads
{

// What a rewarded report carries: the reward as the SDK labels it (none for a click), its amount
// (the SDK's amount truncated toward zero; 0 for a click) and the ad unit that played.
class AdPlacement
{
public:
    AdPlacement(std::string placementName, std::optional<std::string> rewardName, std::int32_t rewardAmount)
        : rewardName(std::move(rewardName)), rewardAmount(rewardAmount), placementName(std::move(placementName))
    {
    }

    const std::optional<std::string>& getRewardName() const { return rewardName; }
    std::int32_t getRewardAmount() const { return rewardAmount; }
    const std::string& getPlacementName() const { return placementName; }
    // "placement : reward : amount"; a missing reward name is empty text.
    std::string ToString() const
    {
        return placementName + " : " + rewardName.value_or("") + " : " + std::to_string(rewardAmount);
    }

    std::optional<std::string> rewardName;
    std::int32_t rewardAmount = 0;
    std::string placementName;
};

}
