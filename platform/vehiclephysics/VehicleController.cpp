/*
 * Drives a wheeled vehicle from two callbacks around the physics solver. Initialise binds the
 * world, body and wheels and registers the callbacks; OnFixedStep retries it until it succeeds and
 * then polls the input. Before the solver, StepVehicle steers, scans the ground and, unless the
 * body is kinematic, applies the wheel, aerodynamic and flip-over forces. After it, FinishStep
 * measures the acceleration and updates the wheel visuals. The m_step fields and m_velocityBefore
 * carry one step's state from the first callback to the second.
 */
#include "platform/vehiclephysics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace Platform {

namespace {

constexpr int32_t MAX_FRICTION_SUB_STEPS = 64;
const glm::vec3 WORLD_UP(0.0f, 1.0f, 0.0f);

// The position of `object` in the unscaled frame of `ancestor` (which must be above it).
glm::vec3 PositionBelow(const SceneObject& object, const SceneObject& ancestor)
{
    // Climbs from the object towards the ancestor, applying each level's scale, rotation and
    // offset, and stops before the ancestor's own transform. A wheel at (1, 0, 0) under an
    // unrotated axle at (0, 0, 2) with scale 2 ends at (2, 0, 2).
    glm::vec3 position(0.0f);
    for (const SceneObject* current = &object; current != nullptr && current != &ancestor;
         current = current->Parent()) {
        const Transform& transform = current->GetTransform();
        position = transform.LocalPosition() + transform.LocalRotation() * (transform.LocalScale() * position);
    }
    return position;
}

}

VehicleController::VehicleController(VehicleDefinition definition, VehicleHooks hooks)
    : m_definition(std::move(definition))
    , m_hooks(std::move(hooks))
    , m_powertrain(m_definition.powertrain)
    , m_aerodynamics(m_definition.aerodynamics)
    , m_flipOver(m_definition.flipOver)
    , m_centerOfMass(m_definition.centerOfMass)
    , m_dimensions(m_definition.dimensions)
    , m_damageEnabled(m_definition.damageEnabled)
{
    m_groundDetection.SetPreset(m_definition.groundDetectionPreset);
}

// The registered callbacks capture `this`, so they must be gone before the object is.
VehicleController::~VehicleController()
{
    RemoveStepCallbacks();
}

// Fails before anything is registered when the world or the rigid body is absent, so it can be
// called again later. Once it has succeeded, further calls return true and do nothing.
bool VehicleController::Initialise()
{
    if (m_created) {
        return true;
    }
    m_world = PhysicsWorld::Current();
    RigidBody* body = GetComponent<RigidBody>();
    if (m_world == nullptr || body == nullptr) {
        return false;
    }
    m_body = Ref<RigidBody>(body);
    CollectWheels();
    // A provider that was set beforehand is kept; only an empty slot is filled from this object's
    // components.
    if (!m_inputHandler.Provider()) {
        m_inputHandler.SetProvider(Ref<VehicleInputProvider>(GetComponent<VehicleInputProvider>()));
    }
    m_groundDetection.SetWorld(m_world);

    PhysicsSimulation& simulation = m_world->Simulation();
    m_beforeSolver = simulation.AddStepCallback(PhysicsStepPhase::BeforeSolver,
                                                [this](float stepSeconds) { StepVehicle(stepSeconds); });
    m_afterSolver = simulation.AddStepCallback(PhysicsStepPhase::AfterSolver,
                                               [this](float stepSeconds) { FinishStep(stepSeconds); });
    // Set before the hook runs, so a hook that calls Initialise returns at once instead of
    // registering the callbacks twice.
    m_created = true;
    if (m_hooks.created) {
        m_hooks.created(*this);
    }
    // Comes after the hook, so that the body receives whatever centre the hook leaves in
    // m_centerOfMass.
    ApplyCenterOfMass();
    return true;
}

void VehicleController::SetHooks(VehicleHooks hooks)
{
    m_hooks = std::move(hooks);
}

