/*
 * Checks that a truck model shows what is equipped: cosmetic objects, alloys and paint all follow
 * the customisation manager. Most tests use a small catalogue built in code, handed to the manager
 * by StartWith; the others load the shipped catalogue or feed the JSON reader directly. A change
 * enters through ItemPurchased or ToggleEquipped on the manager, and the components on the model
 * then switch objects on or off or replace a material slot. The manager needs its catalogue before
 * it is switched on, and the components get one frame before their first results are read.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Customisation/CustomisationSwappers.h"
#include "game/Customisation/CustomisationTruckModel.h"
#include "game/Customisation/ObjectCustomisationCatalogue.h"
#include "game/Customisation/ObjectCustomisationItem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/Customisation/CustomisationRig.h"

namespace
{

using namespace CustomisationTest;

// A small catalogue with real colour and body kinds: two bodies, one with its own default look.
struct ModelCatalogue
{
    ModelCatalogue()
    {
        // Builds one colour whose material is named after it, so "colour_red" paints with
        // "colour_red_material".
        auto paint = [](const char* id, bool isDefault) {
            auto colour = std::make_shared<ColourObjectCustomisationItemData>();
            colour->clientID = id;
            colour->category = Category::COLOURS;
            colour->isDefault = isDefault;
            colour->material = std::make_shared<Platform::Material>("TruckPaint", std::string(id) + "_material");
            return colour;
        };
        defaultColour = paint("colour_default", true);
        red = paint("colour_red", false);
        // The crawler's own look has no id and is left out of the items, so it can only be reached
        // through the body that carries it.
        auto own = std::make_shared<ColourObjectCustomisationItemData>();
        own->material = std::make_shared<Platform::Material>("TruckPaint", "crawler_own_material");
        crawlerOwn = own->material;
        // Neither body sets a category here; both rely on the one their type starts with. The
        // scout also gets no default colour of its own, which makes it the counterpart to the
        // crawler.
        auto scout = std::make_shared<BodyObjectCustomisationItemData>();
        scout->clientID = "body_scout";
        scout->isDefault = true;
        auto crawler = std::make_shared<BodyObjectCustomisationItemData>();
        crawler->clientID = "body_crawler";
        crawler->bodyDefaultColour = own;
        auto gold = std::make_shared<ObjectCustomisationItemData>();
        gold->clientID = "gold";
        gold->category = Category::ACCESSORIES;
        auto bar = std::make_shared<ObjectCustomisationItemData>();
        bar->clientID = "bar";
        bar->category = Category::ACCESSORIES;
        items = {scout, crawler, defaultColour, red, gold, bar};
    }

    // Kept so that tests can compare materials by identity and change an item before the manager
    // sees it.
    std::shared_ptr<ColourObjectCustomisationItemData> defaultColour;
    std::shared_ptr<ColourObjectCustomisationItemData> red;
    std::shared_ptr<Platform::Material> crawlerOwn;
    std::vector<ItemData> items;
};

// Creates the manager on an inactive object so the catalogue is in place before it is switched on,
// then runs a frame. Any change to a catalogue item, such as clearing isDefault, must be made
// before this call to affect the first start. The returned reference belongs to the scene object.
ObjectCustomisationManager& StartWith(CustomisationRig& rig, const ModelCatalogue& catalogue)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Customisation");
    object->SetActive(false);
    auto* manager = object->AddComponent<ObjectCustomisationManager>();
    manager->SetCatalogue(CustomisationRig::Categories(), catalogue.items);
    object->SetActive(true);
    rig.Services().Step();
    return *manager;
}

TEST(CustomisationModelTest, CosmeticObjectsAlloysAndPaintFollowEveryEquip)
{
    CustomisationRig rig;
    ModelCatalogue catalogue;
    ObjectCustomisationManager& manager = StartWith(rig, catalogue);

    Platform::SceneObject* model = Platform::SceneObject::Create("Model");
    // The id serves both as the object's name and as the key for the item it shows, so it must
    // exist in the catalogue.
    auto addCosmetic = [&](const char* id) {
        Platform::SceneObject* child = Platform::SceneObject::Create(id, model);
        child->AddComponent<ObjectCustomisationItem>()->SetData(manager.FindItem(id));
        return child;
    };
    Platform::SceneObject* scout = addCosmetic("body_scout");
    Platform::SceneObject* crawler = addCosmetic("body_crawler");
    Platform::SceneObject* bar = addCosmetic("bar");
    model->AddComponent<ObjectCustomisationController>();
    Platform::SceneObject* goldAlloy = Platform::SceneObject::Create("GoldAlloy", model);
    Platform::SceneObject* standardAlloy = Platform::SceneObject::Create("StandardAlloy", model);
    model->AddComponent<AlloySwapper>()->Set(manager.FindItem("gold"), goldAlloy, standardAlloy);
    auto* renderer = Platform::SceneObject::Create("Body", model)->AddComponent<Platform::MeshRenderer>();
    const auto glass = std::make_shared<Platform::Material>("Glass", "glass");
    // Slot 1 starts empty and is the one handed to the swapper below; slot 0 holds glass to show
    // that the swapper leaves its neighbours alone.
    renderer->SetSharedMaterials({glass, nullptr});
    model->AddComponent<CustomisationMaterialSwapper>()->Set({renderer}, 1);
    // Gives the new components their first frame, in which they take on what is already equipped:
    // the scout and the default colour.
    rig.Services().Step();

    EXPECT_TRUE(scout->IsActiveSelf());
    EXPECT_FALSE(crawler->IsActiveSelf());
    EXPECT_FALSE(bar->IsActiveSelf());
    EXPECT_FALSE(goldAlloy->IsActiveSelf());
    EXPECT_TRUE(standardAlloy->IsActiveSelf());
    EXPECT_EQ(renderer->GetSharedMaterials()[1], catalogue.defaultColour->material) << "scout has no own look";
    EXPECT_EQ(renderer->GetSharedMaterials()[0], glass) << "other slots untouched";

    // The purchase also equips the body, and the model has changed by the time the call returns;
    // no frame is stepped from here on.
    manager.ItemPurchased(manager.FindItem("body_crawler"), UnlockType::CURRENCY);
    EXPECT_FALSE(scout->IsActiveSelf());
    EXPECT_TRUE(crawler->IsActiveSelf());
    // The chosen colour is still the default one, but the crawler brings its own look, and that
    // takes the default colour's place.
    EXPECT_EQ(renderer->GetSharedMaterials()[1], catalogue.crawlerOwn) << "the default colour on its own body";

    manager.ItemPurchased(catalogue.red, UnlockType::CURRENCY);
    // A colour other than the default wins over the body's own look, although the crawler is still
    // worn.
    EXPECT_EQ(renderer->GetSharedMaterials()[1], catalogue.red->material);

    manager.ItemPurchased(manager.FindItem("gold"), UnlockType::PROGRESSION);
    manager.ItemPurchased(manager.FindItem("bar"), UnlockType::PROGRESSION);
    EXPECT_TRUE(goldAlloy->IsActiveSelf());
    EXPECT_FALSE(standardAlloy->IsActiveSelf());
    EXPECT_TRUE(bar->IsActiveSelf());
    // The gold item is equipped at this point, so the toggle takes it off and the alloy objects
    // swap back.
    manager.ToggleEquipped(manager.FindItem("gold"));
    EXPECT_FALSE(goldAlloy->IsActiveSelf());
    EXPECT_TRUE(bar->IsActiveSelf()) << "multi-equip keeps the other accessory";

    // Disabled, the controller lets its cosmetics go: later equips no longer move them.
    model->GetComponent<ObjectCustomisationController>()->SetEnabled(false);
    // This takes the bar off in the manager, yet its object stays visible because the disabled
    // controller no longer passes the change on.
    manager.ToggleEquipped(manager.FindItem("bar"));
    EXPECT_TRUE(bar->IsActiveSelf());
}

TEST(CustomisationModelTest, WithoutAnEquippedColourTheRenderersKeepTheirMaterials)
{
    CustomisationRig rig;
    ModelCatalogue catalogue;
    catalogue.defaultColour->isDefault = false;  // nothing equips a colour at the first start
    StartWith(rig, catalogue);
    auto* renderer = Platform::SceneObject::Create("Body")->AddComponent<Platform::MeshRenderer>();
    const auto factory = std::make_shared<Platform::Material>("TruckPaint", "factory");
    renderer->SetSharedMaterials({factory});
    // The swapper is pointed at the only slot, so a swap to a missing colour would show up as a
    // lost factory material.
    renderer->Owner().AddComponent<CustomisationMaterialSwapper>()->Set({renderer}, 0);
    rig.Services().Step();
    ASSERT_EQ(renderer->GetSharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->GetSharedMaterials()[0], factory);
}

// Guards the shipped data: enough items of each kind, images and prices filled in, and a first
// start that is well defined.
TEST(CustomisationModelTest, TheShippedCatalogueHoldsWhatTheShopNeeds)
{
    CustomisationRig rig;
    const std::shared_ptr<ObjectCustomisationCatalogue> catalogue = ObjectCustomisationCatalogue::Load();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->categories.size(), 3u);
    // Indexed by the category's enum value, so there must be one element for each category.
    int counts[3] = {0, 0, 0};
    int defaults[3] = {0, 0, 0};
    int videos = 0;
    for (const ItemData& item : catalogue->items)
    {
        SCOPED_TRACE(item->clientID);
        const auto index = static_cast<std::size_t>(item->category);
        ++counts[index];
        defaults[index] += item->isDefault ? 1 : 0;
        videos += item->isRewardVideo ? 1 : 0;
        EXPECT_FALSE(item->displayImage.empty());
        EXPECT_GE(item->price, 0);
        if (item->category == Category::BODIES)
        {
            // The category and the concrete type have to agree. An item filed under bodies but
            // read as a plain item would fail this cast and have no default look to give.
            const auto body = std::dynamic_pointer_cast<const BodyObjectCustomisationItemData>(item);
            ASSERT_NE(body, nullptr);
            ASSERT_NE(body->bodyDefaultColour, nullptr);
            EXPECT_NE(body->bodyDefaultColour->material, nullptr);
        }
        if (item->category == Category::COLOURS)
        {
            const auto colour = std::dynamic_pointer_cast<const ColourObjectCustomisationItemData>(item);
            ASSERT_NE(colour, nullptr);
            EXPECT_NE(colour->material, nullptr);
        }
    }
    EXPECT_GE(counts[0], 4);
    EXPECT_GE(counts[1], 8);
    EXPECT_GE(counts[2], 7) << "six accessories and the gold alloys";
    // Exactly one default body and one default colour, so the first start has a single choice for
    // each; accessories start with none worn.
    EXPECT_EQ(defaults[0], 1);
    EXPECT_EQ(defaults[1], 1);
    EXPECT_EQ(defaults[2], 0);
    EXPECT_GE(videos, 2);
    // A new colour replaces the old one, while accessories may be worn together.
    EXPECT_FALSE(catalogue->categories[1]->multiEquip);
    EXPECT_TRUE(catalogue->categories[2]->multiEquip);
    EXPECT_TRUE(catalogue->categories[2]->progressReward);
}

// Something that is not an object, or not JSON at all, gives no catalogue. Inside a valid one, bad
// entries are dropped one by one and the rest is kept.
TEST(CustomisationModelTest, TheCatalogueReaderKeepsOnlyWellFormedEntries)
{
    EXPECT_EQ(ObjectCustomisationCatalogue::FromJson("[1, 2]"), nullptr);
    EXPECT_EQ(ObjectCustomisationCatalogue::FromJson("not json"), nullptr);
    // Of the three categories only COLOURS stays, since HATS is unknown and 7 is no object. Of the
    // items, the first "c" and "p" stay; the second "c" repeats an id and "x" names an unknown
    // category.
    const auto catalogue = ObjectCustomisationCatalogue::FromJson(R"({
        "categories": [{"category": "COLOURS", "multiEquip": true}, {"category": "HATS"}, 7],
        "items": [
            {"kind": "Colour", "clientID": "c", "category": "COLOURS", "price": 5, "material": ""},
            {"clientID": "c", "category": "BODIES"},
            {"clientID": "", "category": "BODIES"},
            {"clientID": "x", "category": "HATS"},
            {"clientID": "p", "category": "ACCESSORIES", "price": "cheap"}
        ]})");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->categories.size(), 1u);
    EXPECT_TRUE(catalogue->categories[0]->multiEquip);
    ASSERT_EQ(catalogue->items.size(), 2u);
    EXPECT_EQ(catalogue->items[0]->category, Category::COLOURS) << "a repeated id keeps its first entry";
    EXPECT_EQ(std::dynamic_pointer_cast<const ColourObjectCustomisationItemData>(catalogue->items[0])->material,
              nullptr);
    // A price that is not a number reads as 0 and does not cost the item its place.
    EXPECT_EQ(catalogue->items[1]->price, 0);
}

// Runs the real builder on the real catalogue, so the ids and child names used by
// CustomisationTruckModel are checked against the shipped data.
TEST(CustomisationModelTest, TheTrucksModelFromTheShippedCatalogueWearsTheFirstStartsDefaults)
{
    CustomisationRig rig;
    const auto catalogue = ObjectCustomisationCatalogue::Load();
    ASSERT_NE(catalogue, nullptr);
    Platform::SceneObject* object = Platform::SceneObject::Create("Customisation");
    object->SetActive(false);
    auto* manager = object->AddComponent<ObjectCustomisationManager>();
    // Set while the object is still inactive, as in StartWith, but with the shipped categories
    // instead of the rig's.
    manager->SetCatalogue(catalogue->categories, catalogue->items);
    object->SetActive(true);
    Platform::SceneObject* truck = Platform::SceneObject::Create("Truck");
    // Built after the manager is switched on with its catalogue, since the model's parts are tied
    // to catalogue items.
    Platform::SceneObject* model = CustomisationTruckModel::Build(truck);
    ASSERT_NE(model, nullptr);
    rig.Services().Step();

    // Looks only at direct children and gives null when no name matches.
    const auto child = [model](const char* name) {
        for (std::size_t i = 0; i < model->ChildCount(); ++i)
        {
            if (model->Child(i)->Name() == name)
            {
                return model->Child(i);
            }
        }
        // Both returns of the lambda must have the same type for it to be deduced; a bare nullptr
        // would not match the pointer returned above.
        return static_cast<Platform::SceneObject*>(nullptr);
    };
    ASSERT_NE(child("body_scout"), nullptr);
    EXPECT_TRUE(child("body_scout")->IsActiveSelf());
    EXPECT_FALSE(child("body_titan")->IsActiveSelf());
    EXPECT_FALSE(child("accessory_snorkel")->IsActiveSelf());
    EXPECT_TRUE(child(CustomisationTruckModel::STANDARD_ALLOYS)->IsActiveSelf());
    EXPECT_FALSE(child(CustomisationTruckModel::GOLD_ALLOYS)->IsActiveSelf());
    const auto scout =
        std::dynamic_pointer_cast<const BodyObjectCustomisationItemData>(manager->FindItem("body_scout"));
    auto* renderer = child("body_scout")->GetComponent<Platform::MeshRenderer>();
    ASSERT_EQ(renderer->GetSharedMaterials().size(), 1u);
    // The default colour is worn, but the shipped scout has its own look, so that material is
    // expected here and not the default colour's.
    EXPECT_EQ(renderer->GetSharedMaterials()[0], scout->bodyDefaultColour->material);

    manager->ItemPurchased(manager->FindItem(CustomisationTruckModel::GOLD_ALLOY_ID), UnlockType::PROGRESSION);
    manager->ItemPurchased(manager->FindItem("colour_sunset"), UnlockType::CURRENCY);
    EXPECT_TRUE(child(CustomisationTruckModel::GOLD_ALLOYS)->IsActiveSelf());
    const auto sunset =
        std::dynamic_pointer_cast<const ColourObjectCustomisationItemData>(manager->FindItem("colour_sunset"));
    // The same renderer now shows the bought colour, which replaces the scout's own look without
    // another frame.
    EXPECT_EQ(renderer->GetSharedMaterials()[0], sunset->material);
}

}
