#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
class Material;
}

// The three cosmetic categories of the truck and the four ways an item is unlocked;
// `ObjectCustomisationManager` knows them as `Category` and `UnlockType`.
enum class ObjectCustomisationCategory : std::int32_t
{
    BODIES = 0,
    COLOURS = 1,
    ACCESSORIES = 2,
};

enum class ObjectCustomisationUnlockType : std::int32_t
{
    REWARD = 0,       // a rewarded video
    PROGRESSION = 1,  // defaults and progress rewards
    CURRENCY = 2,     // bought with soft currency
    CHEATS = 3,       // declared; nothing unlocks with it
};

// The enumeration names ("BODIES", "REWARD", ...), which are also the save sub-keys of a category.
std::string_view CategoryName(ObjectCustomisationCategory category);
std::string_view UnlockTypeName(ObjectCustomisationUnlockType unlockType);
std::optional<ObjectCustomisationCategory> CategoryFromName(std::string_view name);

// A category tab of the shop (a data asset).
struct ObjectCustomisationCategoryData
{
    ObjectCustomisationCategory category = ObjectCustomisationCategory::BODIES;
    std::string displayImage;     // sprite resource path of the tab
    bool multiEquip = false;      // several of its items can be equipped at once
    bool progressReward = false;  // its items are given by the progress-reward flow
};

// One cosmetic item (a data asset). The derived kinds add what the truck model reads.
struct ObjectCustomisationItemData
{
    virtual ~ObjectCustomisationItemData() = default;

    std::string clientID;
    std::string displayImage;  // sprite resource path
    ObjectCustomisationCategory category = ObjectCustomisationCategory::BODIES;
    std::int32_t price = 0;      // soft currency
    bool isRewardVideo = false;  // unlocked by a rewarded video instead of money
    bool isDefault = false;      // given at the first start
};

struct ColourObjectCustomisationItemData : ObjectCustomisationItemData
{
    std::shared_ptr<Platform::Material> material;  // the body material of this colour
};

struct BodyObjectCustomisationItemData : ObjectCustomisationItemData
{
    // The colour whose material this body wears while the default colour is equipped.
    std::shared_ptr<const ColourObjectCustomisationItemData> bodyDefaultColour;
};

struct ProjectObjectCustomisationItemData : ObjectCustomisationItemData
{
    std::string material;  // not read by the game
};
