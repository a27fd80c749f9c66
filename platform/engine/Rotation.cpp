/*
 * Converts between Euler angles in degrees, axis-angle pairs, directions and quaternions, and
 * blends between rotations, holding no state. The clamped blends limit t and forward to the
 * unclamped ones, and the spherical blend hands nearly equal rotations to the linear one.
 * RotateTowards measures the gap with Angle and covers part of it with SlerpUnclamped. A
 * zero-length axis or direction gives the identity instead of a division by zero.
 */
#include "platform/engine/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace Platform {

namespace {

constexpr float EPSILON = 1e-6f;

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5. fmod keeps the sign of its
// input, hence the added turn.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}

glm::quat Rotation::FromEuler(const glm::vec3& degrees)
{
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor acts first: Z, then X, then Y. ToEuler reads its matrix elements for
    // exactly this order, so the two must change together.
    return glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 Rotation::ToEuler(const glm::quat& rotation)
{
    // The matrix of Ry * Rx * Rz; m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x). Rounding can push it slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 calls use elements scaled by cos(x), which fades to noise near the poles; the
    // limit is reached at about 89.7 degrees of pitch.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; all of it goes to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z)));
}

glm::quat Rotation::AngleAxis(float degrees, const glm::vec3& axis)
{
    const float length = glm::length(axis);
    if (length < EPSILON) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat Rotation::LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    const float length = glm::length(forward);
    if (length < EPSILON) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = forward / length;
    // Up cross forward gives the right axis: +Y cross +Z is +X. Swapping the operands would mirror
    // the basis.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < EPSILON) {
        // Up is parallel to forward: any perpendicular right axis will do; pick a stable one.
        const glm::vec3 fallback = std::abs(z.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
        x = glm::cross(fallback, z);
    }
    // The cross product's length depends on up's length and its angle to forward, so it needs
    // normalising; y below is already of unit length.
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Rotation::FromToRotation(const glm::vec3& from, const glm::vec3& to)
{
    if (glm::length(from) < EPSILON || glm::length(to) < EPSILON) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

glm::quat Rotation::Lerp(const glm::quat& a, const glm::quat& b, float t)
{
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat Rotation::LerpUnclamped(const glm::quat& a, const glm::quat& b, float t)
{
    // q and -q are the same rotation; flipping the sign on a negative dot takes the shorter way
    // round.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    const glm::quat mixed = a * (1.0f - t) + target * t;
    const float length = glm::length(mixed);
    return length < EPSILON ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : mixed / length;
}

glm::quat Rotation::Slerp(const glm::quat& a, const glm::quat& b, float t)
{
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat Rotation::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t)
{
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    const float cosine = std::clamp(glm::dot(a, target), -1.0f, 1.0f);
    // The cosine belongs to half the turn, so this catches rotations under about 3.6 degrees
    // apart, where dividing by a sine near zero would be unstable.
    if (cosine > 0.9995f) {
        return LerpUnclamped(a, target, t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return glm::normalize(a * (std::sin((1.0f - t) * angle) / sine) + target * (std::sin(t * angle) / sine));
}

float Rotation::Angle(const glm::quat& a, const glm::quat& b)
{
    // atan2 of the difference keeps small angles exact, where acos of a dot near 1 loses them.
    const glm::quat difference = glm::conjugate(a) * b;
    const float sine = glm::length(glm::vec3(difference.x, difference.y, difference.z));
    // Taking |w| makes b and -b give the same angle and caps it at 180. For a 90 degree turn both
    // arguments are about 0.707, so atan2 gives 45 and the result is 90.
    return glm::degrees(2.0f * std::atan2(sine, std::abs(difference.w)));
}

glm::quat Rotation::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    if (angle < EPSILON) {
        return to;
    }
    // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 stops it from overshooting
    // the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}
