/*
 * Ties the framework's type names to the C++ record classes that stand for them, through one
 * RegisterType call per name on ServerObjectFactory. The single function takes no input and
 * returns nothing, so its whole effect lies in what the factory records. Code that counts on the
 * factory knowing these names has to run after it. The record headers are included because each
 * class is named as a template argument.
 */
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "records/Analytics/MutationHistoryData.h"
#include "records/Bank/Bank.h"
#include "records/Bank/PurchaseRule.h"
#include "records/Consent/GDPRConsentRecord.h"
#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"
#include "records/CrossPromotion/XPromoCreative.h"
#include "records/CrossPromotion/XPromoStruct.h"
#include "records/GameSettings/GameSettings.h"
#include "records/Inventory/Inventory.h"
#include "records/Players/Player.h"
#include "records/Products/Product.h"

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
    // The one class here that comes from QVGameSettings instead of Requests, and its name shares
    // little with the string it is registered under.
    ServerObjectFactory::RegisterType<QVGameSettings::GameSettings::GameSettings>("game");
    ServerObjectFactory::RegisterType<Requests::Product>("product");
    ServerObjectFactory::RegisterType<Requests::Bank>("bank");
    ServerObjectFactory::RegisterType<Requests::Currency>("currency");
    ServerObjectFactory::RegisterType<Requests::ProductCategory>("product_category");
    ServerObjectFactory::RegisterType<Requests::InventoryItem>("inventory_item");
    // The string and the class name differ here, as they do for "inventory_item_category" and
    // "cross_promotion_location" below. Neither can be derived from the other, so renaming a class
    // must leave its string alone.
    ServerObjectFactory::RegisterType<Requests::Inventory>("base_inventory");
    ServerObjectFactory::RegisterType<Requests::InventoryGroup>("inventory_group");
    ServerObjectFactory::RegisterType<Requests::InventoryCategory>("inventory_item_category");
    ServerObjectFactory::RegisterType<Requests::PurchaseRule>("purchase_rule");
    ServerObjectFactory::RegisterType<Requests::ItemRarity>("item_rarity");
    ServerObjectFactory::RegisterType<Requests::MutationHistoryData>("mutation_history_data");
    ServerObjectFactory::RegisterType<Requests::ProductSpecialOffer>("product_special_offer");
    ServerObjectFactory::RegisterType<Requests::CrossPromotionAd>("cross_promotion_ad");
    ServerObjectFactory::RegisterType<Requests::CrossPromotionLocationInfo>("cross_promotion_location");
    ServerObjectFactory::RegisterType<Requests::XPromoStruct>("xpromo_struct");
    ServerObjectFactory::RegisterType<Requests::XPromoCreative>("xpromo_creative");
    ServerObjectFactory::RegisterType<Requests::GDPRConsentRecord>("gdpr_consent_record");
}

}
