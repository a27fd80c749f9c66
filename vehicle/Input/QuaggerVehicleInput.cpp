/*
 * Follows a path by chasing a point ahead of the truck, much like
 * InputManagerQuaggerVehicleInputProvider, whose steering rule it reuses. Config must supply the
 * path first; without one the target is the world origin and the progress stands still. Steering
 * then moves m_distanceAlongSpline forward, has the vehicle update its own progress and passes the
 * result to the driver as well as the caller.
 */
#include "vehicle/Input/QuaggerVehicleInput.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Truck/UserVehicleController.h"
#include "vehicle/Truck/VehicleDriver.h"

namespace
{

// -90 degrees about the vertical axis: the left of a direction.
glm::vec3 LeftOf(glm::vec3 direction)
{
    return glm::vec3(-direction.z, direction.y, direction.x);
}

}

void QuaggerVehicleInput::OnCreated()
{
    m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] {
        ::LevelStage* stage = LevelManager::LevelStage();
        if (stage != nullptr && stage->Spline() != nullptr)
        {
            // The path and controller are set up before the respawn event, so its handlers find
            // them in place.
            Config(stage->Spline());
            GameplayEvents::SendRespawnEvent(0.0f);
        }
    }));
}

void QuaggerVehicleInput::OnDestroyed()
{
    m_subscriptions.clear();
}

void QuaggerVehicleInput::Config(Platform::SplineComponent* path)
{
    // Stored before Setup, so a controller that asks this component for its path there gets the
    // new one.
    m_currentSpline = path;
    UserVehicleController* controller = Owner().GetComponent<UserVehicleController>();
    // Assigned even when null, so a missing controller clears the old reference and Throttle
    // returns 0.
    m_vehicle = controller;
    if (controller != nullptr)
    {
        controller->Setup(this);
    }
}

float QuaggerVehicleInput::Throttle()
{
    VehicleControllerBase* vehicle = m_vehicle.Get();
    return vehicle != nullptr ? vehicle->GetInput() : 0.0f;
}

float QuaggerVehicleInput::AbsoluteToRelativePosition(float absPos) const
{
    const Platform::SplineComponent* path = m_currentSpline.Get();
    return path != nullptr && path->Length() > 0.0f ? std::clamp(absPos / path->Length(), 0.0f, 1.0f) : 0.0f;
}

void QuaggerVehicleInput::UpdateSplineProgress()
{
    if (VehicleControllerBase* vehicle = m_vehicle.Get())
    {
        vehicle->UpdateSplineProgress();
    }
}

glm::vec3 QuaggerVehicleInput::GetLocalOffset(glm::vec3, float distance) const
{
    const Platform::SplineComponent* path = m_currentSpline.Get();
    if (path == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec3 step =
        path->WorldPointAtDistance(distance + SPLINE_FORWARD_POS_TO_CHECK) - path->WorldPointAtDistance(distance);
    const float length = glm::length(step);
    // A positive offset moves to the left: on a path along +z, an offset of 2 gives (-2, 0, 0).
    // Where the two points coincide there is no direction, so the offset is dropped.
    return length > 0.0f ? LeftOf(step / length) * m_splineOffset : glm::vec3(0.0f);
}

glm::vec3 QuaggerVehicleInput::SplineTargetPosition()
{
    const Platform::SplineComponent* path = m_currentSpline.Get();
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    if (path == nullptr)
    {
        return glm::vec3(0.0f);
    }
    // Refreshed on each call because PercentageComplete divides by it; until the first call that
    // returns 0.
    m_splineLength = path->Length();
    const glm::vec3 truck = vehicle != nullptr ? vehicle->Position() : Owner().GetTransform().Position();
    glm::vec3 chase = path->WorldPointAtDistance(m_distanceAlongSpline);
    // Each step evaluates the path. On a straight path, going from the truck's own position to a
    // follow distance of 10 takes about 1000 steps of 0.01; later calls only make up what the
    // truck has covered since.
    while (m_distanceAlongSpline < m_splineLength)
    {
        if (glm::length(glm::vec2(chase.x - truck.x, chase.z - truck.z)) >= m_followDistance)
        {
            break;
        }
        m_distanceAlongSpline += CHASE_STEP;
        chase = path->WorldPointAtDistance(m_distanceAlongSpline);
    }
    // Called after the walk, so the vehicle updates against the distance just reached.
    UpdateSplineProgress();
    return chase + GetLocalOffset(chase, m_distanceAlongSpline);
}

float QuaggerVehicleInput::Steering()
{
    const glm::vec3 target = SplineTargetPosition();
    if (Platform::SceneObject* marker = m_chasePointSphere.Get())
    {
        marker->GetTransform().SetPosition(target);
    }
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    const glm::vec3 position = vehicle != nullptr ? vehicle->Position() : Owner().GetTransform().Position();
    const glm::vec3 forward = vehicle != nullptr ? vehicle->Forward() : Owner().GetTransform().Forward();
    // The position is read again here, but the target already includes the side offset, so the
    // truck steers parallel to the path, not back onto it.
    const float steering = InputManagerQuaggerVehicleInputProvider::SteeringTowards(position, forward, target);
    if (VehicleDriver* driver = m_driver.Get())
    {
        driver->SetSteeringDirection(steering);
    }
    return steering;
}
