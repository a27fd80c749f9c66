#pragma once

#include <string_view>

namespace QVMarket::Market
{

// The places of the game that ask for a special offer; an offer lists where it may show.
class SpecialOfferLocations
{
public:
    SpecialOfferLocations() = delete;

    static constexpr std::string_view LOCATION_HOME = "home";
    static constexpr std::string_view LOCATION_LEVEL_COMPLETE = "level_complete";
    static constexpr std::string_view LOCATION_GAME_OVER = "game_over";
};

}