void VehicleController::CollectWheels()
{
    m_wheels.clear();
    std::vector<WheelController*> found;
    Owner().GetComponentsInChildren(found);
    for (WheelController* wheel : found) {
        wheel->Attach(*this, PositionBelow(wheel->Owner(), Owner()));
        m_wheels.emplace_back(wheel);
    }
    // A step uses at most one entry per collected wheel, so filling the list during a step needs
    // no allocation.
    m_stepWheels.reserve(m_wheels.size());
}

void VehicleController::RemoveStepCallbacks()
{
    if (m_world != nullptr) {
        m_world->Simulation().RemoveStepCallback(m_beforeSolver);
        m_world->Simulation().RemoveStepCallback(m_afterSolver);
    }
    // Resetting the handles lets OnDestroyed and the destructor both call this without passing a
    // used handle twice.
    m_beforeSolver = {};
    m_afterSolver = {};
}

void VehicleController::ApplyCenterOfMass()
{
    if (RigidBody* body = m_body.Get()) {
        body->SetCenterOfMass(m_centerOfMass);
    }
}

void VehicleController::SetDamageValue(float value)
{
    // std::clamp would pass a NaN through, so it is caught first.
    m_damage = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void VehicleController::SetGroundDetectionPreset(std::shared_ptr<const GroundDetectionPreset> preset)
{
    m_groundDetection.SetPreset(std::move(preset));
}

int32_t VehicleController::FrictionSubSteps() const
{
    return std::clamp(m_definition.frictionSubSteps, 1, MAX_FRICTION_SUB_STEPS);
}

float VehicleController::MaxSteerAngleAt(float speed) const
{
    // Blends linearly from the low-speed to the high-speed angle, forwards and in reverse alike.
    // With 35 and 10 degrees and a high-speed mark of 30, a speed of 15 gives t = 0.5 and 22.5
    // degrees. A mark of zero or less selects the high-speed angle at every speed.
    const float t = m_definition.highSpeedSteerSpeed > 0.0f
                        ? std::clamp(std::abs(speed) / m_definition.highSpeedSteerSpeed, 0.0f, 1.0f)
                        : 1.0f;
    const float low = m_definition.maxSteerAngle;
    const float angle = low + (m_definition.highSpeedSteerAngle - low) * t;
    return std::clamp(angle, 0.0f, 80.0f);
}

PhysicsBody* VehicleController::SimulationBody() const
{
    const RigidBody* body = m_body.Get();
    return body != nullptr ? body->SimulationBody() : nullptr;
}

PhysicsPose VehicleController::CurrentPose() const
{
    // The simulation body's pose comes first, so that forces computed during a step match the
    // state being solved. The transform answers only while there is no such body.
    if (const PhysicsBody* body = SimulationBody()) {
        return body->Pose();
    }
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation()};
}

glm::vec3 VehicleController::Position() const
{
    return CurrentPose().position;
}

glm::quat VehicleController::Rotation() const
{
    return CurrentPose().rotation;
}

