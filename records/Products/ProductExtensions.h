#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/Products/Product.h"

namespace QVServer::Requests
{

// How the market reads a product's price and grants. Never fails on a product without costs or
// side effects (or with absent entries).
class ProductExtensions
{
public:
    // The value of the first cost; -1 without one.
    static int32_t GetCost(const Product& product);
    // The currency code of the first cost; empty without one.
    static std::string GetCostCurrency(const Product& product);
    // The code of every side effect in order, absent entries skipped.
    static std::vector<std::string> GetInventoryItemCodes(const Product& product);
    // The summed quantity of the side effects granting exactly `currencyCode` (case-sensitive).
    static int32_t GetCurrencyQuantity(const Product& product, std::string_view currencyCode);
};

}
