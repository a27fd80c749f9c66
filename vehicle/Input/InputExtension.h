#pragma once

#include <glm/vec2.hpp>

// A pointer position query: both coordinates divided by the screen's width (so y runs to the
// height over the width). (0, 0) without a screen of positive width.
class InputExtension
{
public:
    InputExtension() = delete;

    static glm::vec2 unescaledMousePosition();
};
