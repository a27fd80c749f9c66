#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Ref.h"
#include "platform/spline/SplinePath.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"

namespace VehicleTest {

// Test double of a driver: answers throttle, brakes and handbrake as set, and steers towards the
// point of a path a fixed distance ahead of the path point nearest the vehicle (the horizontal
// angle to it times a gain, clamped; positive right). Counts its polls.
class ScriptedInputProvider final : public Platform::VehicleInputProvider {
public:
    float throttle = 0.0f;
    float brakes = 0.0f;
    float handbrake = 0.0f;
    float fixedSteering = 0.0f;              // used while no path is set
    const Platform::SplinePath* path = nullptr;
    float lookAheadMetres = 12.0f;
    float steeringGain = 3.0f;
    bool flipOver = false;
    Platform::Ref<Platform::VehicleController> vehicle;
    int polls = 0;

    float Throttle() override
    {
        ++polls;
        return throttle;
    }
    float Brakes() override { return brakes; }
    float Handbrake() override { return handbrake; }
    bool FlipOver() override { return flipOver; }

    float Steering() override
    {
        const Platform::VehicleController* controller = vehicle.Get();
        if (path == nullptr || controller == nullptr) {
            return fixedSteering;
        }
        const glm::vec3 position = controller->Position();
        const glm::vec3 flat(position.x, 0.0f, position.z);
        const float nearest = path->NearestDistance(flat);
        const glm::vec3 target = path->PointAtDistance(nearest + lookAheadMetres);
        glm::vec3 toTarget(target.x - position.x, 0.0f, target.z - position.z);
        glm::vec3 forward = controller->Forward();
        forward.y = 0.0f;
        if (glm::length(toTarget) < 1.0e-3f || glm::length(forward) < 1.0e-3f) {
            return 0.0f;
        }
        toTarget = glm::normalize(toTarget);
        forward = glm::normalize(forward);
        float angle = std::asin(std::clamp(glm::cross(forward, toTarget).y, -1.0f, 1.0f));
        if (glm::dot(forward, toTarget) < 0.0f) {
            angle = angle >= 0.0f ? 3.14159265f - angle : -3.14159265f - angle;
        }
        return std::clamp(steeringGain * angle, -1.0f, 1.0f);
    }
};

}
