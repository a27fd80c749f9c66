#pragma once

#include <cstdint>
#include <string>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// How a product buys a currency or an item (object type "purchase_rule"); nested in currencies
// and inventory items. A document class that maps none of the document keys.
class PurchaseRule : public Server::ServerObjectDocument
{
public:
    std::string productCode;
    int32_t multiplier = 0;
    int32_t quantity = 0;

protected:
    void AddMappings() override;
};

}
