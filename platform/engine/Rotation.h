#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Platform {

// Quaternion helpers in the engine's conventions (see Transform.h): degrees, Z-X-Y Euler order,
// +Z forward, +Y up.
class Rotation {
public:
    static glm::quat FromEuler(const glm::vec3& degrees);
    // Angles in [0, 360) as the engine reports them.
    static glm::vec3 ToEuler(const glm::quat& rotation);
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // Rotation whose forward axis is `forward` and whose up is as close to `up` as it can be;
    // identity for a zero forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
    // Rotation turning direction `from` onto direction `to`.
    static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
    // Normalised linear interpolation; t clamped to [0, 1] unless unclamped.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Spherical interpolation; t clamped to [0, 1] unless unclamped.
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Angle between two rotations, degrees in [0, 180].
    static float Angle(const glm::quat& a, const glm::quat& b);
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
};

}
