#pragma once

#include <glm/vec2.hpp>

namespace Platform {

// An axis-aligned rectangle: `x`, `y` its minimum corner, `width`, `height` its size (may be
// negative when a layout squeezes it). Units are those of the space it is given in (canvas units
// for rectangle transforms, pixels for the screen).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Minimum edges inclusive, maximum edges exclusive, so that rectangles sharing an edge never
    // both contain a point on it.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}
