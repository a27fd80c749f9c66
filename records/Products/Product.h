#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/ServerObjects/ServerObjectBase.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// Something the back end sells for soft currency (object type "product"). Read its price and
// grants through ProductExtensions.
class Product : public Server::ServerObjectDocument
{
public:
    // One price of the product.
    class Cost : public Server::ServerObjectBase
    {
    public:
        int32_t value = 0;  // the price
        std::string relatedObjectType;
        std::string relatedCode;  // the currency code paid in
        std::string id;

    protected:
        void AddMappings() override;
    };

    // One grant of the product.
    class SideEffect : public Server::ServerObjectBase
    {
    public:
        int32_t quantity = 0;
        std::string relatedObjectType;
        std::string relatedCode;  // the currency or item code granted
        std::string relatedObjectID;

    protected:
        void AddMappings() override;
    };

    class ExtraData : public Server::ServerObjectBase
    {
    public:
        std::string costUrl;
        bool costFacebookShare = false;
        bool costFacebookInvite = false;
        bool costFacebookLike = false;
        bool costTwitterFollow = false;
        int32_t costChallengeCount = 0;
        int32_t costPointCount = 0;
        int32_t costStarCount = 0;
        int32_t rewardVideoRequirement = 0;
        int32_t levelUnlockRequirement = 0;

    protected:
        void AddMappings() override;
    };

    class Descriptions : public Server::ServerObjectBase
    {
    public:
        std::string description1;
        std::string description2;
        std::string description3;
        std::string description4;
        std::string bannerText1;
        std::string bannerText2;
        std::string rosetteText1;
        std::string rosetteText2;

    protected:
        void AddMappings() override;
    };

    std::string clientID;
    bool consumable = false;
    bool active = false;
    std::string code;  // the product code
    std::string name;
    std::string imageUrl;
    std::string currencyCode;
    std::string priceCountry;
    std::string description;
    std::string description2;
    std::string description3;
    std::string category;
    std::string subcategory;
    std::string productType;
    int32_t order = 0;
    std::vector<std::shared_ptr<Cost>> costs;
    std::vector<std::shared_ptr<SideEffect>> sideEffects;
    std::shared_ptr<ExtraData> extraData;
    std::shared_ptr<Descriptions> descriptions;
    bool showInShop = false;

protected:
    void AddMappings() override;
};

// Object type "product_category".
class ProductCategory : public Server::ServerObjectDocument
{
public:
    std::string name;
    std::string code;

protected:
    void AddMappings() override;
};

// A timed offer of a product (object type "product_special_offer").
class ProductSpecialOffer : public Server::ServerObjectDocument
{
public:
    class Trigger : public Server::ServerObjectBase
    {
    public:
        std::string conditionType;
        int64_t value = 0;

    protected:
        void AddMappings() override;
    };

    std::string productCode;     // the product on offer
    std::string oldProductCode;  // the product it replaces in the shop
    std::string categoryID;
    std::string imageURL;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string currentPricingDescriptor;
    std::string previousPricingDescriptor;
    std::vector<std::string> locations;  // where the offer may show
    std::vector<std::shared_ptr<Trigger>> triggers;
    int32_t repeatCount = 0;
    int64_t cooldownTimer = 0;
    int32_t cooldownSessions = 0;
    int32_t cooldownBoots = 0;

protected:
    void AddMappings() override;
};

}
