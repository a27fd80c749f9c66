/*
 * Simulates one ray-cast wheel: suspension, tyre grip, spin and the pose of its visual. ScanGround
 * clears the contact, casts the ray and fills in the load, the ground axes and the speeds under
 * the tyre. UpdateFrictionPreset then picks the friction for that surface, StepFriction turns
 * load, speeds and torques into spin and tyre forces, and ApplyForces hands the sums to the
 * bodies. UpdateVisual reads the same contact and the new spin. The methods share m_contact, so
 * they have to run in this order within a step.
 */
#include "platform/vehiclephysics/WheelController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSimulation.h"
#include "platform/vehiclephysics/TyreFriction.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleGroundDetection.h"

namespace Platform {

namespace {

// Radius and mass are kept above zero because the friction step divides by the inertia made from
// them.
constexpr float MIN_RADIUS = 1.0e-3f;
constexpr float MIN_TRAVEL = 1.0e-3f;
constexpr float TWO_PI = 6.28318530718f;
// Below this cosine between the suspension axis and the ground normal the ground is taken as a
// wall: the compression speed would blow up as the ray grazes it.
constexpr float MIN_AXIS_COSINE = 0.2f;
const glm::vec3 UP(0.0f, 1.0f, 0.0f);
const glm::vec3 FORWARD(0.0f, 0.0f, 1.0f);
const glm::vec3 AXLE(1.0f, 0.0f, 0.0f);

// A finite value is raised to the lower bound, while NaN and infinity take the fallback: a radius
// of -1 becomes 0.001 and a NaN radius 0.45.
float Valid(float value, float low, float fallback)
{
    return std::isfinite(value) ? std::max(value, low) : fallback;
}

// The pose of `object` in the unscaled frame of `ancestor`; false when it is not below it.
bool PoseBelow(const SceneObject& object, const SceneObject& ancestor, PhysicsPose& pose)
{
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // Climbs from the object to the ancestor, whose own transform is left out; an object that is
    // the ancestor itself gets the identity pose. Scale moves the position but does not enter the
    // rotation.
    for (const SceneObject* current = &object; current != &ancestor; current = current->Parent()) {
        if (current == nullptr) {
            return false;
        }
        const Transform& transform = current->GetTransform();
        position = transform.LocalPosition() + transform.LocalRotation() * (transform.LocalScale() * position);
        rotation = transform.LocalRotation() * rotation;
    }
    pose = {position, rotation};
    return true;
}

}

WheelController::WheelController(WheelDefinition definition)
{
    SetDefinition(definition);
}

void WheelController::SetDefinition(const WheelDefinition& definition)
{
    // The fields not overwritten below are stored as given; the steering factor and bearing torque
    // are limited where they are used.
    m_definition = definition;
    m_definition.radius = Valid(definition.radius, MIN_RADIUS, 0.45f);
    m_definition.mass = Valid(definition.mass, 0.1f, 25.0f);
    m_definition.suspensionDistance = Valid(definition.suspensionDistance, MIN_TRAVEL, 0.3f);
    m_definition.extraRayLength = Valid(definition.extraRayLength, 0.0f, 0.0f);
    m_physicalRadius = m_definition.radius;
}

void WheelController::SetRadius(float radius)
{
    if (!std::isfinite(radius)) {
        return;
    }
    // With an offset of 0.05, SetRadius(0.40) stores 0.45 and Radius() reports 0.40 again. The
    // definition keeps its old radius, so code here reads m_physicalRadius.
    m_physicalRadius = std::max(radius + m_radiusOffset, MIN_RADIUS);
}

void WheelController::SetRadiusOffset(float offset)
{
    if (std::isfinite(offset)) {
        m_radiusOffset = offset;
    }
}

float WheelController::RayLength() const
{
    return m_definition.suspensionDistance + m_physicalRadius + m_definition.extraRayLength;
}

void WheelController::SetVisual(SceneObject* visual)
{
    // The wheel's own object is refused because its transform marks the mount and UpdateVisual
    // would overwrite it.
    m_visual = visual != &Owner() ? Ref<SceneObject>(visual) : Ref<SceneObject>();
}

VehicleController* WheelController::Vehicle() const
{
    return m_vehicle.Get();
}

float WheelController::Inertia() const
{
    // Uses the current physical radius, so SetRadius changes the inertia too. The defaults give
    // 0.5 * 25 * 0.45 * 0.45, about 2.53 kg m^2.
    return 0.5f * m_definition.mass * m_physicalRadius * m_physicalRadius;
}

void WheelController::Attach(VehicleController& vehicle, glm::vec3 mount)
{
    m_vehicle = Ref<VehicleController>(vehicle);
    m_mount = mount;
    m_angularVelocity = 0.0f;
    m_spinAngle = 0.0f;
    m_steerAngle = 0.0f;
    m_longitudinalSpeed = 0.0f;
    m_lateralSpeed = 0.0f;
    m_contact = {};
    // Until the first step the hub is shown with the suspension fully extended.
    m_visualPosition = vehicle.TransformPoint(m_mount - UP * m_definition.suspensionDistance);
    m_visualRotation = vehicle.Rotation();
}

void WheelController::ScanGround(const PhysicsSimulation& simulation, const PhysicsBody& body,
                                 const ChassisState& chassis, float steerAngle, const VehicleGroundDetection& ground)
{
    m_steerAngle = steerAngle * std::clamp(m_definition.steerFactor, -1.0f, 1.0f);
    const glm::quat rotation = chassis.bodyPose.rotation;
    const glm::vec3 up = rotation * UP;
    const glm::vec3 origin = chassis.bodyPose.position + rotation * m_mount;

    PhysicsQueryFilter filter;
    filter.layerMask = m_definition.groundMask;
    filter.triggers = TriggerQuery::Ignore;
    filter.ignoreBody = chassis.id;
    const std::optional<PhysicsHit> hit = simulation.Raycast(origin, -up, RayLength(), filter);

    // Cleared before the hit test, so a wheel in the air carries no load, force or ground speed
    // over from the last step.
    m_contact = {};
    m_longitudinalSpeed = 0.0f;
    m_lateralSpeed = 0.0f;
    if (!hit) {
        return;
    }
    WheelContact& contact = m_contact;
    contact.point = hit->point;
    contact.normal = hit->normal;
    contact.hitDistance = hit->distance;
    contact.collider = hit->collider;
    contact.body = hit->body;
    const float travel = m_definition.suspensionDistance;
    const float reach = travel + m_physicalRadius;
    // By default the reach is 0.75 m and the ray 0.95 m: a hit at 0.80 is near ground without
    // load, a hit at 0.70 gives 0.05 m of compression.
    if (hit->distance > reach) {
        contact.isNearGround = true;
        return;
    }
    contact.isGrounded = true;

    glm::vec3 groundVelocity(0.0f);
    if (const PhysicsBody* groundBody = hit->body ? simulation.Body(hit->body) : nullptr) {
        groundVelocity = groundBody->PointVelocity(hit->point);
    }
    // Velocity relative to the ground, so a wheel resting on a moving body sees no slip from that
    // motion.
    const glm::vec3 relative = body.PointVelocity(hit->point) - groundVelocity;
    const float axisCosine = glm::dot(up, hit->normal);
    const float compression = reach - hit->distance;
    // Dividing by the cosine turns the closing speed along the normal into speed along the
    // suspension axis; the floor limits the gain to five times.
    const float compressionSpeed = -glm::dot(relative, hit->normal) / std::max(axisCosine, MIN_AXIS_COSINE);
    const float damping = compressionSpeed > 0.0f ? m_definition.bumpDamping : m_definition.reboundDamping;
    // Uses the unclamped compression, so the bump stop acts beyond the travel: 0.32 m on 0.3 m of
    // travel gives 11200 + 3000 = 14200 N before damping.
    const float force = m_definition.springRate * compression +
                        m_definition.bumpStopRate * std::max(compression - travel, 0.0f) + damping * compressionSpeed;
    contact.compression = std::min(compression, travel);
    contact.compressionSpeed = compressionSpeed;
    // Strong rebound damping can make the sum negative; the clamp stops the suspension from
    // pulling the chassis down.
    contact.suspensionForce = std::max(force, 0.0f);
    contact.normalLoad = contact.suspensionForce * std::max(axisCosine, 0.0f);

    const glm::vec3 heading =
        rotation * (glm::angleAxis(glm::radians(m_steerAngle), UP) * FORWARD);
    // Lays the steered heading into the ground plane. When it points almost straight along the
    // normal nothing is left to normalise, so the axle supplies the direction instead.
    glm::vec3 forward = heading - hit->normal * glm::dot(heading, hit->normal);
    const float forwardLength = glm::length(forward);
    forward = forwardLength > 1.0e-4f ? forward / forwardLength : glm::cross(rotation * AXLE, hit->normal);
    contact.forward = forward;
    contact.right = glm::cross(hit->normal, forward);
    m_longitudinalSpeed = glm::dot(relative, contact.forward);
    m_lateralSpeed = glm::dot(relative, contact.right);

    m_surfacePreset = ground.Resolve(GroundSurfaceQuery{hit->point, hit->normal, hit->collider});
}

void WheelController::UpdateFrictionPreset(const std::shared_ptr<const FrictionPreset>& fallback,
                                           const FrictionFetch& fetch)
{
    m_frictionPreset = m_surfacePreset && m_surfacePreset->frictionPreset ? m_surfacePreset->frictionPreset : fallback;
    // Compares pointers, so values changed inside the same preset do not cause a fetch; clearing
    // m_fetched forces one.
    if (m_fetched && m_frictionPreset == m_lastPreset) {
        return;
    }
    m_fetched = true;
    m_lastPreset = m_frictionPreset;
    m_frictionData = fetch ? fetch(*this, m_frictionPreset) : WheelFrictionData::FromPreset(m_frictionPreset);
}

void WheelController::StepFriction(float stepSeconds, int32_t subSteps, float massShare, float driveTorque,
                                   float brakeTorque)
{
    const int32_t count = std::max(subSteps, 1);
    const float h = stepSeconds / static_cast<float>(count);
    const float r = m_physicalRadius;
    const float inertia = Inertia();
    const float share = std::max(massShare, 1.0e-3f);
    WheelContact& contact = m_contact;
    const bool gripping = contact.isGrounded && m_frictionData.HasCurve();
    const float load = contact.normalLoad;
    const float rolling = contact.isGrounded && m_surfacePreset
                              ? std::clamp(m_surfacePreset->rollingResistance, 0.0f, 0.5f) * load * r
                              : 0.0f;
    const float resisting = std::max(brakeTorque, 0.0f) + std::max(m_definition.bearingTorque, 0.0f) + rolling;
    // The most that the resisting torques can change the spin in one sub-step, rad/s.
    const float spinLimit = resisting * h / inertia;
    // Upper limit for the combined longitudinal and lateral force, N.
    const float circle = std::max(m_frictionData.peakCoefficient, 0.0f) * load;
    // The sub-steps move a share of the chassis with the tyre, so that a tyre cannot push its
    // corner past zero slip within the step; the real chassis then takes the mean force.
    const float longitudinalCompliance = r * r * h / inertia + h / share;
    const float lateralCompliance = h / share;

    // Local predictions; the members keep the speeds from the start of the step for the slip
    // reported below.
    float v = m_longitudinalSpeed;
    float w = m_lateralSpeed;
    glm::vec2 sum(0.0f);
    for (int32_t i = 0; i < count; ++i) {
        float spin = m_angularVelocity + h * driveTorque / inertia;
        if (gripping) {
            const float reference = std::max(std::abs(v), MIN_SLIP_SPEED);
            const float slipVelocity = spin * r - v;
            // Longitudinal slip is tyre minus ground but `w` is the vehicle's own sliding speed,
            // hence the negated side force.
            const glm::vec2 raw(
                TyreFriction::Force(m_frictionData, slipVelocity, reference, load, longitudinalCompliance),
                -TyreFriction::Force(m_frictionData, w, reference, load, lateralCompliance));
            const glm::vec2 force = TyreFriction::LimitToCircle(raw, circle);
            spin -= h * force.x * r / inertia;
            v += force.x * h / share;
            w += force.y * h / share;
            sum += force;
        }
        // Resistance comes after drive and tyre force and can stop the wheel but not reverse it:
        // with a limit of 6 rad/s, a spin of 4 becomes 0 and -10 becomes -4. A braked wheel
        // therefore stays locked until the other torques exceed the limit.
        m_angularVelocity = std::abs(spin) <= spinLimit ? 0.0f : spin - std::copysign(spinLimit, spin);
    }
    if (gripping) {
        const float reference = std::max(std::abs(m_longitudinalSpeed), MIN_SLIP_SPEED);
        // At 20 rad/s, a radius of 0.45 m and 8 m/s over the ground this is (9 - 8) / 8 = 0.125.
        contact.longitudinalSlip = (m_angularVelocity * r - m_longitudinalSpeed) / reference;
        contact.lateralSlip = m_lateralSpeed / reference;
    }
    contact.longitudinalForce = sum.x / static_cast<float>(count);
    contact.lateralForce = sum.y / static_cast<float>(count);
}

void WheelController::ApplyForces(PhysicsSimulation& simulation, PhysicsBody& body) const
{
    if (!m_contact.isGrounded) {
        return;
    }
    const glm::vec3 up = body.Pose().rotation * UP;
    // Applied at the contact point rather than the mount, so tyre forces also pitch and roll the
    // chassis.
    const glm::vec3 force = up * m_contact.suspensionForce + m_contact.forward * m_contact.longitudinalForce +
                            m_contact.right * m_contact.lateralForce;
    body.AddForceAtPosition(force, m_contact.point);
    if (PhysicsBody* ground = m_contact.body ? simulation.Body(m_contact.body) : nullptr) {
        ground->AddForceAtPosition(-force, m_contact.point);
    }
}

void WheelController::UpdateVisual(const PhysicsPose& bodyPose, const SceneObject& vehicleObject, float stepSeconds)
{
    // Wrapping keeps the angle small enough for float precision on long drives; fmod keeps the
    // sign, so rolling backwards gives negative angles.
    m_spinAngle = std::fmod(m_spinAngle + m_angularVelocity * stepSeconds, TWO_PI);
    const float travel = m_definition.suspensionDistance;
    const float drop = m_contact.isGrounded ? std::clamp(travel - m_contact.compression, 0.0f, travel) : travel;
    const glm::vec3 hub = m_mount - UP * drop;
    // The right-hand factor acts first: the wheel spins about its axle, then steering turns the
    // axle with it.
    const glm::quat turn = glm::angleAxis(glm::radians(m_steerAngle), UP) * glm::angleAxis(m_spinAngle, AXLE);
    m_visualPosition = bodyPose.position + bodyPose.rotation * hub;
    m_visualRotation = bodyPose.rotation * turn;

    SceneObject* visual = m_visual.Get();
    if (visual == nullptr) {
        return;
    }
    Transform& transform = visual->GetTransform();
    PhysicsPose parent;
    // The vehicle's own transform is written only after the step, so the visual is placed
    // relative to the vehicle object rather than in the world.
    if (visual->Parent() != nullptr && PoseBelow(*visual->Parent(), vehicleObject, parent)) {
        // Hub and turn are in the vehicle's frame, so undoing the parent's pose in that frame
        // yields local values. A visual outside the vehicle's hierarchy gets the world pose
        // instead.
        const glm::quat inverse = glm::inverse(parent.rotation);
        transform.SetLocalPosition(inverse * (hub - parent.position));
        transform.SetLocalRotation(inverse * turn);
    } else {
        transform.SetPositionAndRotation(m_visualPosition, m_visualRotation);
    }
}

}
