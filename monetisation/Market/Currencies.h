#pragma once

#include <string_view>

namespace QVMarket::Market
{

// Currency codes the framework knows by name.
class Currencies
{
public:
    Currencies() = delete;

    static constexpr std::string_view CURRENCY_COINS = "coin";
};

}
