#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/vehiclephysics/FrictionPreset.h"
#include "platform/vehiclephysics/SurfacePreset.h"
#include "platform/vehiclephysics/WheelContact.h"

namespace Platform {

class PhysicsBody;
class PhysicsSimulation;
class VehicleController;
class VehicleGroundDetection;

struct WheelDefinition {
    float radius = 0.45f;              // m, > 0: the physical radius (see WheelController::Radius)
    float mass = 25.0f;                // kg, > 0; spin inertia 0.5 x mass x radius^2
    float suspensionDistance = 0.3f;   // m of travel, > 0
    float springRate = 35000.0f;       // N/m
    float bumpDamping = 2500.0f;       // N s/m while the suspension compresses
    float reboundDamping = 3500.0f;    // N s/m while it extends
    float bumpStopRate = 150000.0f;    // N/m added beyond full compression
    float extraRayLength = 0.2f;       // m the ray reaches below the extended tyre, >= 0
    float steerFactor = 0.0f;          // share of the vehicle's steering angle, -1..1
    float driveFactor = 1.0f;          // share of the drive torque, >= 0 (0: not driven)
    float brakeFactor = 1.0f;          // share of the service-brake torque, >= 0
    float handbrakeFactor = 0.0f;      // share of the handbrake torque, >= 0
    float bearingTorque = 2.0f;        // N m always resisting the spin, >= 0
    uint32_t groundMask = ALL_LAYERS_MASK;  // layers the ray may hit (never its own chassis)
};

// A ray-cast wheel of a VehicleController, on a child object of the vehicle. The wheel's object
// marks the suspension mount: the wheel centre with the suspension fully compressed, taken once
// when the vehicle is created. The ray runs from there down the vehicle's up axis for the travel,
// the radius and the extra length. The wheel's visual object (optional, never the wheel's own
// object, parents unscaled) is placed at the hub and turned by steer and spin after every step.
//
// Stepped by its vehicle inside the physics step; read on the main thread.
class WheelController final : public Component {
public:
    // Slip ratios and angles use at least this speed as reference, m/s, so that slip stays finite
    // near a standstill.
    static constexpr float MIN_SLIP_SPEED = 1.0f;

    explicit WheelController(WheelDefinition definition = {});

    const WheelDefinition& Definition() const { return m_definition; }
    // Takes effect at the next step; the physical radius becomes definition.radius.
    void SetDefinition(const WheelDefinition& definition);

    // The radius without the offset: physical radius - RadiusOffset(), metres.
    float Radius() const { return m_physicalRadius - m_radiusOffset; }
    // Stores radius + RadiusOffset() as the physical radius (at least 1 mm) and rescales the ray.
    void SetRadius(float radius);
    float RadiusOffset() const { return m_radiusOffset; }
    // Changes what Radius() reports, not the physical radius.
    void SetRadiusOffset(float offset);
    float PhysicalRadius() const { return m_physicalRadius; }
    // Travel + physical radius + extra length, metres.
    float RayLength() const;

    // Spin, rad/s, positive rolling forward; steering angle, degrees, positive right.
    float AngularVelocity() const { return m_angularVelocity; }
    float SteerAngle() const { return m_steerAngle; }
    // The wheel's mount in the vehicle's frame, metres.
    glm::vec3 MountPosition() const { return m_mount; }

    // The hub and the wheel's turn (steer, then spin about its axle) after the last step, world.
    glm::vec3 VisualPosition() const { return m_visualPosition; }
    glm::quat VisualRotation() const { return m_visualRotation; }
    SceneObject* Visual() const { return m_visual.Get(); }
    void SetVisual(SceneObject* visual);

    const WheelContact& Contact() const { return m_contact; }
    // The surface under the wheel at the last grounded step (null before any, or where nothing
    // names one) and the friction preset in use (the surface's, else the vehicle's default).
    const std::shared_ptr<const SurfacePreset>& ActiveSurfacePreset() const { return m_surfacePreset; }
    const std::shared_ptr<const FrictionPreset>& ActiveFrictionPreset() const { return m_frictionPreset; }
    // The friction fetched for ActiveFrictionPreset() when it last changed; without a curve the
    // wheel makes no tyre forces.
    const WheelFrictionData& ActiveFrictionData() const { return m_frictionData; }
    // Makes the wheel fetch its friction again at its vehicle's next dynamic step although its friction
    // preset has not changed (the owner's table behind `frictionFetch` changed). Main thread.
    void RequestFrictionRefetch() { m_fetched = false; }

    // The vehicle that steps this wheel; null before the vehicle is created.
    VehicleController* Vehicle() const;

private:
    friend class VehicleController;

    using FrictionFetch = std::function<WheelFrictionData(const WheelController&,
                                                          const std::shared_ptr<const FrictionPreset>&)>;

    struct ChassisState {
        PhysicsPose bodyPose;
        PhysicsBodyId id;
    };

    void Attach(VehicleController& vehicle, glm::vec3 mount);
    // Casts the ray and sets the contact and the suspension force (not yet applied).
    void ScanGround(const PhysicsSimulation& simulation, const PhysicsBody& body, const ChassisState& chassis,
                    float steerAngle, const VehicleGroundDetection& ground);
    // Takes the friction preset of the ground (or `fallback`) and fetches its data on a change.
    void UpdateFrictionPreset(const std::shared_ptr<const FrictionPreset>& fallback, const FrictionFetch& fetch);
    // The friction sub-steps: spins the wheel under drive and brakes and sets the tyre forces.
    void StepFriction(float stepSeconds, int32_t subSteps, float massShare, float driveTorque, float brakeTorque);
    // Applies the suspension and tyre forces of the step to the chassis (and, reversed, to a
    // dynamic ground body).
    void ApplyForces(PhysicsSimulation& simulation, PhysicsBody& body) const;
    void UpdateVisual(const PhysicsPose& bodyPose, const SceneObject& vehicleObject, float stepSeconds);
    float Inertia() const;

    WheelDefinition m_definition;
    Ref<VehicleController> m_vehicle;
    Ref<SceneObject> m_visual;
    glm::vec3 m_mount{0.0f};
    float m_physicalRadius = 0.45f;
    float m_radiusOffset = 0.0f;
    float m_angularVelocity = 0.0f;
    float m_spinAngle = 0.0f;   // radians, wrapped to one turn
    float m_steerAngle = 0.0f;  // degrees
    float m_longitudinalSpeed = 0.0f;  // m/s of the ground under the tyre, this step
    float m_lateralSpeed = 0.0f;
    WheelContact m_contact;
    std::shared_ptr<const SurfacePreset> m_surfacePreset;
    std::shared_ptr<const FrictionPreset> m_frictionPreset;
    std::shared_ptr<const FrictionPreset> m_lastPreset;
    bool m_fetched = false;
    WheelFrictionData m_frictionData;
    glm::vec3 m_visualPosition{0.0f};
    glm::quat m_visualRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}
