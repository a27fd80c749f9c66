#pragma once

#include <string>

namespace QVAds::Ads
{

// The advert location names shared letter for letter with the remote settings and the back end;
// case matters. Further rewarded locations come from the remote settings (the earnings buttons,
// progress rewards, prize boxes, upgrades) and are not constants here.
class AdLocations
{
public:
    AdLocations() = delete;

    struct InterstitialLocations
    {
        static constexpr const char* LEVEL_COMPLETE = "GameWon";
        static constexpr const char* LEVEL_FAIL = "GameLost";
        static constexpr const char* BEFORE_RESULTS = "BeforeResults";
        static constexpr const char* CAR_FLIP = "CarFlipped";
        static constexpr const char* FUEL_DECLINED = "FuelDeclined";
    };
    struct RewardLocations
    {
        static constexpr const char* ONE_LAST_CHANCE = "OneLastChance";
    };
    struct Int
    {
        static inline const std::string LEVEL_COMPLETE = "level_complete";
    };
    struct Reward
    {
        static inline const std::string REFILL = "refill";
    };
};

class ObjectCustomisationAdLocations
{
public:
    ObjectCustomisationAdLocations() = delete;

    static inline const std::string UNLOCK_ITEM = "unlock_item";
};

}
