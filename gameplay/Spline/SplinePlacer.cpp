/*
 * Spawns copies of a template along a spline at start, as children of this object, and can turn
 * them along the curve. It also provides the world-point helper that the spline drawer uses.
 */
#include "gameplay/Spline/SplinePlacer.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

// A value outside 0 to 5 gives the zero vector, which names no direction.
glm::vec3 DirectionFromTransform(const Platform::Transform& transform, std::int32_t direction)
{
    switch (direction)
    {
    case 0:
        return transform.Up();
    case 1:
        return -transform.Up();
    case 2:
        return transform.Forward();
    case 3:
        return -transform.Forward();
    case 4:
        return -transform.Right();
    case 5:
        return transform.Right();
    default:
        return glm::vec3(0.0f);
    }
}

glm::vec3 SplineWorldPoint(const Spline& spline, float t)
{
    const glm::vec3 point = spline.GetPoint(t);
    // GetPoint has already applied the transform for a world-space spline; a second pass would
    // displace the point.
    return spline.IsInWorldSpace() ? point : spline.GetTransform().TransformPoint(point);
}

void SplinePlacer::OnStart()
{
    const Spline* spline = m_spline.Get();
    if (spline == nullptr)
    {
        Platform::Application::Current()->ReportError("Spline is null (" + Owner().Name() + ")");
        return;
    }
    if (m_objectToSpawn.empty() || !Platform::Resources::HasTemplate(m_objectToSpawn))
    {
        Platform::Application::Current()->ReportError("Object to spawn on spline is null (" + Owner().Name() + ")");
        return;
    }
    const float step = 1.0f / m_density;
    float t = 0.0f;
    // The end is left out: a density of 4 places copies at t = 0, 0.25, 0.5 and 0.75, so a closed
    // loop gets no double at its joint. Zero or less places none.
    for (int i = 0; static_cast<float>(i) < m_density; ++i)
    {
        Platform::SceneObject* copy = Platform::Resources::Instantiate(m_objectToSpawn, SplineWorldPoint(*spline, t),
                                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &Owner());
        if (copy != nullptr && m_faceDirection)
        {
            // The up direction comes from the placer's own transform, not from the copy.
            const glm::vec3 up = DirectionFromTransform(GetTransform(), static_cast<std::int32_t>(m_rotationDirection));
            Platform::Transform& transform = copy->GetTransform();
            transform.LookAt(transform.Position() + spline->GetVelocity(t), up);
        }
        t += step;
    }
}

}
