/*
 * Binds the back end's keys to the fields of the two record classes; each override adds the
 * document keys first and then the keys of its own.
 */
#include "records/Bank/Bank.h"

namespace QVServer::Requests
{

void Bank::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("balances", &Bank::balances);
}

void Currency::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("purchase_rules", &Currency::purchaseRules);
    AddMapping("name", &Currency::name);
    AddMapping("plural", &Currency::plural);
    AddMapping("code", &Currency::code);
    AddMapping("gifted_at_registration", &Currency::giftedAtRegistration);
    AddMapping("image_url", &Currency::imageUrl);
}

}
