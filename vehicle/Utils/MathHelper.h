#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform
{
class Transform;
}

// Vector, angle, circle, colour and integer helpers of the game. Everything is pure except
// `MoveInCircle` (reads the frame time) and `MakeRandomColour` (draws from the application's seeded
// source). Angles are degrees unless a function says radians; colours are RGBA floats in [0, 1].
// Main thread only for the two that read the application; the rest are safe anywhere.
class MathHelper
{
public:
    MathHelper() = delete;

    static glm::vec2 Abs(const glm::vec2& v);
    static glm::vec3 Abs(const glm::vec3& v);
    static glm::vec4 Abs(const glm::vec4& v);

    // Linear map of [inMin, inMax] onto [outMin, outMax]; the clamped form keeps the result in
    // [outMin, outMax] (either order of the bounds).
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // `a` multiplied `n` times starting from 1, wrapping in 64 bits. A negative `n` counts as 0.
    static std::int64_t LongPower(std::int64_t a, std::int32_t n);

    // Unsigned angle between +x and vec2 - vec1, negated when vec2 lies below vec1 (y, or z in 3D,
    // where the difference is flattened onto x-y). 0 for equal points.
    static float AngleBetween(const glm::vec2& vec1, const glm::vec2& vec2);
    static float AngleBetween3D(const glm::vec3& vec1, const glm::vec3& vec2);

    // Unit vector from `from` towards `target`; the zero vector when the two points are equal.
    static glm::vec3 DirectionTo(const glm::vec3& from, const glm::vec3& target);
    static glm::vec3 PerpendicularVector2D(const glm::vec3& vector, bool left);
    // Turned `angle` degrees about z.
    static glm::vec3 RotateDirectionByAngle(const glm::vec3& direction, float angle);
    // Rotation about z pointing the sprite's up from `target` towards `from`.
    static glm::quat LookAt2D(const glm::vec3& from, const glm::vec3& target);

    // Radians.
    static float AngleOnCircle(const glm::vec2& circleCenter, const glm::vec2& pointOnCircle);
    static float AngleOnCircle3D(const glm::vec3& circleCenter, const glm::vec3& point);
    // One frame's move along a circle in the x-y plane at `angularVelocity` radians per second.
    static glm::vec3 MoveInCircle(const glm::vec3& circleCenter, float radius, float angleOnCircle,
                                  float angularVelocity, bool clockWise);
    // Points of the unit circle about the centre: x-z for the 3D forms, x-y otherwise. Radians.
    static glm::vec3 MoveInCircleByAngle3D(const glm::vec3& circleCenter, float startAngle, float angle);
    static glm::vec3 PointOnCircle(const glm::vec3& circleCenter, float angle);
    static glm::vec3 PointOnCircle3D(const glm::vec3& circleCenter, float angle);
    // The unit x-z heading of `vector` turned `angle` radians further (length and height dropped).
    static glm::vec3 RotateByAngle(const glm::vec3& vector, float angle);

    // The nearest of the objects strictly closer than `maxDistance`, the first on ties; null when
    // none qualifies. Null entries are skipped.
    static Platform::Transform* GetClosest(const glm::vec3& referencePoint,
                                           const std::vector<Platform::Transform*>& objects, float maxDistance);
    // The nearest point, the first on ties; (-inf, -inf, -inf) for no points.
    static glm::vec3 GetClosest(const glm::vec3& referencePoint, const std::vector<glm::vec3>& points);

    // In [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // Clamped to [min, max] shifted by whole turns to the window centred on (min + max) / 2.
    static float ClampAngle(float angle, float min, float max);
    // The z turn rounded to a multiple of `anglePrecision` degrees, ties up; x and y turns dropped.
    static glm::quat RoundRotation2D(const glm::quat& rotation, float anglePrecision);

    static glm::vec3 LimitMagnitude(const glm::vec3& v, float maxMagnitude);
    // minValue below minKey, maxValue at and above maxKey, linear between. With equal keys the
    // step is at the key: minValue below it, maxValue from it on.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);

    // Hue in [0, 0.8], saturation [0.5, 0.8], value [0.8, 1], opaque.
    static glm::vec4 MakeRandomColour();
    // "RGB", "RGBA", "RRGGBB" or "RRGGBBAA" without "#"; (0, 0, 0, 0) when it does not parse.
    static glm::vec4 HexToColor(std::string_view hexCode);
    // Eight upper-case digits RRGGBBAA.
    static std::string ColorToHex(const glm::vec4& colour);
    // Each channel differs by strictly less than `tolerance`.
    static bool AreColoursEqual(const glm::vec4& colour1, const glm::vec4& colour2, float tolerance);
};
