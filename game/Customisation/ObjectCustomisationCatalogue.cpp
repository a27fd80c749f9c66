/*
 * Turns the customisation JSON into category and item objects, registers that conversion as a
 * loadable asset, and builds the main scene's objects from the result. FromJson tolerates bad
 * entries by dropping them one at a time; only text that is not a JSON object fails as a whole.
 * MakeItem picks an item's class and fills the fields special to it, after which FromJson sets the
 * fields common to every item. Load registers the asset before asking for it, so callers need no
 * set-up call. BuildSceneObjects still returns its full list of objects when no catalogue can be
 * loaded.
 */
#include "game/Customisation/ObjectCustomisationCatalogue.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <optional>
#include <string>

#include "backend/JSON.h"
#include "game/Analytics/LevelStartAnalytics.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Customisation/ObjectCustomisationTemplates.h"
#include "game/Customisation/ProjectObjectCustomisationHandler.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace
{

// The framework's catalogue saves under this sub-key; its own default item is no item of the
// truck's catalogue, so its first-start unlock gives nothing here.
constexpr const char* COSMETIC_SUB_KEY = "truck";
constexpr const char* COSMETIC_DEFAULT_ID = "cosmetic_default";
constexpr const char* PAINT_SHADER = "TruckPaint";

// Kept as a service of the application, so the done flag belongs to that application and a new one
// registers the asset again.
struct CustomisationCatalogueRegistration
{
    explicit CustomisationCatalogueRegistration(Platform::Application&) {}
    bool done = false;
};

// A missing key and a value of another kind both give an empty string, which callers treat as
// absent: an empty clientID drops the item and an empty material name gives no material.
std::string Text(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr && value->IsString() ? std::string(value->AsString()) : std::string();
}

bool Flag(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr && value->AsBool(false);
}

std::optional<ObjectCustomisationCategory> CategoryOf(const Dynamic::Table& table)
{
    return CategoryFromName(Text(table, "category"));
}

// A colour's material, named by its path; none for an empty name, so that the swapper leaves the
// renderers alone rather than painting them with a blank material.
// The paint's colour as [r, g, b] from 0 to 1 under `key`; white when the entry has none, so an
// uncoloured paint still shows the body as it is.
Platform::Colour PaintColour(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    const Dynamic::List* list = value != nullptr ? value->AsList() : nullptr;
    // Exactly three channels are expected; a list of four, for instance with alpha added, counts
    // as no colour and gives white.
    if (list == nullptr || list->size() != 3)
    {
        return Platform::Colours::WHITE;
    }
    Platform::Colour colour = Platform::Colours::WHITE;
    for (std::size_t channel = 0; channel < 3; ++channel)
    {
        // A channel that is not a number counts as 1 and the rest are clamped, so [0.2, 1.5, "x"]
        // becomes 0.2, 1, 1. Alpha keeps the value it has in WHITE.
        colour[static_cast<int>(channel)] = std::clamp((*list)[channel].AsFloat(1.0f), 0.0f, 1.0f);
    }
    return colour;
}

std::shared_ptr<Platform::Material> Paint(const std::string& name, const Platform::Colour& colour)
{
    // For a body's default colour, null here makes the swapper fall back to the equipped default
    // colour's own material.
    if (name.empty())
    {
        return nullptr;
    }
    auto material = std::make_shared<Platform::Material>(PAINT_SHADER, name);
    material->SetMainColour(colour);
    return material;
}

// Fills only what depends on the kind; id, category, image, price and flags are left to FromJson.
// An unknown or missing kind gives the plain base item and is not an error.
std::shared_ptr<ObjectCustomisationItemData> MakeItem(const Dynamic::Table& table)
{
    const std::string kind = Text(table, "kind");
    if (kind == "Body")
    {
        auto body = std::make_shared<BodyObjectCustomisationItemData>();
        auto colour = std::make_shared<ColourObjectCustomisationItemData>();
        // Set here because this colour is not an entry of the items list, so the common fields
        // that FromJson fills never reach it.
        colour->category = ObjectCustomisationCategory::COLOURS;
        colour->material = Paint(Text(table, "bodyDefaultColour"), PaintColour(table, "bodyDefaultPaint"));
        // Every body gets a default colour object, even when its material is null, and FromJson
        // relies on that when it dereferences the pointer to copy it.
        body->bodyDefaultColour = std::move(colour);
        return body;
    }
    if (kind == "Colour")
    {
        auto colour = std::make_shared<ColourObjectCustomisationItemData>();
        colour->material = Paint(Text(table, "material"), PaintColour(table, "paint"));
        return colour;
    }
    if (kind == "Project")
    {
        auto item = std::make_shared<ProjectObjectCustomisationItemData>();
        // A project item keeps the material as a name, where a colour item gets a material object.
        item->material = Text(table, "material");
        return item;
    }
    return std::make_shared<ObjectCustomisationItemData>();
}

const DynamicList* ListOf(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? value->AsList() : nullptr;
}

// Created inactive so that the components added afterwards can be configured before the caller
// activates the object.
Platform::SceneObject* MakeWaiting(const char* name)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name);
    object->SetActive(false);
    return object;
}

}

