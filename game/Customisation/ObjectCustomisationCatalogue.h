#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/Customisation/ObjectCustomisationItemData.h"

namespace Platform
{
class SceneObject;
}

// The truck's cosmetic catalogue as read from its JSON asset: the category assets in tab order and
// every item asset. An item's "kind" picks its class ("Body", "Colour", "Project", else the base);
// a body's "bodyDefaultColour" is the material it wears under the default colour. Entries without
// a known category, or items without an id, are left out; a repeated id keeps its first entry.
struct ObjectCustomisationCatalogue
{
    static constexpr const char* RESOURCE_PATH = "Customisation/ObjectCustomisationCatalogue";

    std::vector<std::shared_ptr<const ObjectCustomisationCategoryData>> categories;
    std::vector<std::shared_ptr<const ObjectCustomisationItemData>> items;

    // Null for text that is no JSON object.
    static std::shared_ptr<ObjectCustomisationCatalogue> FromJson(std::string_view text);
    // Registers the asset under `RESOURCE_PATH` once per application (the file is read on load).
    static void Register();
    // The shipped catalogue; null when the file is missing or unreadable.
    static std::shared_ptr<ObjectCustomisationCatalogue> Load();

    // The main scene's customisation objects, inactive, in activation order: the manager with this
    // catalogue and the progress-reward handler, the framework's cosmetic catalogue listing every
    // progress-reward item, the main menu's light and the level-start analytics; registers the shop
    // templates.
    static std::vector<Platform::SceneObject*> BuildSceneObjects();
};
