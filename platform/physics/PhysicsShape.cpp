/*
 * Turns a shape description into a Bullet shape with the scale baked in, along with the arrays
 * that shape reads. Create cleans the numbers, builds a Data in the branch for the description's
 * type, and passes it to the private constructor, which counts the shape until its destructor
 * runs. Boxes, spheres, capsules and hulls stay convex; meshes and height grids are marked
 * non-convex and carry edge information. Callers must combine Bullet() with Offset(), since a
 * height grid is not placed at its corner by Bullet.
 */
#include "platform/physics/PhysicsShape.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace Platform
{

namespace
{

// Changed only by the constructor and destructor. Relaxed order is enough because no other data is
// published through the count.
std::atomic<int64_t> s_liveShapes{0};

// Bullet keeps a margin around convex shapes; a smaller one than its 4 cm default keeps small
// pieces (slats, fence boards) from floating visibly above what they rest on.
constexpr float CONVEX_MARGIN = 0.01f;
constexpr float MIN_EXTENT = 1.0e-4f;

float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

glm::vec3 Finite(glm::vec3 v)
{
    return {Finite(v.x), Finite(v.y), Finite(v.z)};
}

float Extent(float value)
{
    // Gives a positive, finite length for any input: -2 becomes 2, while 0 and NaN become 0.0001.
    return std::max(std::abs(Finite(value)), MIN_EXTENT);
}

}

// Bullet keeps raw pointers into the arrays, the mesh interface and the edge map, so they live
// here beside the shape. Moving the owning pointer leaves their addresses unchanged.
struct PhysicsShape::Data
{
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();
    bool convex = true;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    // Which triangle edges are inside the surface; contacts on them are turned to the face normal
    // so that a body sliding over a mesh or a field does not catch on the seams.
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
};

std::unique_ptr<PhysicsShape> PhysicsShape::Create(const ShapeDesc& desc, glm::vec3 scale)
{
    // The sign is dropped, so a scale of -2 acts as 2 and a mirrored object does not flip the
    // winding of its triangles.
    scale = glm::abs(Finite(scale));
    auto data = std::make_unique<Data>();

    if (const auto* box = std::get_if<BoxShapeDesc>(&desc))
    {
        const glm::vec3 size = glm::abs(Finite(box->size)) * scale;
        const btVector3 half(Extent(size.x) * 0.5f, Extent(size.y) * 0.5f, Extent(size.z) * 0.5f);
        auto shape = std::make_unique<btBoxShape>(half);
        const float smallest = std::min({half.x(), half.y(), half.z()});
        // The margin lies inside the box, so it must stay below the half extents. A slat 0.02
        // thick has a half extent of 0.01 and a margin of at most 0.005.
        shape->setMargin(std::min(shape->getMargin(), smallest * 0.5f));
        // With its faces known (and the world's face clipping on), Bullet clips a box against each
        // triangle it overlaps and gets a full patch of contacts; otherwise it finds one deepest
        // point per triangle, and a box landing across a mesh seam is spun by the uneven points.
        shape->initializePolyhedralFeatures();
        data->shape = std::move(shape);
    }
    else if (const auto* sphere = std::get_if<SphereShapeDesc>(&desc))
    {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) becomes
        // 1.
        const float maxScale = std::max({scale.x, scale.y, scale.z});
        data->shape = std::make_unique<btSphereShape>(Extent(sphere->radius * maxScale));
    }
    else if (const auto* capsule = std::get_if<CapsuleShapeDesc>(&desc))
    {
        const int32_t axis = std::clamp(capsule->direction, 0, 2);
        // The two axes across the capsule, wrapped by the remainder: for y (1) they are z (2) and
        // x (0).
        const float radialScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = Extent(capsule->radius * radialScale);
        const float height = std::abs(Finite(capsule->height)) * scale[axis];
        // Bullet wants the distance between the cap centres, not the full height. Radius 0.5 and
        // height 2 give 1; a height below the diameter gives 0, which leaves a ball.
        const float between = std::max(height - 2.0f * radius, 0.0f);
        if (axis == 0)
        {
            data->shape = std::make_unique<btCapsuleShapeX>(radius, between);
        }
        else if (axis == 1)
        {
            data->shape = std::make_unique<btCapsuleShape>(radius, between);
        }
        else
        {
            data->shape = std::make_unique<btCapsuleShapeZ>(radius, between);
        }
    }
    else if (const auto* hull = std::get_if<ConvexMeshShapeDesc>(&desc))
    {
        if (hull->points.empty())
        {
            return nullptr;
        }
        auto shape = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : hull->points)
        {
            const glm::vec3 q = Finite(p) * scale;
            // False puts off the bounds update, which is done once after the loop instead of for
            // each point.
            shape->addPoint(btVector3(q.x, q.y, q.z), false);
        }
        shape->recalcLocalAabb();
        shape->setMargin(CONVEX_MARGIN);
        shape->initializePolyhedralFeatures();
        data->shape = std::move(shape);
    }
    else if (const auto* mesh = std::get_if<TriangleMeshShapeDesc>(&desc))
    {
        // Whole triangles only: 7 indices make 2 triangles, and the leftover index is neither
        // checked nor copied.
        const size_t triangles = mesh->indices.size() / 3;
        if (triangles == 0 || mesh->vertices.empty())
        {
            return nullptr;
        }
        const auto vertexCount = static_cast<int64_t>(mesh->vertices.size());
        // Bullet follows indices without a bounds check, so one bad index rejects the whole mesh
        // before it is built.
        for (size_t i = 0; i < triangles * 3; ++i)
        {
            if (mesh->indices[i] < 0 || mesh->indices[i] >= vertexCount)
            {
                return nullptr;
            }
        }
        data->indices.assign(mesh->indices.begin(), mesh->indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
        data->vertices.reserve(mesh->vertices.size() * 3);
        for (const glm::vec3& v : mesh->vertices)
        {
            const glm::vec3 q = Finite(v) * scale;
            data->vertices.insert(data->vertices.end(), {q.x, q.y, q.z});
        }
        // Takes pointers, not copies: both arrays must be filled by now and must not be resized
        // later. The strides are three ints per triangle and three scalars per vertex.
        data->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles), data->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(data->meshInterface.get(), true);
        data->edgeInfo = std::make_unique<btTriangleInfoMap>();
        // Must run before the map is set on the shape by hand, because Bullet skips the work for a
        // shape that already has one.
        btGenerateInternalEdgeInfo(shape.get(), data->edgeInfo.get());
        shape->setTriangleInfoMap(data->edgeInfo.get());
        data->shape = std::move(shape);
        // PhysicsSimulation reads this to request the contact callback that uses the edge map.
        data->convex = false;
    }
    else if (const auto* field = std::get_if<HeightfieldShapeDesc>(&desc))
    {
        // Multiplied in 64 bits so that large sample counts cannot overflow. Heights beyond the
        // count are ignored.
        const int64_t count = static_cast<int64_t>(field->samplesX) * field->samplesZ;
        if (field->samplesX < 2 || field->samplesZ < 2 || static_cast<int64_t>(field->heights.size()) < count)
        {
            return nullptr;
        }
        data->heights.reserve(static_cast<size_t>(count));
        float minHeight = 0.0f;
        float maxHeight = 0.0f;
        for (int64_t i = 0; i < count; ++i)
        {
            const float h = Finite(field->heights[static_cast<size_t>(i)]) * scale.y;
            data->heights.push_back(h);
            // The first sample seeds both limits, so heights from 5 to 9 keep that range instead
            // of reaching down to 0. Their middle, 7, becomes the vertical offset below.
            minHeight = i == 0 ? h : std::min(minHeight, h);
            maxHeight = i == 0 ? h : std::max(maxHeight, h);
        }
        const float sizeX = Extent(field->size.x * scale.x);
        const float sizeZ = Extent(field->size.y * scale.z);
        auto shape = std::make_unique<btHeightfieldTerrainShape>(field->samplesX, field->samplesZ, data->heights.data(),
                                                                 minHeight, maxHeight, 1, false);
        // Bullet's grid has a spacing of 1, so the scale is the cell size: 10 metres over 5
        // samples is 4 cells of 2.5. Heights were scaled while being copied, hence 1 for y.
        shape->setLocalScaling(btVector3(sizeX / static_cast<float>(field->samplesX - 1), 1.0f,
                                         sizeZ / static_cast<float>(field->samplesZ - 1)));
        // Bullet centres the grid on the middle of its bounds; shift it back to the corner.
        data->offset.setOrigin(btVector3(sizeX * 0.5f, (minHeight + maxHeight) * 0.5f, sizeZ * 0.5f));
        data->edgeInfo = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(shape.get(), data->edgeInfo.get());
        shape->setTriangleInfoMap(data->edgeInfo.get());
        data->shape = std::move(shape);
        data->convex = false;
    }

    // Still empty only if no branch matched, as for a description type added to the variant
    // without a branch here.
    if (!data->shape)
    {
        return nullptr;
    }
    return std::unique_ptr<PhysicsShape>(new PhysicsShape(std::move(data)));
}

PhysicsShape::PhysicsShape(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
    s_liveShapes.fetch_add(1, std::memory_order_relaxed);
}

PhysicsShape::~PhysicsShape()
{
    s_liveShapes.fetch_sub(1, std::memory_order_relaxed);
}

// Create never builds an object without a shape, so this needs no null check. The reference lasts
// as long as this object.
btCollisionShape& PhysicsShape::Bullet() const
{
    return *m_data->shape;
}

const btTransform& PhysicsShape::Offset() const
{
    return m_data->offset;
}

bool PhysicsShape::IsConvex() const
{
    return m_data->convex;
}

float PhysicsShape::BoundsVolume() const
{
    btVector3 min;
    btVector3 max;
    // Measured in the shape's own frame. A sphere of radius 1 counts as its 2 x 2 x 2 box, 8, and
    // the floor keeps the result above zero.
    m_data->shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 extent = max - min;
    return std::max(extent.x() * extent.y() * extent.z(), 1.0e-9f);
}

int64_t PhysicsShape::LiveCount()
{
    return s_liveShapes.load(std::memory_order_relaxed);
}

}
