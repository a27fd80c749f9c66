#pragma once

#include <limits>
#include <random>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// Scalar, vector and random helpers in the engine's conventions: floats, seconds, colours as linear
// RGBA floats each 0 to 1 (glm::vec4: r, g, b, a). Random draws come from the generator given, or from
// the current application's seeded source (Application::Random), so a seeded run draws the same
// values every time. Functions without a generator read the current application and are main thread
// only; the others are safe on any thread with a generator of its own.
class MathHelpers {
public:
    static constexpr float MIN_SMOOTH_TIME = 1e-4f;

    // Moves `current` towards `target` as a critically damped spring that arrives in about
    // `smoothTime` seconds (at least MIN_SMOOTH_TIME), no faster than `maxSpeed` units per second and
    // never past the target. `currentVelocity` (units per second) is the caller's state from one call
    // to the next; start it at 0. A delta of 0 or less changes nothing and returns `current`.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
        float maxSpeed, float deltaTime);
    // Over the current frame's scaled delta (Time::DeltaTime), with no speed cap.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    // The same for a point: `maxSpeed` caps the length of the step's velocity, and the point never
    // passes the target along the line it approaches on.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
        float smoothTime, float maxSpeed, float deltaTime);
    static glm::vec3 SmoothDamp(
        const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity, float smoothTime);

    // Equal up to the engine's float tolerance: a difference below a millionth of the larger
    // magnitude, or below eight of the smallest denormals near zero. False when either is NaN.
    static bool Approximately(float a, float b);

    // A point uniformly distributed inside the ball of radius 1 about the origin.
    static glm::vec3 InsideUnitSphere(std::mt19937_64& random);
    // From the current application's source; the origin without an application.
    static glm::vec3 InsideUnitSphere();

    // A random colour: hue, saturation and value each drawn uniformly between their limits (hue 0 to 1
    // round the colour wheel, red at both ends), then alpha likewise, in that order.
    static glm::vec4 ColorHSV(std::mt19937_64& random, float hueMin, float hueMax, float saturationMin,
        float saturationMax, float valueMin, float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);
    // From the current application's source; opaque black without an application.
    static glm::vec4 ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f,
        float alphaMax = 1.0f);
};

}
