#include "platform/spline/SplineComponent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/engine/SameBits.h"
#include "platform/engine/Transform.h"

namespace Platform {

SplineComponent::SplineComponent(std::vector<glm::vec3> localControlPoints, bool closed)
    : m_path(std::move(localControlPoints), closed)
{
}

glm::vec3 SplineComponent::LocalToWorld(const glm::vec3& localPoint) const
{
    return GetTransform().TransformPoint(localPoint);
}

glm::vec3 SplineComponent::WorldToLocal(const glm::vec3& worldPoint) const
{
    return GetTransform().InverseTransformPoint(worldPoint);
}

glm::vec3 SplineComponent::WorldPointAtDistance(float distance) const
{
    return LocalToWorld(m_path.PointAtDistance(distance));
}

float SplineComponent::WorldStretch() const
{
    // The largest singular value of the linear part is the square root of the largest eigenvalue of
    // its Gram matrix, which no row's sum of magnitudes falls below (Gershgorin). For a rotation with
    // scale along its axes the Gram matrix is diagonal and the bound exact; shear and non-uniform
    // scale up the hierarchy only loosen it. The float matrix's rounding gets a little room on top.
    const glm::mat4 matrix = GetTransform().LocalToWorldMatrix();
    double largestRow = 0.0;
    for (int i = 0; i < 3; ++i) {
        double row = 0.0;
        for (int j = 0; j < 3; ++j) {
            double gram = 0.0;
            for (int k = 0; k < 3; ++k) {
                gram += static_cast<double>(matrix[i][k]) * static_cast<double>(matrix[j][k]);
            }
            row += std::abs(gram);
        }
        largestRow = std::max(largestRow, row);
    }
    return static_cast<float>(std::sqrt(largestRow) * (1.0 + 1e-5));
}

glm::vec3 SplineComponent::WorldTangentAtDistance(float distance) const
{
    // A tangent is a vector of the curve, so non-uniform scale bends it; renormalise afterwards.
    const glm::vec3 tangent = GetTransform().TransformVector(m_path.TangentAtDistance(distance));
    const float length = glm::length(tangent);
    return length > 0.0f ? tangent / length : GetTransform().Forward();
}

glm::vec3 SplineComponent::WorldPointAt(float relative) const
{
    return WorldPointAtDistance(m_path.RelativeToDistance(relative));
}

glm::vec3 SplineComponent::WorldTangentAt(float relative) const
{
    return WorldTangentAtDistance(m_path.RelativeToDistance(relative));
}

template<class Search>
float SplineComponent::Nearest(NearestQuery query, const glm::vec3& worldPoint, float hint, Search&& search) const
{
    NearestMemo& memo = m_nearest[static_cast<std::size_t>(query)];
    const glm::mat4 localToWorld = GetTransform().LocalToWorldMatrix();
    // The local point is a function of the matrix and the world point, so equal inputs ask the path
    // the very same question.
    if (memo.valid && memo.revision == m_path.Revision() && SameBits(memo.localToWorld, localToWorld) &&
        SameBits(memo.worldPoint, worldPoint) && SameBits(memo.hint, hint)) {
        return memo.answer;
    }
    const float answer = search(WorldToLocal(worldPoint));
    memo = NearestMemo{true, m_path.Revision(), localToWorld, worldPoint, hint, answer};
    return answer;
}

float SplineComponent::NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint) const
{
    return Nearest(NearestQuery::Relative, worldPoint, 0.0f,
                   [&](const glm::vec3& local) { return m_path.NearestRelativePosition(local); });
}

float SplineComponent::NearestDistanceToWorldPoint(const glm::vec3& worldPoint) const
{
    return Nearest(NearestQuery::Distance, worldPoint, 0.0f,
                   [&](const glm::vec3& local) { return m_path.NearestDistance(local); });
}

float SplineComponent::NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint, float hintRelative) const
{
    return Nearest(NearestQuery::RelativeHinted, worldPoint, hintRelative,
                   [&](const glm::vec3& local) { return m_path.NearestRelativePosition(local, hintRelative); });
}

float SplineComponent::NearestDistanceToWorldPoint(const glm::vec3& worldPoint, float hintDistance) const
{
    return Nearest(NearestQuery::DistanceHinted, worldPoint, hintDistance,
                   [&](const glm::vec3& local) { return m_path.NearestDistance(local, hintDistance); });
}

}
