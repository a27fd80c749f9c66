#include "backend/ServerObjects/ServerObjectFactory.h"
#include "records/GameSettings/GameSettings.h"
#include "records/Players/Player.h"

namespace QVServer::Server {

// The framework's object types in their fixed order: "player", "game", "product", "bank",
// "currency", "product_category", "inventory_item", "base_inventory", "inventory_group",
// "inventory_item_category", "purchase_rule", "item_rarity", "mutation_history_data",
// "product_special_offer", "cross_promotion_ad", "cross_promotion_location", "xpromo_struct",
// "xpromo_creative", "gdpr_consent_record". Each record class adds its line here, in that order,
// as it is written.
void RegisterFrameworkServerObjects()
{
    ServerObjectFactory::RegisterType<Requests::Player>("player");
    ServerObjectFactory::RegisterType<QVGameSettings::GameSettings::GameSettings>("game");
}

}
