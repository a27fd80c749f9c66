#pragma once

#include <cstdint>
#include <string>

#include "gameplay/Spline/Spline.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// Places ceil(density) copies of a template (a resource path) along a spline before the first
// frame, under this object, at the spline's world points for t = 0, 1/density, 2/density, ...;
// with `m_faceDirection` each copy looks along the spline's direction from where it stands.
// Without a spline or a template it reports the error and places nothing. Main thread only.
class SplinePlacer : public Platform::Component
{
public:
    enum class DirectionVector : std::int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5,
    };

    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetDensity(float copies) { m_density = copies; }
    void SetObjectToSpawn(std::string templatePath) { m_objectToSpawn = std::move(templatePath); }
    void SetFaceDirection(bool face, DirectionVector up = DirectionVector::UP)
    {
        m_faceDirection = face;
        m_rotationDirection = up;
    }

    void OnStart() override;

private:
    Platform::Ref<Spline> m_spline;
    float m_density = 3.0f;
    std::string m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

// The up vector a direction setting picks from a transform; the zero vector for other values.
glm::vec3 DirectionFromTransform(const Platform::Transform& transform, std::int32_t direction);

// The spline's point at t in world space, whichever space the spline works in.
glm::vec3 SplineWorldPoint(const Spline& spline, float t);

}
