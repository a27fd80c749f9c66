#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace Platform
{

// What a mesh collider reads from a mesh that someone else holds: positions, triangle index
// triples into them, and a version that grows at every change. The render mesh
// (platform/render/Mesh.h) is one; physics names no mesh type of its own so that it needs no
// other service.
template <class T>
concept SharedColliderMesh = requires(const T& mesh) {
    { mesh.Vertices() } -> std::convertible_to<const std::vector<glm::vec3>&>;
    { mesh.Triangles() } -> std::convertible_to<const std::vector<uint32_t>&>;
    { mesh.Version() } -> std::convertible_to<uint64_t>;
};

// A collider made from a mesh built at run time: a triangle mesh, or with `convex` set the hull
// of its vertices (a moving body needs that). Setting or clearing the mesh rebuilds the shape at
// once and frees the old one. Without a mesh it touches nothing.
//
// The mesh is either arrays given to SetMesh (copied in) or a mesh shared with its holder, such
// as a mesh filter (SetSharedMesh): then the collider keeps no copy of its own, reads the mesh
// whenever it builds its shape, and keeps it alive while it shares it. A shared mesh that changes
// is picked up by the version check the collider makes before each physics step (its fixed-step
// hook) and after each frame's frame hooks (its late hook), or at once by RefreshSharedMesh; so
// the physics step after a change always sees the new mesh. Main thread only.
class MeshCollider final : public Collider
{
public:
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

    // Vertices in metres (object frame, before scale); triangles as index triples into them.
    // A mesh with an index outside the vertices is refused and leaves the collider without one.
    // Stops sharing a shared mesh.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);
    // Drops the arrays and stops sharing.
    void ClearMesh();
    // Whether there are vertices to build from: the arrays', or the shared mesh's right now.
    bool HasMesh() const;
    // The arrays given to SetMesh; empty while a mesh is shared.
    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    const std::vector<int32_t>& Indices() const { return m_indices; }

    // Shares `mesh` (same object, not a copy) and rebuilds the shape from it now. Sharing the mesh
    // that is already shared only rebuilds if it changed. An empty pointer clears, as ClearMesh.
    template <SharedColliderMesh MeshType>
    void SetSharedMesh(std::shared_ptr<MeshType> mesh);
    void SetSharedMesh(std::nullptr_t) { ClearMesh(); }
    // The shared mesh when it is a MeshType; null when none is shared or it is of another type.
    template <SharedColliderMesh MeshType>
    std::shared_ptr<MeshType> GetSharedMesh() const;
    bool HasSharedMesh() const { return m_shared != nullptr; }
    // Rebuilds the shape now if the shared mesh changed since the shape was last built from it.
    void RefreshSharedMesh();

    void OnFixedStep() override;
    void OnLateFrame() override;

protected:
    ShapeDesc BuildShape() const override;

private:
    class SharedSource
    {
    public:
        virtual ~SharedSource() = default;
        virtual const std::vector<glm::vec3>& Vertices() const = 0;
        virtual const std::vector<uint32_t>& Triangles() const = 0;
        virtual uint64_t Version() const = 0;
        virtual bool SharesMeshWith(const SharedSource& other) const = 0;
    };

    template <class MeshType>
    class SharedSourceOf final : public SharedSource
    {
    public:
        explicit SharedSourceOf(std::shared_ptr<MeshType> mesh) : m_mesh(std::move(mesh)) {}
        const std::vector<glm::vec3>& Vertices() const override { return m_mesh->Vertices(); }
        const std::vector<uint32_t>& Triangles() const override { return m_mesh->Triangles(); }
        uint64_t Version() const override { return m_mesh->Version(); }
        bool SharesMeshWith(const SharedSource& other) const override
        {
            const auto* same = dynamic_cast<const SharedSourceOf*>(&other);
            return same != nullptr && same->m_mesh == m_mesh;
        }
        const std::shared_ptr<MeshType>& Mesh() const { return m_mesh; }

    private:
        std::shared_ptr<MeshType> m_mesh;
    };

    void Share(std::unique_ptr<SharedSource> source);

    bool m_convex = false;
    std::vector<glm::vec3> m_vertices;
    std::vector<int32_t> m_indices;
    std::unique_ptr<SharedSource> m_shared;
    // The shared mesh's version when the shape was last asked to follow it.
    uint64_t m_sharedVersion = 0;
};

template <SharedColliderMesh MeshType>
void MeshCollider::SetSharedMesh(std::shared_ptr<MeshType> mesh)
{
    if (mesh == nullptr)
    {
        ClearMesh();
        return;
    }
    Share(std::make_unique<SharedSourceOf<MeshType>>(std::move(mesh)));
}

template <SharedColliderMesh MeshType>
std::shared_ptr<MeshType> MeshCollider::GetSharedMesh() const
{
    const auto* source = dynamic_cast<const SharedSourceOf<MeshType>*>(m_shared.get());
    return source != nullptr ? source->Mesh() : nullptr;
}

}
