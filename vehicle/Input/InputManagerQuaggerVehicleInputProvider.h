#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/spline/SplineComponent.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"

class VehicleDriver;

// The truck's controls for the vehicle package, under one finger: finger 0 held opens the throttle
// while the run is under way and the tank is not empty; the truck steers itself towards a chase
// point that runs ahead along the current stage's path, pushed sideways by the on-screen wheel's
// `Steer` angle. It owns the truck's distance along the path (the game's progress measure) and
// respawns the truck behind a fade when it leaves the path's corridor.
//
// Axes: y up, +x to the right of a direction along +z. Main thread only; the package polls it from
// the truck's fixed step.
class InputManagerQuaggerVehicleInputProvider : public Platform::VehicleInputProvider
{
public:
    static constexpr float HAPTICS_TIMER = 0.25f;
    static constexpr float SPLINE_FORWARD_POS_TO_CHECK = 0.1f;
    // Chase-point advance per look-ahead step, metres.
    static constexpr float CHASE_STEP = 0.01f;
    // Metres kept between a skipped look-ahead step's bound and the look-ahead distance, far above
    // the arc-length error of the path and the rounding of world points near the origin.
    static constexpr double CHASE_ROUNDING_ROOM = 0.01;
    static constexpr const char* RESPAWN_TRANSITION_PATH =
        "Prefabs/Popups/PopUpRespawnTransition";  // the fade's own path

    bool mouseInput = true;
    float m_followDistance = 0.0f;
    Platform::Ref<Platform::VehicleController> m_vehicleController;
    Platform::Ref<Platform::SceneObject> m_chasePointSphere;
    Platform::Ref<VehicleDriver> m_driver;
    float m_distanceAlongSpline = 0.0f;
    bool m_handbrakeOn = false;
    bool m_doingCountdown = false;
    bool m_respawning = false;
    float m_steerAmount = 0.0f;
    float m_hapticsTimer = 0.0f;
    float m_lastNearestSplinePos = 0.0f;

    float Throttle() override;
    float Steering() override;
    float Handbrake() override { return m_handbrakeOn ? 1.0f : 0.0f; }

    float distanceAlongSpline() const { return m_distanceAlongSpline; }
    float AbsolutePosition() const { return m_distanceAlongSpline; }
    // The current stage's path; null without a current stage.
    Platform::SplineComponent* Spline() const;
    float AbsoluteToRelativePosition(float absPos) const;
    void ResetDistanceAlongSpline();
    void SetPositionAlongSpline(float dist) { m_distanceAlongSpline = dist; }
    void SetHandbrake(bool on) { m_handbrakeOn = on; }
    void ResetDistanceToClosestSplitePosition();
    glm::vec3 GetLocalOffset(glm::vec3 chasePos, float distance) const;

    // The look-ahead walk: from `distance` (whose point is `start`) in CHASE_STEP steps along the path
    // until the step's point lies `lookAhead` or more from `truck` on the ground plane, or the path
    // ends. Returns that point and leaves `distance` at its step.
    static glm::vec3 WalkToLookAhead(const Platform::SplineComponent& path, glm::vec3 truck, float lookAhead,
                                     glm::vec3 start, float& distance);
    // The chase target of this poll (advances the distance); zero without a current stage.
    glm::vec3 SplineTargetPosition();
    // The steering rule from a target: clamp(5 x signed angle, -1, 1), +1 for a target straight
    // behind; positive to the right of `forward`.
    static float SteeringTowards(glm::vec3 position, glm::vec3 forward, glm::vec3 target);
    // The side push of a chase point moved from `from` to `to` for a wheel amount.
    static glm::vec3 SidePush(glm::vec3 from, glm::vec3 to, float steerAmount);

    // The corridor rule for a truck `distanceFromPath` away whose nearest path distance is
    // `nearestDistance`: records a good distance inside the inner limit, starts the off-course
    // respawn beyond the outer one. Only while the run is under way and no blocking pop-up shows.
    void CheckCorridor(float distanceFromPath, float nearestDistance);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void UpdateThrottleHaptics();
    void FinishRespawn();
    glm::vec3 TruckPosition() const;
    glm::vec3 TruckForward() const;

    std::vector<Platform::EventConnection> m_subscriptions;
};
