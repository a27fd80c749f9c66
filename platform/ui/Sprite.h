#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace Platform {

// A region of a texture drawn by images. Shared by std::shared_ptr between the images that show it.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // may be null: headless runs need no pixels
    Rect rect;                         // the region, texture pixels, origin bottom-left
    glm::vec2 pivot{0.5f};             // normalised over the region
    float pixelsPerUnit = 100.0f;      // texture pixels per world unit, > 0
};

}