std::shared_ptr<ObjectCustomisationCatalogue> ObjectCustomisationCatalogue::FromJson(std::string_view text)
{
    bool success = false;
    const Dynamic root = QVServer::JSON::JsonDecode(text, success);
    // The table points into root, so root must stay alive for the whole parse; the strings taken
    // from it are copies.
    const Dynamic::Table* table = success ? root.AsTable() : nullptr;
    if (table == nullptr)
    {
        return nullptr;
    }
    auto catalogue = std::make_shared<ObjectCustomisationCatalogue>();
    // The two lists are read independently: text with only one of them gives a catalogue whose
    // other list is empty.
    if (const DynamicList* categories = ListOf(*table, "categories"))
    {
        for (const Dynamic& entry : *categories)
        {
            const Dynamic::Table* fields = entry.AsTable();
            // An entry that is not an object has no fields and so no category, which skips it like
            // one with an unknown name.
            const std::optional<ObjectCustomisationCategory> category = fields ? CategoryOf(*fields) : std::nullopt;
            if (!category)
            {
                continue;
            }
            auto data = std::make_shared<ObjectCustomisationCategoryData>();
            data->category = *category;
            data->displayImage = Text(*fields, "displayImage");
            data->multiEquip = Flag(*fields, "multiEquip");
            data->progressReward = Flag(*fields, "progressReward");
            catalogue->categories.push_back(std::move(data));
        }
    }
    if (const DynamicList* items = ListOf(*table, "items"))
    {
        for (const Dynamic& entry : *items)
        {
            const Dynamic::Table* fields = entry.AsTable();
            const std::optional<ObjectCustomisationCategory> category = fields ? CategoryOf(*fields) : std::nullopt;
            const std::string id = fields ? Text(*fields, "clientID") : std::string();
            // Compares only with items already accepted. If the first entry with an id is dropped
            // for its category, a later valid entry with the same id is still taken.
            const bool repeated = std::any_of(catalogue->items.begin(), catalogue->items.end(),
                                              [&id](const auto& item) { return item->clientID == id; });
            if (!category || id.empty() || repeated)
            {
                continue;
            }
            std::shared_ptr<ObjectCustomisationItemData> item = MakeItem(*fields);
            item->clientID = id;
            item->category = *category;
            item->displayImage = Text(*fields, "displayImage");
            const Dynamic* price = fields->Find("price");
            // Only an integer counts as a price; 2.5 or "100" gives 0, the same as a missing key.
            item->price = price != nullptr && price->IsInteger() ? price->AsInt32(0) : 0;
            item->isRewardVideo = Flag(*fields, "isRewardVideo");
            item->isDefault = Flag(*fields, "isDefault");
            if (auto* body = dynamic_cast<BodyObjectCustomisationItemData*>(item.get()))
            {
                // The body's own default colour answers to the default colour's id, so that a swapper
                // can tell "default colour on this body" apart from a bought paint.
                auto colour = std::make_shared<ColourObjectCustomisationItemData>(*body->bodyDefaultColour);
                // For body_scout this gives body_scout_default_colour, so each body's default
                // colour has an id of its own.
                colour->clientID = id + "_default_colour";
                body->bodyDefaultColour = std::move(colour);
            }
            catalogue->items.push_back(std::move(item));
        }
    }
    return catalogue;
}

