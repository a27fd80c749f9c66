/*
 * Creates the filter's mesh on first request, named after the owning object.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/Mesh.h"

namespace Platform {

const std::shared_ptr<Mesh>& MeshFilter::GetMesh()
{
    if (m_mesh == nullptr) {
        m_mesh = std::make_shared<Mesh>(Owner().Name());
    }
    return m_mesh;
}

}
