#include "monetisation/Market/ProductManager.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Server/ServerEvents.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Zazoruze.h"
#include "monetisation/Market/InventoryItemManager.h"
#include "monetisation/Market/MarketEvents.h"
#include "monetisation/Market/SpecialOfferManager.h"
#include "records/Products/ProductExtensions.h"

namespace QVMarket::Market
{

using QVServer::Requests::ProductExtensions;

void ProductManager::Initialise(std::shared_ptr<InventoryItemManager> inventoryItemManager,
                                std::shared_ptr<SpecialOfferManager> specialOfferManager)
{
    m_inventoryItemManager = std::move(inventoryItemManager);
    m_specialOfferManager = std::move(specialOfferManager);
    m_productServer = std::make_shared<QVServer::Requests::ProductServer>(this);
    GetServerProducts(0);
    m_newPlayerConnection = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>&) { HandleNewPlayer(); });
}

void ProductManager::HandleNewPlayer()
{
    GetServerProducts(0);
}

void ProductManager::GetServerProducts(std::int32_t time)
{
    if (m_productServer)
    {
        m_productServer->GetProducts(time);
    }
}

ProductManager::ProductPtr ProductManager::GetProductWithCode(std::string_view code) const
{
    for (const ProductPtr& product : m_tarnicProducts)
    {
        if (product->code == code)
        {
            return product;
        }
    }
    return nullptr;
}

ProductManager::ProductPtr ProductManager::GetProductWithClientID(std::string_view clientID) const
{
    for (const ProductPtr& product : m_tarnicProducts)
    {
        if (product->clientID == clientID)
        {
            return product;
        }
    }
    return nullptr;
}

std::vector<ProductManager::ProductPtr> ProductManager::GetAllShopProducts(std::string_view category,
                                                                           bool includeInactive) const
{
    std::vector<ProductPtr> found;
    for (const ProductPtr& product : m_tarnicProducts)
    {
        if (!product->showInShop || (!product->active && !includeInactive))
        {
            continue;
        }
        const auto it = m_productCategories.find(product->category);
        if (it != m_productCategories.end() && it->second->code == category)
        {
            found.push_back(product);
        }
    }
    return found;
}

std::vector<ProductManager::ProductPtr> ProductManager::GetAllShopProducts(bool includeInactive) const
{
    std::vector<ProductPtr> found;
    for (const ProductPtr& product : m_tarnicProducts)
    {
        if (product->showInShop && (product->active || includeInactive))
        {
            found.push_back(product);
        }
    }
    return found;
}

void ProductManager::BuyProduct(ProductPtr product, FinishedCallback finishedCallback)
{
    if (!product)
    {
        return;
    }
    m_finishedCallback = std::move(finishedCallback);
    if (m_purchaseInProgress)
    {
        return;
    }
    BuySoftCurrencyProductInternal(product);
}

void ProductManager::BuySoftCurrencyProductInternal(const ProductPtr& product)
{
    PurchaseResult result = PurchaseResult::CANNOT_AFFORD;
    QVCore::MarketAccess* market = QVCore::Zazoruze::Market();
    if (market != nullptr && market->CanAffordProduct(product))
    {
        m_purchaseInProgress = product;
        if (const std::shared_ptr<InventoryItemManager> inventory = m_inventoryItemManager.lock())
        {
            inventory->PurchaseInventoryItemsFromProduct(*product);
        }
        const std::string currency = ProductExtensions::GetCostCurrency(*product);
        const std::int32_t cost = ProductExtensions::GetCost(*product);
        market->DoCurrencyTransaction(currency, -cost, product->name);
        if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
        {
            analytics->AddEvent(std::make_shared<QVAnalytics::Analytics::CurrencyTransactionSchema>(
                QVAnalytics::Analytics::CurrencyTransactionSchema::CurrencyType::SOFT, currency, -cost,
                market->GetBalanceForCurrency(currency), std::string(SOFT_PURCHASE_DESCRIPTION)));
        }
        result = PurchaseResult::SUCCESS;
    }
    FinishedPurchaseRoutine(result);
}

void ProductManager::FinishedPurchaseRoutine(PurchaseResult result)
{
    ProductPtr product = std::move(m_purchaseInProgress);
    m_purchaseInProgress.reset();
    if (result == PurchaseResult::NONE || !m_finishedCallback)
    {
        return;
    }
    // Cleared before the call, so that a callback that buys again keeps its own new callback.
    FinishedCallback callback = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    callback(std::move(product), result);
}

void ProductManager::GetProductsCacheSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler)
{
    GetProductsSuccess(objHandler);
}

void ProductManager::GetProductsSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler)
{
    if (!objHandler)
    {
        return;
    }
    GetCategories(*objHandler);
    TryFetchProducts(*objHandler);
}

void ProductManager::GetCategories(const QVServer::Server::ResponseObjectHandler& objHandler)
{
    m_productCategories.clear();
    for (auto& category : objHandler.GetHelperObjects<QVServer::Requests::ProductCategory>())
    {
        if (category && category->objectID)
        {
            m_productCategories.emplace(*category->objectID, std::move(category));
        }
    }
}

void ProductManager::TryFetchProducts(const QVServer::Server::ResponseObjectHandler& objHandler)
{
    m_tarnicProducts.clear();
    if (const std::shared_ptr<SpecialOfferManager> offers = m_specialOfferManager.lock())
    {
        offers->SetSpecialOffers(objHandler.GetHelperObjects<QVServer::Requests::ProductSpecialOffer>());
    }
    for (int i = 0; i < objHandler.GetNumHits(); ++i)
    {
        if (ProductPtr product = objHandler.GetHitFromIndex<QVServer::Requests::Product>(i))
        {
            m_tarnicProducts.push_back(std::move(product));
        }
    }
    Events::MarketEvents::SendProductsFetchedEvent();
}

}
