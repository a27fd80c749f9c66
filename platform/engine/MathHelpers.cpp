#include "platform/engine/MathHelpers.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/ColorUtility.h"
#include "platform/engine/Time.h"

namespace Platform {
namespace {

// 1 / (1 + x + 0.48 x^2 + 0.235 x^3) stands in for exp(-x), the decay of a critically damped spring
// over a step: within a fraction of a percent for the steps of a frame, cheap, and never negative
// however long the step, so a slow frame cannot make the spring ring.
float SpringDecay(float omegaDelta)
{
    const float x = omegaDelta;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Uniform in [0, 1], drawn as Application::RandomValue draws, so both sources agree.
float UnitDraw(std::mt19937_64& random)
{
    return static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(random));
}

float Between(float low, float high, float t)
{
    return low + (high - low) * t;
}

}

float MathHelpers::SmoothDamp(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega * deltaTime);
    // Capping the distance still to go caps the speed: the spring would cover it in about smoothTime.
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float reachableTarget = current - change;
    const float impulse = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * impulse) * decay;
    float output = reachableTarget + (change + impulse) * decay;
    // A large step (or a velocity carried in from elsewhere) could carry the value past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

float MathHelpers::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime)
{
    return SmoothDamp(
        current, target, currentVelocity, smoothTime, std::numeric_limits<float>::infinity(), Time::DeltaTime());
}

glm::vec3 MathHelpers::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
    float smoothTime, float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega * deltaTime);
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    glm::vec3 change = current - target;
    const float changeSquared = glm::dot(change, change);
    if (changeSquared > maxChange * maxChange) {
        change *= maxChange / std::sqrt(changeSquared);
    }
    const glm::vec3 reachableTarget = current - change;
    const glm::vec3 impulse = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * impulse) * decay;
    glm::vec3 output = reachableTarget + (change + impulse) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

glm::vec3 MathHelpers::SmoothDamp(
    const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity, float smoothTime)
{
    return SmoothDamp(
        current, target, currentVelocity, smoothTime, std::numeric_limits<float>::infinity(), Time::DeltaTime());
}

bool MathHelpers::Approximately(float a, float b)
{
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

glm::vec3 MathHelpers::InsideUnitSphere(std::mt19937_64& random)
{
    // Rejection from the enclosing cube keeps the distribution uniform by volume; a little over half
    // the draws land inside.
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (;;) {
        const float x = coordinate(random);
        const float y = coordinate(random);
        const float z = coordinate(random);
        const glm::vec3 point(x, y, z);
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 MathHelpers::InsideUnitSphere()
{
    Application* app = Application::Current();
    return app != nullptr ? InsideUnitSphere(app->Random()) : glm::vec3(0.0f);
}

glm::vec4 MathHelpers::ColorHSV(std::mt19937_64& random, float hueMin, float hueMax, float saturationMin,
    float saturationMax, float valueMin, float valueMax, float alphaMin, float alphaMax)
{
    const float hue = Between(hueMin, hueMax, UnitDraw(random));
    const float saturation = Between(saturationMin, saturationMax, UnitDraw(random));
    const float value = Between(valueMin, valueMax, UnitDraw(random));
    glm::vec4 colour = ColorUtility::HSVToRGB(hue, saturation, value);
    colour.a = Between(alphaMin, alphaMax, UnitDraw(random));
    return colour;
}

glm::vec4 MathHelpers::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
    float valueMin, float valueMax, float alphaMin, float alphaMax)
{
    Application* app = Application::Current();
    if (app == nullptr) {
        return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return ColorHSV(
        app->Random(), hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin, alphaMax);
}

}
