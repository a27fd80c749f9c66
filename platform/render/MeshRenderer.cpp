/*
 * Tells whether the object has triangles to draw and where they lie in the world. Both methods
 * look up the sibling MeshFilter at each call, so a swapped mesh counts at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace Platform {

bool MeshRenderer::HasGeometry() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr && filter->GetSharedMesh() != nullptr && filter->GetSharedMesh()->TriangleCount() > 0;
}

Bounds MeshRenderer::WorldBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->GetSharedMesh() == nullptr) {
        return Renderer::WorldBounds();
    }
    const Bounds& local = filter->GetSharedMesh()->GetBounds();
    const glm::vec3 min = local.Min();
    const glm::vec3 max = local.Max();
    const Transform& transform = GetTransform();
    Bounds world{transform.TransformPoint(min), glm::vec3(0.0f)};
    // Corner 0 seeded the box. Each bit of the counter picks max or min on one axis, so 5 (binary
    // 101) is max.x, min.y, max.z. Rotation can make any corner the outermost, hence all eight.
    for (int corner = 1; corner < 8; ++corner) {
        const glm::vec3 p(
            (corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y, (corner & 4) != 0 ? max.z : min.z);
        world.Encapsulate(transform.TransformPoint(p));
    }
    return world;
}

}
