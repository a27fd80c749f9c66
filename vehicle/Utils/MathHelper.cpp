/*
 * Geometry, angle and colour helpers that keep no state of their own. Units differ by group: the
 * angle-between, look-at, normalising, clamping and rounding functions work in degrees, while the
 * circle functions take and return radians. Circle functions with 3D in their name work in the XZ
 * plane, the others in XY. An angle has to be converted before it passes from one group to the
 * other.
 */
#include "vehicle/Utils/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/engine/ColorUtility.h"
#include "platform/engine/MathHelpers.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace
{

constexpr float RAD_TO_DEG = 57.29578f;

// Unsigned angle in degrees between two vectors; 0 when either is too short to have a direction.
template<class Vector>
float UnsignedAngle(const Vector& from, const Vector& to)
{
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    // Rounding can carry the cosine of parallel vectors just past 1, where `acos` gives NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * RAD_TO_DEG;
}

}

glm::vec2 MathHelper::Abs(const glm::vec2& v)
{
    return glm::abs(v);
}

glm::vec3 MathHelper::Abs(const glm::vec3& v)
{
    return glm::abs(v);
}

glm::vec4 MathHelper::Abs(const glm::vec4& v)
{
    return glm::abs(v);
}

// Values outside the input range extrapolate: 15 from 0..10 to 100..200 gives 250. The input ends
// must differ, as their difference is the divisor.
float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // The output range may run downwards, and `std::clamp` needs its bounds in order. Mapping 12
    // from 0..10 to 1..0 gives -0.2, which is held at 0.
    return std::clamp(mapped, std::min(outMin, outMax), std::max(outMin, outMax));
}

// The same line as `MapFloatUnclamped`, but dividing first; it does not clamp either, and `from1`
// and `to1` must differ.
float MathHelper::Remap(float value, float from1, float to1, float from2, float to2)
{
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

// Takes one multiplication per step of `n`, and an `n` of 0 or less gives 1. Negative bases work
// through the wrap: -2 to the power 3 is -8.
std::int64_t MathHelper::LongPower(std::int64_t a, std::int32_t n)
{
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined.
    std::uint64_t result = 1;
    const std::uint64_t base = static_cast<std::uint64_t>(a);
    for (std::int32_t i = 0; i < n; ++i)
    {
        result *= base;
    }
    return static_cast<std::int64_t>(result);
}

float MathHelper::AngleBetween(const glm::vec2& vec1, const glm::vec2& vec2)
{
    const float angle = UnsignedAngle(glm::vec2(1.0f, 0.0f), vec2 - vec1);
    // The unsigned angle to the x axis runs from 0 to 180, so the sign comes from y: from (0, 0)
    // to (0, -1) gives -90. Coinciding points give 0.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const glm::vec3& vec1, const glm::vec3& vec2)
{
    const glm::vec3 d = vec2 - vec1;
    const float angle = UnsignedAngle(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(d.x, d.y, 0.0f));
    return vec2.z < vec1.z ? -angle : angle;
}

glm::vec3 MathHelper::DirectionTo(const glm::vec3& from, const glm::vec3& target)
{
    const glm::vec3 offset = target - from;
    const float length = glm::length(offset);
    // Coinciding points give a zero vector, where a plain normalise would divide by zero.
    return length > 0.0f ? offset / length : glm::vec3(0.0f);
}

glm::vec3 MathHelper::PerpendicularVector2D(const glm::vec3& vector, bool left)
{
    return left ? glm::vec3(vector.y, -vector.x, 0.0f) : glm::vec3(-vector.y, vector.x, 0.0f);
}

glm::vec3 MathHelper::RotateDirectionByAngle(const glm::vec3& direction, float angle)
{
    return Platform::Rotation::AngleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)) * direction;
}

glm::quat MathHelper::LookAt2D(const glm::vec3& from, const glm::vec3& target)
{
    const glm::vec3 d = from - target;
    // The offset points away from the target, and the 90 degrees bring the local y axis onto it,
    // so the object's -y side faces the target. From (0, 5) to the origin the offset's angle is 90
    // and the rotation 0.
    const float degrees = std::atan2(d.y, d.x) * RAD_TO_DEG - 90.0f;
    return Platform::Rotation::AngleAxis(degrees, glm::vec3(0.0f, 0.0f, 1.0f));
}

float MathHelper::AngleOnCircle(const glm::vec2& circleCenter, const glm::vec2& pointOnCircle)
{
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const glm::vec3& circleCenter, const glm::vec3& point)
{
    return AngleOnCircle(glm::vec2(circleCenter.x, circleCenter.z), glm::vec2(point.x, point.z));
}

glm::vec3 MathHelper::MoveInCircle(const glm::vec3& circleCenter, float radius, float angleOnCircle,
                                   float angularVelocity, bool clockWise)
{
    // Only the point is returned, so the caller has to advance its own angle by the same step for
    // the next frame.
    const float a = angleOnCircle + (clockWise ? -1.0f : 1.0f) * angularVelocity * Platform::Time::DeltaTime();
    return glm::vec3(circleCenter.x + std::cos(a) * radius, circleCenter.y + std::sin(a) * radius, 0.0f);
}

glm::vec3 MathHelper::MoveInCircleByAngle3D(const glm::vec3& circleCenter, float startAngle, float angle)
{
    return PointOnCircle3D(circleCenter, startAngle + angle);
}