glm::vec3 VehicleController::Forward() const
{
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 VehicleController::Up() const
{
    return Rotation() * WORLD_UP;
}

glm::vec3 VehicleController::Right() const
{
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 VehicleController::TransformPoint(glm::vec3 localPoint) const
{
    const PhysicsPose pose = CurrentPose();
    // No scale is applied, which matches the unscaled frame that PositionBelow produces.
    return pose.position + pose.rotation * localPoint;
}

glm::vec3 VehicleController::InverseTransformDirection(glm::vec3 direction) const
{
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 VehicleController::Velocity() const
{
    const PhysicsBody* body = SimulationBody();
    return body != nullptr ? body->Velocity() : glm::vec3(0.0f);
}

glm::vec3 VehicleController::LocalVelocity() const
{
    return InverseTransformDirection(Velocity());
}

glm::vec3 VehicleController::AngularVelocity() const
{
    const PhysicsBody* body = SimulationBody();
    return body != nullptr ? body->AngularVelocity() : glm::vec3(0.0f);
}

float VehicleController::Speed() const
{
    return glm::length(Velocity());
}

float VehicleController::SignedSpeed() const
{
    // Negative when rolling backwards, and 0 for a purely sideways slide, unlike Speed.
    return glm::dot(Velocity(), Forward());
}

void VehicleController::OnStart()
{
    Initialise();
}

void VehicleController::OnFixedStep()
{
    if (m_created || Initialise()) {
        m_inputHandler.Poll();
    }
}

void VehicleController::OnFrame()
{
    if (!m_created || !m_flipOver.IsActive()) {
        return;
    }
    // Rounding can push the dot product slightly past 1, where acos returns NaN. Upright gives 0
    // degrees, lying on a side 90 and on the roof 180.
    const float cosine = std::clamp(glm::dot(Up(), WORLD_UP), -1.0f, 1.0f);
    m_flipOver.SetTiltDegrees(glm::degrees(std::acos(cosine)));
    const VehicleFlipOver::FrameContext context(*this, m_flipOver, Time::DeltaTime());
    if (m_hooks.flipOverStep) {
        m_hooks.flipOverStep(context);
    } else {
        m_flipOver.DefaultFrameStep(context);
    }
}

void VehicleController::OnDestroyed()
{
    RemoveStepCallbacks();
}

void VehicleController::UpdateSteering(const VehicleInput& input, float stepSeconds)
{
    const float target = input.steering * MaxSteerAngleAt(SignedSpeed());
    // The most the angle may move in this step: a steer speed of 100 over 0.02 s allows 2 degrees,
    // so going from 0 to 30 takes 15 steps. The lower bound of 0 keeps the limits of the clamp
    // below in order.
    const float reach = std::max(m_definition.steerSpeed, 0.0f) * stepSeconds;
    m_steerAngle += std::clamp(target - m_steerAngle, -reach, reach);
}

void VehicleController::StepVehicle(float stepSeconds)
{
    // Closed first, so that each early return also makes FinishStep skip this step.
    m_stepOpen = false;
    if (!m_created || !IsActiveAndEnabled()) {
        return;
    }
    PhysicsBody* body = SimulationBody();
    if (body == nullptr) {
        return;
    }
    m_stepOpen = true;
    m_stepKinematic = body->IsKinematic();
    // Taken before any force of this step, as the baseline for the acceleration in FinishStep.
    m_velocityBefore = body->Velocity();

    m_stepWheels.clear();
    for (const Ref<WheelController>& wheel : m_wheels) {
        // The list is rebuilt each step from the references, so destroyed or disabled wheels drop
        // out and both callbacks work on the same set.
        if (WheelController* live = wheel.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            m_stepWheels.push_back(live);
        }
    }
    UpdateSteering(m_inputHandler.Input(), stepSeconds);
    const WheelController::ChassisState chassis{body->Pose(), body->Id()};
    const PhysicsSimulation& simulation = m_world->Simulation();
    // Every wheel scans before StepWheels runs, because that sums loads and grounded contacts over
    // all wheels before sharing out torque.
    for (WheelController* wheel : m_stepWheels) {
        wheel->ScanGround(simulation, *body, chassis, m_steerAngle, m_groundDetection);
    }
    // A kinematic body takes no forces, but it has steered and scanned by now, and the step stays
    // open so FinishStep still updates its wheels.
    if (m_stepKinematic) {
        return;
    }
    StepWheels(*body, stepSeconds);
    if (m_aerodynamics.IsActive()) {
        const VehicleAerodynamics::StepContext context(*this, m_aerodynamics, *body, stepSeconds);
        if (m_hooks.aerodynamicsStep) {
            m_hooks.aerodynamicsStep(context);
        } else {
            m_aerodynamics.DefaultStep(context);
        }
    }
    m_flipOver.PhysicsStep(*body);
}

// Works in two passes: the first averages speed and radius over the driven wheels, weighted by
// drive factor, which the powertrain needs for its step; the second shares the resulting torques
// among the wheels and applies their friction.
void VehicleController::StepWheels(PhysicsBody& body, float stepSeconds)
{
    const bool byLoad = m_powertrain.Definition().loadSensingDifferential;
    float driveFactors = 0.0f;
    float driveShares = 0.0f;
    float drivenSpeed = 0.0f;
    float drivenRadius = 0.0f;
    int32_t grounded = 0;
    for (const WheelController* wheel : m_stepWheels) {
        const float factor = std::max(wheel->Definition().driveFactor, 0.0f);
        driveFactors += factor;
        drivenSpeed += factor * wheel->AngularVelocity();
        drivenRadius += factor * wheel->PhysicalRadius();
        // Two driven wheels with equal factors and loads of 3000 and 1000 N get 75% and 25% of the
        // drive torque when load sensing is on, and half each when it is off. If no driven wheel
        // carries load, load sensing gives no drive torque at all.
        driveShares += byLoad ? factor * wheel->Contact().normalLoad : factor;
        grounded += wheel->Contact().isGrounded ? 1 : 0;
    }
    drivenSpeed = driveFactors > 0.0f ? drivenSpeed / driveFactors : 0.0f;
    // Falls back to 1 rather than 0 when no wheel is driven, since the forward speed is divided by
    // it below.
    drivenRadius = driveFactors > 0.0f ? drivenRadius / driveFactors : 1.0f;
    const float forwardSpeed = glm::dot(body.Velocity(), Forward());
    m_powertrain.Step(m_inputHandler.Input(), drivenSpeed, forwardSpeed / drivenRadius, forwardSpeed, stepSeconds);

    const std::shared_ptr<const FrictionPreset> fallback =
        m_definition.defaultFrictionPreset ? m_definition.defaultFrictionPreset : FrictionPreset::Default();
    // Only grounded wheels share the mass: 1200 kg is 300 kg each on four wheels and 400 kg on
    // three. The minimum of 1 avoids dividing by zero in the air.
    const float massShare = body.Mass() / static_cast<float>(std::max(grounded, 1));
    const int32_t subSteps = FrictionSubSteps();
    PhysicsSimulation& simulation = m_world->Simulation();
    for (WheelController* wheel : m_stepWheels) {
        const WheelDefinition& d = wheel->Definition();
        const float factor = std::max(d.driveFactor, 0.0f);
        const float share = byLoad ? factor * wheel->Contact().normalLoad : factor;
        const float driveShare = driveShares > 0.0f ? share / driveShares : 0.0f;
        // Engine braking is split by drive factor alone, even when drive torque follows the load.
        const float engineBrakeShare = driveFactors > 0.0f ? factor / driveFactors : 0.0f;
        const float brake = m_powertrain.WheelBrakeTorque() * std::max(d.brakeFactor, 0.0f) +
                            m_powertrain.WheelHandbrakeTorque() * std::max(d.handbrakeFactor, 0.0f) +
                            m_powertrain.WheelEngineBrakeTorque() * engineBrakeShare;
        // The friction data has to be current before StepFriction uses it, and ApplyForces comes
        // last to pass on that result.
        wheel->UpdateFrictionPreset(fallback, m_hooks.frictionFetch);
        wheel->StepFriction(stepSeconds, subSteps, massShare, m_powertrain.WheelDriveTorque() * driveShare, brake);
        wheel->ApplyForces(simulation, body);
    }
}

void VehicleController::FinishStep(float stepSeconds)
{
    if (!m_stepOpen) {
        return;
    }
    m_stepOpen = false;
    const PhysicsBody* body = SimulationBody();
    if (body == nullptr) {
        return;
    }
    const PhysicsPose pose = body->Pose();
    // Velocity change over the step, turned into the vehicle's frame by the pose after the solver.
    // Gaining 0.2 m/s forwards in 0.02 s reads as 10 m/s^2 along z. A kinematic body or a step
    // without length reports zero.
    m_localAcceleration = m_stepKinematic || !(stepSeconds > 0.0f)
                              ? glm::vec3(0.0f)
                              : glm::inverse(pose.rotation) * ((body->Velocity() - m_velocityBefore) / stepSeconds);
    for (WheelController* wheel : m_stepWheels) {
        wheel->UpdateVisual(pose, Owner(), m_stepKinematic ? 0.0f : stepSeconds);
    }
}

}
