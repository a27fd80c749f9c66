#include "records/Bank/PurchaseRule.h"

namespace QVServer::Requests
{

void PurchaseRule::AddMappings()
{
    // Deliberately without the document keys: the rule has no identity of its own.
    AddMapping("product_code", &PurchaseRule::productCode);
    AddMapping("multiplier", &PurchaseRule::multiplier);
    AddMapping("quantity", &PurchaseRule::quantity);
}

}