glm::vec3 MathHelper::PointOnCircle(const glm::vec3& circleCenter, float angle)
{
    return glm::vec3(std::cos(angle) + circleCenter.x, std::sin(angle) + circleCenter.y, 0.0f);
}

glm::vec3 MathHelper::PointOnCircle3D(const glm::vec3& circleCenter, float angle)
{
    return glm::vec3(std::cos(angle) + circleCenter.x, 0.0f, std::sin(angle) + circleCenter.z);
}

// Only the heading in the XZ plane is kept: the result has length 1 and y 0, so (3, 0, 0) turned
// by a quarter circle becomes (0, 0, 1).
glm::vec3 MathHelper::RotateByAngle(const glm::vec3& vector, float angle)
{
    const glm::vec3 zero(0.0f);
    return MoveInCircleByAngle3D(zero, AngleOnCircle3D(zero, vector), angle);
}

Platform::Transform* MathHelper::GetClosest(const glm::vec3& referencePoint,
                                            const std::vector<Platform::Transform*>& objects, float maxDistance)
{
    Platform::Transform* closest = nullptr;
    // Starting from the limit makes it exclusive: an object exactly `maxDistance` away is not
    // found, and null is returned when none is nearer. On a tie the earlier object stays.
    float closestDistance = maxDistance;
    for (Platform::Transform* object : objects)
    {
        if (object == nullptr)
        {
            continue;
        }
        const float distance = glm::distance(object->Position(), referencePoint);
        if (distance < closestDistance)
        {
            closest = object;
            closestDistance = distance;
        }
    }
    return closest;
}

glm::vec3 MathHelper::GetClosest(const glm::vec3& referencePoint, const std::vector<glm::vec3>& points)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // This value comes back for an empty list, so callers can tell it from a finite point.
    glm::vec3 closest(-infinity);
    float closestDistance = infinity;
    for (const glm::vec3& point : points)
    {
        const float distance = glm::distance(point, referencePoint);
        if (distance < closestDistance)
        {
            closest = point;
            closestDistance = distance;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle)
{
    const float remainder = std::fmod(eulerAngle, 360.0f);
    // `fmod` keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    return remainder < 0.0f ? remainder + 360.0f : remainder;
}

float MathHelper::ClampAngle(float angle, float min, float max)
{
    // Finds the turn whose limits lie nearest the angle, so the result stays in that turn. With
    // limits -30..30, an angle of 300 gives one turn, the limits become 330..390 and the result is
    // 330. `min` must not exceed `max`.
    const float turns = std::floor((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f);
    const float k = static_cast<float>(static_cast<std::int64_t>(turns)) * 360.0f;
    return std::clamp(angle, k + min, k + max);
}

glm::quat MathHelper::RoundRotation2D(const glm::quat& rotation, float anglePrecision)
{
    const float z = Platform::Rotation::ToEuler(rotation).z;
    const float lo = std::floor(z / anglePrecision) * anglePrecision;
    const float hi = std::ceil(z / anglePrecision) * anglePrecision;
    // Picks the nearer multiple, and the upper one on a tie: with a precision of 15, 47 becomes 45
    // and 52.5 becomes 60. The precision must not be 0, and only the z rotation survives.
    const float rounded = std::abs(lo - z) < std::abs(hi - z) ? lo : hi;
    return Platform::Rotation::AngleAxis(rounded, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 MathHelper::LimitMagnitude(const glm::vec3& v, float maxMagnitude)
{
    // Comparing squares saves the root for vectors within the limit. A zero vector never passes
    // this test, so the normalise below has a length to divide by.
    if (glm::dot(v, v) > maxMagnitude * maxMagnitude)
    {
        return glm::normalize(v) * maxMagnitude;
    }
    return v;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue)
{
    if (minKey == maxKey)
    {
        // The division below would be 0 / 0 at the key: a step reads as the caller means it.
        return key < minKey ? minValue : maxValue;
    }
    // Keys may also run downwards: key 2 between 10 and 0 gives -8 / -10 = 0.8.
    const float t = std::clamp((key - minKey) / (maxKey - minKey), 0.0f, 1.0f);
    return minValue + (maxValue - minValue) * t;
}

glm::vec4 MathHelper::MakeRandomColour()
{
    return Platform::MathHelpers::ColorHSV(0.0f, 0.8f, 0.5f, 0.8f, 0.8f, 1.0f);
}

glm::vec4 MathHelper::HexToColor(std::string_view hexCode)
{
    glm::vec4 colour(0.0f);
    // The parser gets the text with the hash in front, so callers pass the digits without one.
    std::string text = "#";
    text.append(hexCode);
    if (!Platform::ColorUtility::TryParseHtmlString(text, colour))
    {
        // Text that does not parse gives all zeros, whatever the parser left in `colour`.
        return glm::vec4(0.0f);
    }
    return colour;
}

std::string MathHelper::ColorToHex(const glm::vec4& colour)
{
    return Platform::ColorUtility::ToHtmlStringRGBA(colour);
}

bool MathHelper::AreColoursEqual(const glm::vec4& colour1, const glm::vec4& colour2, float tolerance)
{
    for (int channel = 0; channel < 4; ++channel)
    {
        // The negated test makes a NaN channel count as different. The tolerance is strict, so
        // with 0 even identical colours are unequal.
        if (!(std::abs(colour1[channel] - colour2[channel]) < tolerance))
        {
            return false;
        }
    }
    return true;
}
