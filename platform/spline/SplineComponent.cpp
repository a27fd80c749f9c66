#include "platform/spline/SplineComponent.h"

#include <glm/geometric.hpp>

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

float SplineComponent::NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint) const
{
    return m_path.NearestRelativePosition(WorldToLocal(worldPoint));
}

float SplineComponent::NearestDistanceToWorldPoint(const glm::vec3& worldPoint) const
{
    return m_path.NearestDistance(WorldToLocal(worldPoint));
}

float SplineComponent::NearestRelativePositionToWorldPoint(const glm::vec3& worldPoint, float hintRelative) const
{
    return m_path.NearestRelativePosition(WorldToLocal(worldPoint), hintRelative);
}

float SplineComponent::NearestDistanceToWorldPoint(const glm::vec3& worldPoint, float hintDistance) const
{
    return m_path.NearestDistance(WorldToLocal(worldPoint), hintDistance);
}

}
