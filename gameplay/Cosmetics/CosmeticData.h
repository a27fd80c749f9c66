#pragma once

#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace QVGameplay
{

// One cosmetic item a player can win (a data asset).
struct CosmeticData
{
    std::string clientID;      // the item id used everywhere
    std::string localKey;      // localisation key of its name
    std::string itemTemplate;  // resource path of the item's template
    std::shared_ptr<Platform::Sprite> displayImage;
    std::shared_ptr<Platform::Sprite> buttonImage;  // optional
};

}
