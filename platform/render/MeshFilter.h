#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Component.h"

namespace Platform {

class Mesh;

// Holds the mesh that a mesh renderer on the same object draws. The mesh is shared with whoever else
// holds it (a mesh collider, other filters); it is never copied. Main thread only.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // The mesh; an empty one is made and kept when there is none, so that it can be filled at once.
    const std::shared_ptr<Mesh>& GetMesh();

private:
    std::shared_ptr<Mesh> m_mesh;
};

}
