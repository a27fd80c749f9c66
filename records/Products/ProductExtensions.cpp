/*
 * Reads price and grants straight from a product's cost and side effect lists, copying out what it
 * returns and leaving the product unchanged.
 */
#include "records/Products/ProductExtensions.h"

namespace QVServer::Requests
{

int32_t ProductExtensions::GetCost(const Product& product)
{
    // The empty test must come first, because front() on an empty vector is undefined. A null
    // first entry also gives -1, even if a later cost is filled; a cost of 0 is returned as 0.
    if (product.costs.empty() || !product.costs.front())
    {
        return -1;
    }
    return product.costs.front()->value;
}

std::string ProductExtensions::GetCostCurrency(const Product& product)
{
    if (product.costs.empty() || !product.costs.front())
    {
        return {};
    }
    return product.costs.front()->relatedCode;
}

std::vector<std::string> ProductExtensions::GetInventoryItemCodes(const Product& product)
{
    std::vector<std::string> codes;
    for (const auto& sideEffect : product.sideEffects)
    {
        if (sideEffect)
        {
            // Repeated codes stay repeated, and currency codes are included along with item codes.
            codes.push_back(sideEffect->relatedCode);
        }
    }
    return codes;
}

int32_t ProductExtensions::GetCurrencyQuantity(const Product& product, std::string_view currencyCode)
{
    int32_t quantity = 0;
    for (const auto& sideEffect : product.sideEffects)
    {
        if (sideEffect && sideEffect->relatedCode == currencyCode)
        {
            // With grants of 50 "coin", 3 "gem" and 25 "coin", asking for "coin" gives 75; a code
            // with no match gives 0.
            quantity += sideEffect->quantity;
        }
    }
    return quantity;
}

}
