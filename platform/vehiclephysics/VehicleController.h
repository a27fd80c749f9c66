#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehiclephysics/VehicleAerodynamics.h"
#include "platform/vehiclephysics/VehicleDefinition.h"
#include "platform/vehiclephysics/VehicleFlipOver.h"
#include "platform/vehiclephysics/VehicleGroundDetection.h"
#include "platform/vehiclephysics/VehicleHooks.h"
#include "platform/vehiclephysics/VehicleInputHandler.h"
#include "platform/vehiclephysics/VehiclePowertrain.h"
#include "platform/vehiclephysics/WheelController.h"

namespace Platform {

class PhysicsBody;
class PhysicsWorld;

// A simulated road vehicle: the RigidBody on the same object is its chassis, the WheelControllers
// on its active children (in scene order) are its wheels, and a VehicleInputProvider (set, or else
// found on this object) drives it. It never reaches into other objects: what it learns of the
// ground comes through ray hits and IGroundSurfaceSource answers, and the owner's changes come in
// through VehicleHooks.
//
// Creation runs once, at the component's start or at the first Initialise() call, whichever comes
// first (without a rigid body it is tried again at each fixed step): it finds the chassis and the
// wheels (each wheel's mount is where its object stands then), sets up the modules, runs the
// `created` hook and applies the configured centre of mass.
//
// Each fixed step, in this order:
//   1. the fixed-step hook polls the input provider (outside the solver);
//   2. inside the physics step, before the solver: steering; each wheel casts its ray (never
//      hitting the chassis) and sets its suspension force; for a kinematic chassis nothing more
//      happens. Then the powertrain; each wheel takes the friction preset of its ground (fetching
//      its friction on a change, `frictionFetch`), runs the friction sub-steps and applies its
//      forces; the aerodynamics step (`aerodynamicsStep`); the flip-over righting;
//   3. inside the physics step, after the solver: local acceleration and the wheels' visuals.
// Each frame, in the frame hook: the flip-over frame step (`flipOverStep`).
//
// World frame unless named local; the vehicle frame is its object's. Main thread only. Destroy the
// vehicle before its physics world (services outlive scene objects, so this holds by default).
class VehicleController final : public Component {
public:
    explicit VehicleController(VehicleDefinition definition = {}, VehicleHooks hooks = {});
    ~VehicleController() override;

    // Runs creation now if it has not run; false when there is no physics world or no rigid body
    // on this object (creation is then tried again at the next call).
    bool Initialise();
    bool IsCreated() const { return m_created; }

    const VehicleDefinition& Definition() const { return m_definition; }
    const VehicleHooks& Hooks() const { return m_hooks; }
    // Replaces the hooks; the `created` hook of a vehicle already created never runs.
    void SetHooks(VehicleHooks hooks);

    // The chassis; null when gone.
    RigidBody* Body() const { return m_body.Get(); }
    const std::vector<Ref<WheelController>>& Wheels() const { return m_wheels; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    // m/s. Speed is the velocity's length; signed speed its part along Forward() (negative while
    // moving backwards).
    glm::vec3 Velocity() const;
    glm::vec3 LocalVelocity() const;
    glm::vec3 AngularVelocity() const;
    float Speed() const;
    float SignedSpeed() const;
    // Change of velocity over the last physics step, m/s^2, vehicle frame.
    glm::vec3 LocalAcceleration() const { return m_localAcceleration; }

    // The configured centre of mass, m, vehicle frame. Setting it does not move the body's centre
    // of mass; ApplyCenterOfMass() does.
    glm::vec3 CenterOfMass() const { return m_centerOfMass; }
    void SetCenterOfMass(glm::vec3 localCenter) { m_centerOfMass = localCenter; }
    void ApplyCenterOfMass();
    glm::vec3 Dimensions() const { return m_dimensions; }
    void SetDimensions(glm::vec3 dimensions) { m_dimensions = dimensions; }

    // A drag value kept for the owner's aerodynamics hook; the package's own step does not read
    // it. 100 until set.
    float AirResistance() const { return m_airResistance; }
    void SetAirResistance(float value) { m_airResistance = value; }

    // Damage, 0 (none) .. 1; it adds drag in the package's aerodynamics step while enabled.
    float DamageValue() const { return m_damage; }
    void SetDamageValue(float value);
    bool IsDamageEnabled() const { return m_damageEnabled; }
    void SetDamageEnabled(bool enabled) { m_damageEnabled = enabled; }

    VehicleInputHandler& InputHandler() { return m_inputHandler; }
    const VehicleInputHandler& InputHandler() const { return m_inputHandler; }
    VehiclePowertrain& Powertrain() { return m_powertrain; }
    const VehiclePowertrain& Powertrain() const { return m_powertrain; }
    VehicleGroundDetection& GroundDetection() { return m_groundDetection; }
    const VehicleGroundDetection& GroundDetection() const { return m_groundDetection; }
    VehicleAerodynamics& Aerodynamics() { return m_aerodynamics; }
    const VehicleAerodynamics& Aerodynamics() const { return m_aerodynamics; }
    VehicleFlipOver& FlipOver() { return m_flipOver; }
    const VehicleFlipOver& FlipOver() const { return m_flipOver; }

    const std::shared_ptr<const GroundDetectionPreset>& GetGroundDetectionPreset() const
    {
        return m_groundDetection.Preset();
    }
    void SetGroundDetectionPreset(std::shared_ptr<const GroundDetectionPreset> preset);

    bool IsEngineRunning() const { return m_powertrain.IsEngineRunning(); }
    bool IsStarterActive() const { return m_powertrain.IsStarterActive(); }
    // Degrees, positive right, before each wheel's steer factor.
    float SteerAngle() const { return m_steerAngle; }
    int32_t FrictionSubSteps() const;
    // Steering limit at a speed, degrees.
    float MaxSteerAngleAt(float speed) const;

    void OnStart() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    PhysicsBody* SimulationBody() const;
    PhysicsPose CurrentPose() const;
    void CollectWheels();
    void RemoveStepCallbacks();
    void StepVehicle(float stepSeconds);
    void FinishStep(float stepSeconds);
    void UpdateSteering(const VehicleInput& input, float stepSeconds);
    void StepWheels(PhysicsBody& body, float stepSeconds);

    VehicleDefinition m_definition;
    VehicleHooks m_hooks;
    bool m_created = false;
    PhysicsWorld* m_world = nullptr;
    PhysicsStepCallbackId m_beforeSolver{};
    PhysicsStepCallbackId m_afterSolver{};
    Ref<RigidBody> m_body;
    std::vector<Ref<WheelController>> m_wheels;
    std::vector<WheelController*> m_stepWheels;  // the live wheels of the current step only

    VehicleInputHandler m_inputHandler;
    VehiclePowertrain m_powertrain;
    VehicleGroundDetection m_groundDetection;
    VehicleAerodynamics m_aerodynamics;
    VehicleFlipOver m_flipOver;

    glm::vec3 m_centerOfMass{0.0f};
    glm::vec3 m_dimensions{1.0f};
    float m_airResistance = 100.0f;
    float m_damage = 0.0f;
    bool m_damageEnabled = false;
    float m_steerAngle = 0.0f;
    bool m_stepOpen = false;
    bool m_stepKinematic = false;
    glm::vec3 m_velocityBefore{0.0f};
    glm::vec3 m_localAcceleration{0.0f};
};

}
