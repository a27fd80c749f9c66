#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/ServerObjects/ServerDictionary.h"
#include "backend/ServerObjects/ServerObjectDocument.h"
#include "records/Bank/PurchaseRule.h"

namespace QVServer::Requests
{

// The player's soft-currency balances (object type "bank").
class Bank : public Server::ServerObjectDocument
{
public:
    Server::ServerDictionary<int32_t> balances;  // currency code -> balance

protected:
    void AddMappings() override;
};

// A currency the game knows (object type "currency").
class Currency : public Server::ServerObjectDocument
{
public:
    std::vector<std::shared_ptr<PurchaseRule>> purchaseRules;
    std::string name;
    std::string plural;
    std::string code;  // the key of the currency in bank balances
    int32_t giftedAtRegistration = 0;
    std::string imageUrl;

protected:
    void AddMappings() override;
};

}
