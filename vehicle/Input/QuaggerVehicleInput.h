#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/spline/SplineComponent.h"
#include "platform/vehiclephysics/VehicleController.h"

class VehicleControllerBase;
class VehicleDriver;

// An older path-following input for the truck, driving `UserVehicleController` and the driver
// figure. Nothing polls its controls; on each restart, when the current stage has a path, it sets
// the controller up on that path and sends `RespawnEvent(0)`. Main thread only.
class QuaggerVehicleInput : public Platform::Component
{
public:
    static constexpr float SPLINE_FORWARD_POS_TO_CHECK = 0.1f;
    static constexpr float CHASE_STEP = 0.01f;

    float m_followDistance = 10.0f;
    Platform::Ref<Platform::VehicleController> m_vehicleController;
    Platform::Ref<Platform::SceneObject> m_chasePointSphere;
    Platform::Ref<VehicleDriver> m_driver;
    Platform::Ref<Platform::SplineComponent> m_currentSpline;
    float m_distanceAlongSpline = 0.0f;
    float m_splineLength = 0.0f;
    float m_splineOffset = 0.0f;
    bool m_handBrake = false;
    Platform::Ref<VehicleControllerBase> m_vehicle;

    void Config(Platform::SplineComponent* path);
    float Throttle();
    float Steering();
    float Handbrake() const { return m_handBrake ? 1.0f : 0.0f; }
    void SetHandbrake(bool on) { m_handBrake = on; }
    void SetOffset(float offset) { m_splineOffset = offset; }
    float distanceAlongSpline() const { return m_distanceAlongSpline; }
    float splineLength() const { return m_splineLength; }
    float AbsolutePosition() const { return m_distanceAlongSpline; }
    float PercentageComplete() const { return m_splineLength > 0.0f ? m_distanceAlongSpline / m_splineLength : 0.0f; }
    float AbsoluteToRelativePosition(float absPos) const;
    Platform::SplineComponent* Spline() const { return m_currentSpline.Get(); }
    void UpdateSplineProgress();
    glm::vec3 GetLocalOffset(glm::vec3 chasePos, float distance) const;
    glm::vec3 SplineTargetPosition();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<Platform::EventConnection> m_subscriptions;
};
