/*
 * Ties the key names of the product catalogue's documents to the C++ members that hold their
 * values. Each class registers its own keys in AddMappings, and nested objects such as costs or
 * triggers register theirs separately, so a key needs to be unique only within its own object.
 * Classes built on ServerObjectDocument call that base first and then add their own keys. The key
 * strings are the contract with the data: a member can be renamed freely, but changing a string
 * changes which entry is bound to it.
 */
#include "records/Products/Product.h"

namespace QVServer::Requests
{

// The key "value" is bound to a 32-bit integer here, while the same key in a special offer's
// trigger is bound to a 64-bit one. The two don't clash because they belong to different classes.
void Product::Cost::AddMappings()
{
    AddMapping("value", &Cost::value);
    AddMapping("related_object_type", &Cost::relatedObjectType);
    AddMapping("related_code", &Cost::relatedCode);
    AddMapping("id", &Cost::id);
}

void Product::SideEffect::AddMappings()
{
    AddMapping("quantity", &SideEffect::quantity);
    AddMapping("related_object_type", &SideEffect::relatedObjectType);
    AddMapping("related_code", &SideEffect::relatedCode);
    AddMapping("related_object_id", &SideEffect::relatedObjectID);
}

void Product::ExtraData::AddMappings()
{
    AddMapping("cost_url", &ExtraData::costUrl);
    AddMapping("cost_facebook_share", &ExtraData::costFacebookShare);
    AddMapping("cost_facebook_invite", &ExtraData::costFacebookInvite);
    AddMapping("cost_facebook_like", &ExtraData::costFacebookLike);
    AddMapping("cost_twitter_follow", &ExtraData::costTwitterFollow);
    AddMapping("cost_challenge_count", &ExtraData::costChallengeCount);
    AddMapping("cost_point_count", &ExtraData::costPointCount);
    AddMapping("cost_star_count", &ExtraData::costStarCount);
    // These last two keys are in camel case, unlike the others of this object. Keep the spelling
    // as it is, since the string is the name being bound.
    AddMapping("rewardVideoRequirement", &ExtraData::rewardVideoRequirement);
    AddMapping("levelUnlockRequirement", &ExtraData::levelUnlockRequirement);
}

// The numbering starts at "description_1" here, whereas Product itself has "description",
// "description_2" and "description_3". Those are separate members, so filling one set doesn't fill
// the other.
void Product::Descriptions::AddMappings()
{
    AddMapping("description_1", &Descriptions::description1);
    AddMapping("description_2", &Descriptions::description2);
    AddMapping("description_3", &Descriptions::description3);
    AddMapping("description_4", &Descriptions::description4);
    AddMapping("banner_text_1", &Descriptions::bannerText1);
    AddMapping("banner_text_2", &Descriptions::bannerText2);
    AddMapping("rosette_text_1", &Descriptions::rosetteText1);
    AddMapping("rosette_text_2", &Descriptions::rosetteText2);
}

void Product::AddMappings()
{
    // This override replaces the base version, so without the explicit call the mappings of
    // ServerObjectDocument would not be added for a product.
    ServerObjectDocument::AddMappings();
    AddMapping("client_id", &Product::clientID);
    AddMapping("consumable", &Product::consumable);
    AddMapping("active", &Product::active);
    AddMapping("code", &Product::code);
    AddMapping("name", &Product::name);
    AddMapping("image_url", &Product::imageUrl);
    AddMapping("currencyCode", &Product::currencyCode);
    AddMapping("priceCountry", &Product::priceCountry);
    AddMapping("description", &Product::description);
    AddMapping("description_2", &Product::description2);
    AddMapping("description_3", &Product::description3);
    // Key and member names part ways here: "category_id" lands in category, and "sub_category" in
    // subcategory.
    AddMapping("category_id", &Product::category);
    AddMapping("sub_category", &Product::subcategory);
    AddMapping("product_type", &Product::productType);
    AddMapping("order", &Product::order);
    // Costs and side effects are lists of shared pointers, while the extra data and descriptions
    // are single ones that start out null. Readers have to allow for an empty list and a null
    // pointer.
    AddMapping("costs", &Product::costs);
    AddMapping("side_effects", &Product::sideEffects);
    AddMapping("extra_data", &Product::extraData);
    AddMapping("descriptions", &Product::descriptions);
    AddMapping("show_in_shop", &Product::showInShop);
}

void ProductCategory::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &ProductCategory::name);
    AddMapping("code", &ProductCategory::code);
}

void ProductSpecialOffer::Trigger::AddMappings()
{
    AddMapping("condition_type", &Trigger::conditionType);
    AddMapping("value", &Trigger::value);
}

void ProductSpecialOffer::AddMappings()
{
    // As in Product, the base mappings must be added explicitly, because this override hides them.
    ServerObjectDocument::AddMappings();
    AddMapping("product_code", &ProductSpecialOffer::productCode);
    AddMapping("old_product_code", &ProductSpecialOffer::oldProductCode);
    AddMapping("category_id", &ProductSpecialOffer::categoryID);
    AddMapping("image_url", &ProductSpecialOffer::imageURL);
    AddMapping("title", &ProductSpecialOffer::title);
    AddMapping("subtitle", &ProductSpecialOffer::subtitle);
    AddMapping("body", &ProductSpecialOffer::body);
    AddMapping("current_pricing_descriptor", &ProductSpecialOffer::currentPricingDescriptor);
    AddMapping("previous_pricing_descriptor", &ProductSpecialOffer::previousPricingDescriptor);
    AddMapping("locations", &ProductSpecialOffer::locations);
    AddMapping("triggers", &ProductSpecialOffer::triggers);
    AddMapping("repeat_count", &ProductSpecialOffer::repeatCount);
    // The timer is a 64-bit member, while the session and boot cooldowns and the repeat count are
    // 32-bit.
    AddMapping("cooldown_timer", &ProductSpecialOffer::cooldownTimer);
    AddMapping("cooldown_sessions", &ProductSpecialOffer::cooldownSessions);
    AddMapping("cooldown_boots", &ProductSpecialOffer::cooldownBoots);
}

}
