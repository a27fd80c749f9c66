#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Platform {

// An axis-aligned box given by its centre and half-size (extents), in the space of whoever holds it.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max)
    {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) { *this = FromMinMax(min, max); }

    // Grows the box just enough to hold the point.
    void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    // Grows the box just enough to hold the other box as well (a zero-sized box still counts as its
    // centre point, so growing from a default box takes in the origin).
    void Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }
    // Inclusive of the faces.
    bool Contains(const glm::vec3& point) const
    {
        const glm::vec3 min = Min();
        const glm::vec3 max = Max();
        return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
            point.z <= max.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}
