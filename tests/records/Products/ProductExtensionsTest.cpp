/*
 * Checks the helpers that read a product's price and grants, using products built by hand, so no
 * rig or back end is needed. The price comes from the first cost alone, while grants are gathered
 * over the whole list.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Products/ProductExtensions.h"

namespace
{

using QVServer::Requests::Product;
using QVServer::Requests::ProductExtensions;

std::shared_ptr<Product::Cost> Cost(int32_t value, std::string code)
{
    auto cost = std::make_shared<Product::Cost>();
    cost->value = value;
    cost->relatedCode = std::move(code);
    return cost;
}

std::shared_ptr<Product::SideEffect> Grant(int32_t quantity, std::string code)
{
    auto grant = std::make_shared<Product::SideEffect>();
    grant->quantity = quantity;
    grant->relatedCode = std::move(code);
    return grant;
}

TEST(ProductExtensionsTest, PriceIsTheFirstCost)
{
    Product product;
    product.costs = {Cost(250, "A"), Cost(5, "B")};
    EXPECT_EQ(ProductExtensions::GetCost(product), 250);
    EXPECT_EQ(ProductExtensions::GetCostCurrency(product), "A");

    Product free;
    EXPECT_EQ(ProductExtensions::GetCost(free), -1);
    EXPECT_EQ(ProductExtensions::GetCostCurrency(free), "");
    // A null first cost is not passed over in favour of the next one: the result is -1 and an
    // empty code, not 5 and "B".
    free.costs = {nullptr, Cost(5, "B")};
    EXPECT_EQ(ProductExtensions::GetCost(free), -1);
    EXPECT_EQ(ProductExtensions::GetCostCurrency(free), "");
}

TEST(ProductExtensionsTest, GrantsSumPerExactCodeAndListInOrder)
{
    Product product;
    // "A" adds up to 100 + 50 = 150 across the null entry. Codes match by case, and the code list
    // keeps the repeated "A".
    product.sideEffects = {Grant(100, "A"), nullptr, Grant(50, "A"), Grant(1, "H")};
    EXPECT_EQ(ProductExtensions::GetCurrencyQuantity(product, "A"), 150);
    EXPECT_EQ(ProductExtensions::GetCurrencyQuantity(product, "a"), 0);
    EXPECT_EQ(ProductExtensions::GetCurrencyQuantity(product, "Z"), 0);
    EXPECT_EQ(ProductExtensions::GetInventoryItemCodes(product), (std::vector<std::string>{"A", "A", "H"}));
    EXPECT_TRUE(ProductExtensions::GetInventoryItemCodes(Product()).empty());
}

}
