#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace Platform {

// Simple solids built at run time for objects that have no authored model: every face has its own
// vertices, so edges stay sharp, normals are unit length and point out of the solid, and triangles follow
// the mesh's winding (clockwise seen from outside). UV channel 0 spans each face from 0 to 1.
namespace MeshShapes {

enum class Axis { X, Y, Z };

// A box of that size, centred on `centre`. A negative size is taken as its magnitude.
std::shared_ptr<Mesh> Box(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f));

// A closed cylinder centred on the origin, its length `width` along `axis`, its round side split into
// `segments` flat strips (at least 3) with smooth normals.
std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments, Axis axis);

// A ramp inside the box of that size centred on the origin: a flat bottom, the full height at +z falling
// to nothing at -z.
std::shared_ptr<Mesh> Wedge(const glm::vec3& size);

// One mesh holding every part's faces (their positions as they are); null parts are skipped.
std::shared_ptr<Mesh> Merge(const std::vector<std::shared_ptr<const Mesh>>& parts);

}

}
