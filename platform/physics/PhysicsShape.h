#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

class btCollisionShape;
class btTransform;

namespace Platform
{

// Full edge lengths, metres, centred on the collider's origin.
struct BoxShapeDesc
{
    glm::vec3 size{1.0f};
};

struct SphereShapeDesc
{
    float radius = 0.5f; // metres
};

struct CapsuleShapeDesc
{
    float radius = 0.5f;    // metres
    float height = 2.0f;    // metres end to end, caps included; never below 2 * radius
    int32_t direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
};

// The convex hull of the points (metres, collider frame).
struct ConvexMeshShapeDesc
{
    std::vector<glm::vec3> points;
};

// Triangles (i0, i1, i2) into `vertices` (metres, collider frame). Only for static colliders and
// kinematic bodies: a moving dynamic body needs a convex shape.
struct TriangleMeshShapeDesc
{
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
};

// A regular grid of heights over the square [0, size.x] x [0, size.y] of the collider's x-z
// plane, starting at the collider's origin. heights[z * samplesX + x] is metres above the origin.
struct HeightfieldShapeDesc
{
    int32_t samplesX = 0; // >= 2
    int32_t samplesZ = 0; // >= 2
    std::vector<float> heights;
    glm::vec2 size{1.0f}; // metres along x and z
};

using ShapeDesc = std::variant<BoxShapeDesc, SphereShapeDesc, CapsuleShapeDesc, ConvexMeshShapeDesc,
                               TriangleMeshShapeDesc, HeightfieldShapeDesc>;

// One collision shape with the data it reads. Owns the shape and its data; destroying it frees
// both. Never shared between colliders, so a rebuilt collider frees its old shape at once.
class PhysicsShape
{
public:
    // The shape of `desc` with `scale` (the collider object's scale, per axis) baked in; null when
    // the desc describes nothing (an empty mesh, an index outside the vertices, too few samples).
    static std::unique_ptr<PhysicsShape> Create(const ShapeDesc& desc, glm::vec3 scale = glm::vec3(1.0f));

    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    btCollisionShape& Bullet() const;
    // Where the Bullet shape sits in the collider's frame (a heightfield is centred by Bullet).
    const btTransform& Offset() const;
    bool IsConvex() const;
    // Volume of the shape's bounding box, cubic metres; used to share a body's mass between shapes.
    float BoundsVolume() const;

    // Number of shapes alive in the process; instrumentation for leak tests.
    static int64_t LiveCount();

private:
    struct Data;
    explicit PhysicsShape(std::unique_ptr<Data> data);

    std::unique_ptr<Data> m_data;
};

}
