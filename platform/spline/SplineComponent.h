#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/spline/SplinePath.h"

namespace Platform {

// A path placed in the scene: a SplinePath whose control points are in the local space of this
// component's scene object, with world-space forms of its queries through that object's transform.
//
// Distances are always path distances (local arc length, see SplinePath), also in the world forms: on
// an object with scale 1 anywhere up the hierarchy they equal world distances. World points follow the
// transform as it is at the moment of the call. Main thread only.
class SplineComponent : public Component {
public:
    SplineComponent() = default;
    explicit SplineComponent(std::vector<glm::vec3> localControlPoints, bool closed = false);

    SplinePath& Path() { return m_path; }
    const SplinePath& Path() const { return m_path; }

    void SetControlPoints(std::vector<glm::vec3> localControlPoints)
    {
        m_path.SetControlPoints(std::move(localControlPoints));
    }
    void SetClosed(bool closed) { m_path.SetClosed(closed); }
    float Length() const { return m_path.Length(); }

    glm::vec3 LocalToWorld(const glm::vec3& localPoint) const;
    glm::vec3 WorldToLocal(const glm::vec3& worldPoint) const;

    glm::vec3 WorldPointAtDistance(float distance) const;
    // An upper bound on how much the transform as it is now lengthens any local distance: world
    // points at path distances a and b lie at most WorldStretch() * |a - b| apart (up to float
    // rounding). About 1 for a transform without scale.
    float WorldStretch() const;
    // Unit world direction of travel.
    glm::vec3 WorldTangentAtDistance(float distance) const;
    glm::vec3 WorldPointAt(float relative) const;
    glm::vec3 WorldTangentAt(float relative) const;

    // The nearest path position to a world point, found in the path's local space.
    float NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint) const;
    float NearestDistanceToWorldPoint(const glm::vec3& worldPoint) const;
    // The same answers, faster for a point that follows the path when given the previous answer as the
    // hint (see SplinePath::NearestDistance).
    float NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint, float hintRelative) const;
    float NearestDistanceToWorldPoint(const glm::vec3& worldPoint, float hintDistance) const;

private:
    enum class NearestQuery : std::uint8_t { Relative, Distance, RelativeHinted, DistanceHinted, Count };

    // The last answer of each nearest query with what it was computed from. Callers ask the same
    // question several times a frame (progress bars, checks before and after an update); the answer
    // is reused only when every input is bit for bit the same, so it is exactly what the search
    // would give again.
    struct NearestMemo {
        bool valid = false;
        std::uint64_t revision = 0;
        glm::mat4 localToWorld{1.0f};
        glm::vec3 worldPoint{0.0f};
        float hint = 0.0f;
        float answer = 0.0f;
    };

    template<class Search>
    float Nearest(NearestQuery query, const glm::vec3& worldPoint, float hint, Search&& search) const;

    SplinePath m_path;
    mutable std::array<NearestMemo, static_cast<std::size_t>(NearestQuery::Count)> m_nearest{};
};

}
