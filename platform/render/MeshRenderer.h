#pragma once

#include "platform/render/Renderer.h"

namespace Platform {

// Draws the mesh of the MeshFilter on the same object. Without a filter, or with a mesh that has no
// triangles, there is nothing to draw. Main thread only.
class MeshRenderer : public Renderer {
public:
    bool HasGeometry() const override;
    // The mesh's bounds carried through the object's transform (the box around the moved corners).
    Bounds WorldBounds() const override;
};

}
