#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Rect.h"

namespace Platform {

struct UiVertex {
    glm::vec2 position{0.0f};  // in the graphic's own space (canvas units, pivot at the origin)
    Colour colour = Colours::WHITE;
    glm::vec2 uv{0.0f};
};

// The triangles a graphic gives the canvas to draw. Indices name vertices, three per triangle.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear()
    {
        vertices.clear();
        indices.clear();
    }

    // Two triangles covering `rect`, with texture coordinates `uv` (normalised) and one colour.
    void AddQuad(const Rect& rect, const Colour& colour, const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f})
    {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.push_back(UiVertex{{rect.XMin(), rect.YMin()}, colour, {uv.XMin(), uv.YMin()}});
        vertices.push_back(UiVertex{{rect.XMin(), rect.YMax()}, colour, {uv.XMin(), uv.YMax()}});
        vertices.push_back(UiVertex{{rect.XMax(), rect.YMax()}, colour, {uv.XMax(), uv.YMax()}});
        vertices.push_back(UiVertex{{rect.XMax(), rect.YMin()}, colour, {uv.XMax(), uv.YMin()}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
};

}