void ObjectCustomisationCatalogue::Register()
{
    Platform::Application* app = Platform::Application::Current();
    // Without a running application there is nowhere to keep the flag, so nothing is registered.
    if (app == nullptr || app->Service<CustomisationCatalogueRegistration>().done)
    {
        return;
    }
    app->Service<CustomisationCatalogueRegistration>().done = true;
    Platform::Resources::RegisterAsset<ObjectCustomisationCatalogue>(
        RESOURCE_PATH, []() -> std::shared_ptr<ObjectCustomisationCatalogue> {
            // Runs when the asset is loaded, not when it is registered, so a missing file shows up
            // as a null asset at that point.
            const std::optional<std::string> text = Platform::Resources::LoadText(RESOURCE_PATH);
            return text ? FromJson(*text) : nullptr;
        });
}

std::shared_ptr<ObjectCustomisationCatalogue> ObjectCustomisationCatalogue::Load()
{
    Register();
    return Platform::Resources::LoadAsset<ObjectCustomisationCatalogue>(RESOURCE_PATH);
}

// The order of the returned list matters, since it is the order of activation: the customisation
// manager comes first, then the cosmetic manager, the light and the analytics.
std::vector<Platform::SceneObject*> ObjectCustomisationCatalogue::BuildSceneObjects()
{
    ObjectCustomisationTemplates::Register();
    const std::shared_ptr<ObjectCustomisationCatalogue> catalogue = Load();
    std::vector<Platform::SceneObject*> order;

    Platform::SceneObject* customisation = MakeWaiting("ObjectCustomisationManager");
    auto* manager = customisation->AddComponent<ObjectCustomisationManager>();
    if (catalogue)
    {
        manager->SetCatalogue(catalogue->categories, catalogue->items);
    }
    customisation->AddComponent<ProjectObjectCustomisationHandler>();
    order.push_back(customisation);

    Platform::SceneObject* cosmetics = MakeWaiting("CosmeticManager");
    std::vector<QVGameplay::CosmeticData> rewards;
    // The conditional yields a temporary list, so the loop walks a copy of the items, or nothing
    // when there is no catalogue. The copy shares the item objects themselves.
    for (const auto& item : catalogue ? catalogue->items : decltype(catalogue->items){})
    {
        // Chosen by item category, not by the category's progressReward flag. An accessory such as
        // accessory_snorkel gets the text key Customisation.accessory_snorkel.
        if (item->category == ObjectCustomisationCategory::ACCESSORIES)
        {
            rewards.push_back({.clientID = item->clientID, .localKey = "Customisation." + item->clientID});
        }
    }
    cosmetics->AddComponent<QVGameplay::CosmeticManager>()->SetCatalogue(COSMETIC_SUB_KEY, std::move(rewards),
                                                                         {.clientID = COSMETIC_DEFAULT_ID});
    order.push_back(cosmetics);

    // The menu's own light, which each level's lighting scene switches off while it is loaded.
    Platform::SceneObject* light = MakeWaiting("MainMenuLight");
    light->AddComponent<Platform::Light>()->SetType(Platform::LightType::Directional);
    // The angles are Euler angles in degrees, 50 about x and -30 about y, converted because glm
    // builds the quaternion from radians.
    light->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
    order.push_back(light);

    Platform::SceneObject* levelStart = MakeWaiting("LevelStartAnalytics");
    levelStart->AddComponent<LevelStartAnalytics>();
    order.push_back(levelStart);
    return order;
}
