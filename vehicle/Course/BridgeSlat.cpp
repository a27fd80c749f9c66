/*
 * Gives a bridge slat its rigid body and measures its size from its meshes. Creation looks for a
 * body on the slat's own object only when none was set, so one assigned earlier stays. Measuring
 * works from the meshes alone and needs no body.
 */
#include "vehicle/Course/BridgeSlat.h"

#include <memory>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

Platform::RigidBody* BridgeSlat::rigidbody() const
{
    return m_rb.Get();
}

void BridgeSlat::SetRigidbody(Platform::RigidBody* body)
{
    m_rb = Platform::Ref<Platform::RigidBody>(body);
}

void BridgeSlat::OnCreated()
{
    if (!m_rb)
    {
        m_rb = Platform::Ref<Platform::RigidBody>(Owner().GetComponent<Platform::RigidBody>());
    }
}

Platform::Bounds BridgeSlat::GetLocalBounds() const
{
    const Platform::Transform& slat = Owner().GetTransform();
    Platform::Bounds bounds{};
    for (Platform::MeshFilter* filter : Owner().GetComponentsInChildren<Platform::MeshFilter>(true))
    {
        const std::shared_ptr<Platform::Mesh>& mesh = filter->GetSharedMesh();
        if (!mesh)
        {
            continue;
        }
        // This updates the shared mesh itself, not a copy.
        mesh->RecalculateBounds();
        const Platform::Bounds& own = mesh->GetBounds();
        const Platform::Transform& meshTransform = filter->Owner().GetTransform();
        // All eight corners are needed because a child may be rotated against the slat. The bits
        // of the counter choose the signs: corner 3 is +x, +y, -z.
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 sign{(corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                 (corner & 4) != 0 ? 1.0f : -1.0f};
            const glm::vec3 world = meshTransform.TransformPoint(own.center + own.extents * sign);
            bounds.Encapsulate(slat.InverseTransformPoint(world));
        }
    }
    // Slats lie a quarter turn from the bridge's frame: their length runs across the span.
    std::swap(bounds.extents.x, bounds.extents.z);
    return bounds;
}
