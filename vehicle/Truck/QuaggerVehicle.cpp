/*
 * Takes the truck through a run: it is set on the stage path, frozen once it rests, released when
 * the countdown ends and slowed to a stop at the finish. Gameplay events connected on creation
 * trigger these changes, and routines carry out those that take several frames. The frame step
 * handles resting, mud drag and the speed event; the fixed step limits spin and stops the truck
 * from rolling back behind the start. Freezing and unfreezing share the stored velocities, while
 * recovery, respawn and the fixed step share the saved pose. Placement relies on rays cast down
 * from the wheels onto the terrain layer.
 */
#include "vehicle/Truck/QuaggerVehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Flow/Layers.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "gameplay/Tween/CoroutineUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Truck/FrictionManager.h"
#include "vehicle/Truck/VehiclePresets.h"

namespace
{

constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};

// Null without a current stage, so callers check the result before they place the truck.
Platform::SplineComponent* StagePath()
{
    ::LevelStage* stage = LevelManager::LevelStage();
    return stage != nullptr ? stage->Spline() : nullptr;
}

// Without a config the value comes from a default-built GameplayConfig, so both places share one
// default. RespawnHeight does the same.
float RespawnBackDist()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    return config ? config->respawnBackDist : GameplayConfig{}.respawnBackDist;
}

float RespawnHeight()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    return config ? config->respawnHeight : GameplayConfig{}.respawnHeight;
}

}

void QuaggerVehicle::OnCreated()
{
    // The wheels fetch their friction from the table from their first step on.
    VehiclePresets::Register();
    FrictionManager::Instance();
    // The tank the throttle reads; the run loop's own slot for it is empty.
    FuelSystem::Instance();
    // The handlers capture this, so their connections are kept in m_subscriptions and dropped when
    // the component is destroyed.
    m_subscriptions.push_back(GameplayEvents::LevelComplete.Connect([this] { DisableVehicle(); }));
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([this] { DisableVehicle(); }));
    // The truck returns a little before the reported place: 100 with a back distance of 10
    // recovers at 90.
    m_subscriptions.push_back(GameplayEvents::RespawnEvent.Connect(
        [this](float distanceToReset) { RecoverVehicle(distanceToReset - RespawnBackDist()); }));
    m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] { RespawnVehicle(); }));
    // Input opens as soon as the countdown starts, while a frozen body is still kinematic and
    // cannot drive off.
    m_subscriptions.push_back(GameplayEvents::CountdownStartedEvent.Connect([this] {
        if (Platform::VehicleController* vehicle = m_vehicleController.Get())
        {
            vehicle->InputHandler().SetEnabled(true);
        }
    }));
    m_subscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] {
        if (Platform::RigidBody* body = Body())
        {
            body->SetKinematic(false);
        }
        if (Platform::VehicleController* vehicle = m_vehicleController.Get())
        {
            vehicle->InputHandler().SetEnabled(true);
        }
        // Keeps OnFrame from freezing the truck again while it still stands at rest on the start
        // line.
        m_countdownFinished = true;
        Unfreeze();
    }));
    m_subscriptions.push_back(GameplayEvents::CosmeticScreenVisibleEvent.Connect([this](bool visible) {
        m_inCosmeticShop = visible;
        if (visible)
        {
            // Taken before OnFrame starts turning the truck on show, so that the routine has a
            // pose to return to.
            m_shopRotationSave = Owner().GetTransform().Rotation();
        }
        else
        {
            StartRoutine(BackToOriginalRotationRoutine());
        }
    }));
}

void QuaggerVehicle::OnDestroyed()
{
    m_subscriptions.clear();
}

// The directly assigned body wins over the vehicle controller's. It is looked up at each use and
// may be null, so callers test it every time.
Platform::RigidBody* QuaggerVehicle::Body() const
{
    if (Platform::RigidBody* body = m_rb.Get())
    {
        return body;
    }
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr ? vehicle->Body() : nullptr;
}

// A negative distance reads as 0, as does a missing input provider.
float QuaggerVehicle::DistanceAlongSpline() const
{
    const InputManagerQuaggerVehicleInputProvider* input = m_input.Get();
    return input != nullptr ? std::max(input->m_distanceAlongSpline, 0.0f) : 0.0f;
}

InputManagerQuaggerVehicleInputProvider* QuaggerVehicle::inputProvider() const
{
    return m_input.Get();
}

float QuaggerVehicle::signedSpeed() const
{
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr ? vehicle->SignedSpeed() : 0.0f;
}

bool QuaggerVehicle::isAccelerating() const
{
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr && vehicle->LocalAcceleration().z > 0.0f;
}

bool QuaggerVehicle::IsStarterActive() const
{
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr && vehicle->IsStarterActive();
}

// Indenters that no longer exist drop out of both the sum and the count, so they do not pull the
// average down.
float QuaggerVehicle::AverageMudDepth() const
{
    float sum = 0.0f;
    int count = 0;
    for (const auto& indenter : m_mudIndenters)
    {
        if (const MudIndenter* live = indenter.Get())
        {
            sum += live->m_depthOfMud;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// Each wheel is limited to 1 before averaging, so one very deep wheel cannot stand for the others.
// With full resistance at 0.5, depths of 0.25 and 1.0 count as 0.5 and 1 and give 0.75, where the
// mean depth alone would already give full resistance.
float QuaggerVehicle::AverageMudResistance()
{
    float sum = 0.0f;
    int count = 0;
    // A limit of zero or less is taken as 1, which keeps the division below defined.
    const float depthForFull = m_maxMudResistanceDepth > 0.0f ? m_maxMudResistanceDepth : 1.0f;
    for (const auto& indenter : m_mudIndenters)
    {
        if (const MudIndenter* live = indenter.Get())
        {
            sum += std::clamp(live->m_depthOfMud / depthForFull, 0.0f, 1.0f);
            ++count;
        }
    }
    m_mudResistance = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    return m_mudResistance;
}

// Holds the truck by the handbrake and a kinematic body. Only the call that keeps velocities
// writes the stored pair; the clearing one leaves it as it was.
void QuaggerVehicle::Freeze(bool clearVelocities)
{
    m_frozen = true;
    if (InputManagerQuaggerVehicleInputProvider* input = m_input.Get())
    {
        input->m_handbrakeOn = true;
    }
    Platform::RigidBody* body = Body();
    if (body == nullptr)
    {
        return;
    }
    if (clearVelocities)
    {
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetVelocity(glm::vec3(0.0f));
    }
    else
    {
        // Read before the body turns kinematic, because the velocities are gone after that.
        m_storedVelocity = body->Velocity();
        m_storedAngularVelocity = body->AngularVelocity();
    }
    body->SetKinematic(true);
    body->SetVelocity(glm::vec3(0.0f));
}

// Applies the stored velocities whether or not the truck was frozen, so a caller that wants it to
// stand still zeroes them first, as RespawnVehicleCO does.
void QuaggerVehicle::Unfreeze()
{
    m_frozen = false;
    if (InputManagerQuaggerVehicleInputProvider* input = m_input.Get())
    {
        input->m_handbrakeOn = false;
    }
    if (Platform::RigidBody* body = Body())
    {
        // A kinematic body keeps no velocity, so it leaves the kinematic state first.
        body->SetKinematic(false);
        body->SetVelocity(m_storedVelocity);
        body->SetAngularVelocity(m_storedAngularVelocity);
    }
}

void QuaggerVehicle::ClearVelocities()
{
    if (Platform::RigidBody* body = Body())
    {
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetVelocity(glm::vec3(0.0f));
    }
}

// Input goes off first, so that the driver cannot work against the slow-down that follows.
void QuaggerVehicle::DisableVehicle()
{
    if (Platform::VehicleController* vehicle = m_vehicleController.Get())
    {
        vehicle->InputHandler().SetEnabled(false);
    }
    m_decelerate = StartRoutine(DecelerateCO());
}

// Blends from the velocity at the start to zero and overwrites the body's whole velocity, its
// vertical part included, at each update. The body is fetched again for each update because it may
// disappear during the tween.
Platform::Routine QuaggerVehicle::DecelerateCO()
{
    Platform::RigidBody* body = Body();
    const glm::vec3 start = body != nullptr ? body->Velocity() : glm::vec3(0.0f);
    co_await QVGameplay::CoroutineUtils::LerpVector(start, glm::vec3(0.0f), DECELERATION_DURATION,
                                                    [this](glm::vec3 velocity) {
                                                        if (Platform::RigidBody* live = Body())
                                                        {
                                                            live->SetVelocity(velocity);
                                                        }
                                                    });
    Freeze(false);
}

// A mask of 0 stands for "no physics world or no terrain layer", and the grounding methods then
// give up. Layer 8, for instance, gives 1 << 8 = 256.
uint32_t QuaggerVehicle::TerrainMask() const
{
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    if (world == nullptr)
    {
        return 0;
    }
    const int32_t layer = world->Layers().NameToLayer(Layers::TERRAIN);
    return layer >= 0 ? (1u << static_cast<uint32_t>(layer)) : 0u;
}

// Wheels that no longer exist are left out, so the list can be shorter than m_wheelControllers. A
// wheel with the local offset (1, 0, 2) is probed at point + (1, 0, 2) whichever way the truck
// faces.
std::vector<QuaggerVehicle::WheelProbe> QuaggerVehicle::WheelProbes() const
{
    // The visual's position in the truck's frame is added to a world point as it is: the probes
    // keep the truck's layout but not its turn.
    const Platform::Transform& truck = Owner().GetTransform();
    std::vector<WheelProbe> probes;
    probes.reserve(m_wheelControllers.size());
    for (const auto& wheel : m_wheelControllers)
    {
        if (const Platform::WheelController* live = wheel.Get())
        {
            // A wheel without a visual is probed at its own object.
            const Platform::SceneObject* visual = live->Visual() != nullptr ? live->Visual() : &live->Owner();
            probes.push_back({truck.InverseTransformPoint(visual->GetTransform().Position()), live->Radius()});
        }
    }
    return probes;
}

// Moves the point down until the wheel with the least clearance has its hub at ground level, and
// needs a hit under every live wheel. OnFrame uses the length of that move as the hub's height
// above the ground.
glm::vec3 QuaggerVehicle::GetAllWheelsGrounded(glm::vec3 point, bool& allGrounded) const
{
    allGrounded = false;
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    const uint32_t mask = TerrainMask();
    if (world == nullptr || mask == 0 || m_wheelControllers.empty())
    {
        return point;
    }
    const std::vector<WheelProbe> probes = WheelProbes();
    float minDistance = std::numeric_limits<float>::infinity();
    size_t hits = 0;
    for (const WheelProbe& probe : probes)
    {
        const glm::vec3 origin = point + probe.offset + glm::vec3(0.0f, RESPAWN_CAST_HEIGHT, 0.0f);
        if (const auto hit = world->Raycast(origin, -WORLD_UP, RESPAWN_CAST_DIST, mask))
        {
            // The shortest ray decides, so no wheel ends up deeper than the one over the highest
            // ground.
            minDistance = std::min(minDistance, hit->distance);
            ++hits;
        }
    }
    // The empty test is needed: with no probes 0 < 0 is false, and the infinite minDistance would
    // reach the result.
    if (probes.empty() || hits < probes.size())
    {
        return point;
    }
    allGrounded = true;
    // Rays start a cast height above the hubs, so that height is taken off again. With a cast
    // height of 10 and a shortest hit of 12 the point drops by 2; with 9 it rises by 1.
    return point - glm::vec3(0.0f, minDistance - RESPAWN_CAST_HEIGHT, 0.0f);
}

// Finds where to put the truck so that its wheels stand on the ground. Unlike GetAllWheelsGrounded
// it accepts a hit under a single wheel, and returns the point unchanged when there is none.
glm::vec3 QuaggerVehicle::GetGroundedPositionAt(glm::vec3 point, bool& foundTerrain) const
{
    foundTerrain = false;
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    const uint32_t mask = TerrainMask();
    if (world == nullptr || mask == 0)
    {
        return point;
    }
    float minDistance = std::numeric_limits<float>::infinity();
    for (const WheelProbe& probe : WheelProbes())
    {
        // Starting a radius lower leaves the hub a radius above the ground. With a cast height of
        // 10, a radius of 0.5 and a hub 2 above the terrain, the ray measures 11.5, the point
        // drops by 1.5 and the hub ends at 0.5.
        const glm::vec3 origin = point + probe.offset + glm::vec3(0.0f, RESPAWN_CAST_HEIGHT - probe.radius, 0.0f);
        if (const auto hit = world->Raycast(origin, -WORLD_UP, RESPAWN_CAST_DIST, mask))
        {
            minDistance = std::min(minDistance, hit->distance);
            foundTerrain = true;
        }
    }
    return foundTerrain ? point - glm::vec3(0.0f, minDistance - RESPAWN_CAST_HEIGHT, 0.0f) : point;
}

// Averages the ground direction under the wheels by adding the hit normals and scaling the sum to
// length 1. Rays start at the bottom of each wheel and, unlike the grounding rays, pass no layer
// mask. A zero vector tells the caller that nothing was hit.
glm::vec3 QuaggerVehicle::TerrainNormal(glm::vec3 point) const
{
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    if (world == nullptr)
    {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const WheelProbe& probe : WheelProbes())
    {
        if (const auto hit = world->Raycast(point + probe.offset - glm::vec3(0.0f, probe.radius, 0.0f), -WORLD_UP))
        {
            sum += hit->normal;
        }
    }
    const float length = glm::length(sum);
    return length > 0.0f ? sum / length : glm::vec3(0.0f);
}

// Turns the truck in two steps: first its up axis onto the ground normal, then its heading onto
// the path's direction. The position is not touched.
void QuaggerVehicle::SetDirectionToSplineTangent(float distance)
{
    Platform::SplineComponent* path = StagePath();
    if (path == nullptr)
    {
        return;
    }
    Platform::Transform& transform = Owner().GetTransform();
    glm::vec3 tangent = path->WorldTangentAtDistance(distance);
    // The ground is sampled where the transform stands at the time of the call, while the tangent
    // belongs to the given distance.
    const glm::vec3 normal = TerrainNormal(transform.Position());
    // No terrain under the wheels (a zero normal) or ground steeper than the limit: world up.
    const bool steep =
        glm::length(normal) < 0.5f ||
        glm::degrees(std::acos(std::clamp(glm::dot(normal, WORLD_UP), -1.0f, 1.0f))) > MAX_ALLOWED_UP_ANGLE;
    const glm::vec3 up = steep ? WORLD_UP : normal;
    glm::quat rotation = Platform::Rotation::FromToRotation(transform.Up(), up) * transform.Rotation();
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // With both directions flattened, the second turn is about the vertical and only changes the
    // heading.
    forward.y = 0.0f;
    tangent.y = 0.0f;
    // A vector that points straight up or down has no heading left after flattening, and
    // normalising it would divide by zero.
    if (glm::length(forward) > 1.0e-4f && glm::length(tangent) > 1.0e-4f)
    {
        rotation = Platform::Rotation::FromToRotation(glm::normalize(forward), glm::normalize(tangent)) * rotation;
    }
    // Normalised because products of quaternions drift from unit length through rounding.
    transform.SetRotation(glm::normalize(rotation));
    if (Platform::RigidBody* body = Body())
    {
        // The body gets the same rotation as the transform, so that the two agree when physics
        // runs next.
        body->SetRotation(transform.Rotation());
    }
}

// Puts the truck back on the path at the given distance, at rest and a set height above the
// ground. Does nothing without a stage path.
void QuaggerVehicle::RecoverVehicle(float respawnDist)
{
    Platform::SplineComponent* path = StagePath();
    if (path == nullptr)
    {
        return;
    }
    // A reset close to the start can ask for a negative distance: 5 less a back distance of 10
    // becomes 0, the start of the path.
    respawnDist = std::max(respawnDist, 0.0f);
    const glm::vec3 point = path->WorldPointAtDistance(respawnDist);
    SetDirectionToSplineTangent(respawnDist);
    if (InputManagerQuaggerVehicleInputProvider* input = m_input.Get())
    {
        // Progress is moved along with the truck, so that it is counted from the new place.
        input->m_distanceAlongSpline = respawnDist;
    }
    bool found = false;
    const glm::vec3 grounded = GetGroundedPositionAt(point, found);
    if (!found)
    {
        Platform::Application::Current()->ReportError(NO_TERRAIN_ERROR);
        return;
    }
    const glm::vec3 target = grounded + glm::vec3(0.0f, RespawnHeight(), 0.0f);
    Owner().GetTransform().SetPosition(target);
    if (Platform::RigidBody* body = Body())
    {
        body->SetPosition(target);
    }
    ClearVelocities();
    // The saved pose must follow the move, since the fixed step pins the truck to it when it rolls
    // back at the start.
    SavePositionAndRotation();
}

void QuaggerVehicle::RespawnVehicle()
{
    // The slow-down and the turn back from the customisation screen end here, so a restart during
    // the slow-down never sees its final freeze.
    StopAllRoutines();
    StartRoutine(RespawnVehicleCO());
}

// Sets the truck up for a new run: placed, aligned, at rest and released, so that it can settle on
// its wheels before OnFrame freezes it for the countdown.
Platform::Routine QuaggerVehicle::RespawnVehicleCO()
{
    if (InputManagerQuaggerVehicleInputProvider* input = m_input.Get())
    {
        input->ResetDistanceAlongSpline();
    }
    Platform::SplineComponent* path = StagePath();
    // Limited to the path's length: a clearance of 5 on a path of 3 starts at 3. Without a path
    // the truck is set down where it stands.
    const float startDistance = path != nullptr ? std::min(START_CLEARANCE, path->Length()) : 0.0f;
    glm::vec3 point = path != nullptr ? path->WorldPointAtDistance(startDistance) : Owner().GetTransform().Position();
    bool found = false;
    glm::vec3 grounded = GetGroundedPositionAt(point, found);
    // Tries again each frame until terrain answers under at least one wheel. There is no time
    // limit; the wait ends with a hit or when the routine is stopped.
    while (!found)
    {
        co_await Platform::WaitNextFrame{};
        grounded = GetGroundedPositionAt(point, found);
    }
    if (Platform::VehicleController* vehicle = m_vehicleController.Get())
    {
        // Stays off until the countdown starts and its handler enables input again.
        vehicle->InputHandler().SetEnabled(false);
    }
    Owner().GetTransform().SetPosition(grounded);
    if (Platform::RigidBody* body = Body())
    {
        body->SetPosition(grounded);
    }
    // Comes after the move, so the ground normal is taken at the start point and not where the
    // last run ended.
    SetDirectionToSplineTangent(startDistance);
    ClearVelocities();
    // Unfreeze hands these back to the body, so leftovers from an earlier freeze would set the new
    // run in motion.
    m_storedVelocity = glm::vec3(0.0f);
    m_storedAngularVelocity = glm::vec3(0.0f);
    Unfreeze();
    // With this and m_frozen both false, OnFrame goes back to watching for the truck to come to
    // rest.
    m_countdownFinished = false;
    SavePositionAndRotation();
}

// Turns the truck from its pose in the cosmetic screen to the saved one at an even pace. With a
// duration of 0.5 the rate is 2, so a frame of 0.1 s adds 0.2 and five such frames finish the
// turn.
Platform::Routine QuaggerVehicle::BackToOriginalRotationRoutine()
{
    Platform::Transform& transform = Owner().GetTransform();
    const glm::quat start = transform.Rotation();
    float t = 0.0f;
    const float rate = 1.0f / BACK_TO_ORIGINAL_ROTATION_DURATION;
    while (t < 1.0f)
    {
        t += Platform::Time::DeltaTime() * rate;
        transform.SetRotation(Platform::Rotation::Lerp(start, m_shopRotationSave, t));
        co_await Platform::WaitNextFrame{};
    }
    // The last step can carry t past 1, so the saved rotation is set once more exactly.
    transform.SetRotation(m_shopRotationSave);
}

void QuaggerVehicle::SavePositionAndRotation()
{
    const Platform::Transform& transform = Owner().GetTransform();
    m_savedPosition = transform.Position();
    m_savedRotation = transform.Rotation();
}

void QuaggerVehicle::OnStart()
{
    // Taken once, from the first wheel only, and used for all wheels as the base of the resting
    // test and of SetWheelRadiusOffset.
    if (!m_hasOriginalRadius && !m_wheelControllers.empty() && m_wheelControllers.front())
    {
        m_originalWheelRadius = m_wheelControllers.front()->Radius();
        m_hasOriginalRadius = true;
    }
}

void QuaggerVehicle::OnFrame()
{
    const float dt = Platform::Time::DeltaTime();
    if (m_inCosmeticShop)
    {
        Owner().GetTransform().Rotate(WORLD_UP, SHOP_ROTATION_SPEED * dt, Platform::Space::Self);
    }
    // Frozen or racing, the truck only needs its mud drag and the speed event. The rest of the
    // method is for the time between a respawn and the freeze, when it is still settling.
    if (m_frozen || m_countdownFinished)
    {
        SetFrictionForMud(AverageMudResistance(), dt);
        const Platform::VehicleController* vehicle = m_vehicleController.Get();
        GameplayEvents::SendUpdateSpeedEvent(vehicle != nullptr ? vehicle->Speed() : 0.0f);
        return;
    }
    bool allGrounded = false;
    const glm::vec3 position = Owner().GetTransform().Position();
    const glm::vec3 grounded = GetAllWheelsGrounded(position, allGrounded);
    // The package's hub rests exactly a radius above the ground, so "resting" means within the
    // radius enlarged by the size reduction's margin.
    if (allGrounded && glm::length(position - grounded) <= m_originalWheelRadius / WHEEL_SIZE_REDUCTION)
    {
        // Clears the velocities, so that nothing left from settling stays on the body.
        Freeze(true);
    }
}

// Shortens the vector but keeps its axis: with a limit of 5, (6, 8, 0) of length 10 becomes (3, 4,
// 0).
glm::vec3 QuaggerVehicle::CapAngularVelocity(glm::vec3 angularVelocity)
{
    const float speed = glm::length(angularVelocity);
    return speed > MAX_ANGULAR_VEL ? angularVelocity / speed * MAX_ANGULAR_VEL : angularVelocity;
}

// Wheels hold on to the friction they fetched, so each has to be told when the manager rebuilds
// its curves. Remembering the generation makes this one request per change and not one per step.
void QuaggerVehicle::WatchFrictionGeneration()
{
    const FrictionManager* friction = FrictionManager::Exist() ? FrictionManager::Instance() : nullptr;
    if (friction == nullptr || friction->Generation() == m_frictionGeneration)
    {
        return;
    }
    m_frictionGeneration = friction->Generation();
    for (const auto& wheel : m_wheelControllers)
    {
        if (Platform::WheelController* live = wheel.Get())
        {
            live->RequestFrictionRefetch();
        }
    }
}

void QuaggerVehicle::OnFixedStep()
{
    // Comes before the body test, so wheels learn of new curves even while there is no body.
    WatchFrictionGeneration();
    Platform::RigidBody* body = Body();
    if (body == nullptr)
    {
        return;
    }
    const glm::vec3 spin = body->AngularVelocity();
    if (glm::length(spin) > MAX_ANGULAR_VEL)
    {
        body->SetAngularVelocity(CapAngularVelocity(spin));
    }
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    // Before gameplay starts the saved pose is left as the last respawn or recovery wrote it.
    if (run == nullptr || !run->gameplayStarted())
    {
        return;
    }
    Platform::Transform& transform = Owner().GetTransform();
    // Applies only while progress is exactly 0: a truck rolling backwards there is held at its
    // last saved place, and further along it may reverse freely.
    if (signedSpeed() < 0.0f && run->GetStageProgress() == 0.0f)
    {
        const glm::vec3 velocity = body->Velocity();
        // The vertical speed is kept, and the height below is the current one, so the truck can
        // still fall and move on its springs while held.
        body->SetVelocity(glm::vec3(0.0f, velocity.y, 0.0f));
        const glm::vec3 pinned(m_savedPosition.x, transform.Position().y, m_savedPosition.z);
        body->SetPosition(pinned);
        body->SetRotation(m_savedRotation);
    }
    // Saved at the end of each gameplay step, so the next one has a recent pose to pin to.
    SavePositionAndRotation();
}

// The sink rate per second over mud. The depth passed in is how far the truck has sunk, not how
// deep the mud is: at 0.3 it goes on sinking at 0.4 however fast it drives.
float QuaggerVehicle::SinkinessOverMud(float speed, float depth) const
{
    return depth < 0.2f && speed > m_noSinkSpeed ? m_speedBuoyancy : 0.4f;
}

// Over water speed alone selects the fast rate, and a truck at depth 0 then gets 0 and stays on
// the surface. At or below the speed limit it sinks at 0.4.
float QuaggerVehicle::SinkinessOverWater(float speed, float depth) const
{
    if (speed > m_noSinkSpeedInWater)
    {
        return depth > 0.0f ? m_speedBuoyancyInWater : 0.0f;
    }
    return 0.4f;
}

// Lift from feathering the throttle: the average wheel spin must lie strictly between 5 and 12, so
// 5 itself gives none, and the truck must have sunk past the minimum depth.
float QuaggerVehicle::Buoyancy(float wheelsAngularVelocity, float depth) const
{
    return wheelsAngularVelocity > 5.0f && wheelsAngularVelocity < 12.0f && depth > m_featheringMinDepth
               ? m_featheringBuoyancy
               : 0.0f;
}

// Moves the sunk depth on by one frame and turns it into the vehicle's air-resistance value, from
// which GameVehicleHooks::AerodynamicsStep computes drag.
void QuaggerVehicle::SetFrictionForMud(float mudResistance, float deltaSeconds)
{
    int underWater = 0;
    for (const auto& indenter : m_mudIndenters)
    {
        if (const MudIndenter* live = indenter.Get(); live != nullptr && live->IsUnderWater())
        {
            ++underWater;
        }
    }
    // One wheel in water still counts as mud; it takes two.
    const bool overWater = underWater > 1;
    const float depth = AverageMudDepth();
    Platform::VehicleController* vehicle = m_vehicleController.Get();
    const float speed = vehicle != nullptr ? vehicle->Speed() : 0.0f;
    const float current = m_currentDepthInMud;
    const float sink = overWater ? SinkinessOverWater(speed, current) : SinkinessOverMud(speed, current);
    float spin = 0.0f;
    int wheels = 0;
    for (const auto& wheel : m_wheelControllers)
    {
        if (const Platform::WheelController* live = wheel.Get())
        {
            // The spin is signed, so wheels turning backwards lower the average and a reversing
            // truck gets no lift.
            spin += live->AngularVelocity();
            ++wheels;
        }
    }
    spin = wheels > 0 ? spin / static_cast<float>(wheels) : 0.0f;
    const float lift = Buoyancy(spin, current);
    // From 0.1, a sink rate of 0.4 less a lift of 0.1 over 0.02 s gives 0.106. The mean depth is
    // the upper limit, so leaving the mud brings the value to 0 at once; the inner max keeps that
    // limit from falling below the lower one.
    m_currentDepthInMud = std::clamp(current + (sink - lift) * deltaSeconds, 0.0f, std::max(depth, 0.0f));
    // The share of the mud depth reached, scaled by the resistance: 0.1 sunk in 0.2 of mud at a
    // resistance of 0.8 gives 0.4. Depth 0 gives 0 and avoids the division.
    const float ratio = depth > 0.0f ? m_currentDepthInMud / depth * mudResistance : 0.0f;
    const float multiplier = overWater ? m_resistanceMultiplierInWater : m_resistanceMultiplierInMud;
    if (vehicle != nullptr)
    {
        vehicle->SetAirResistance(multiplier * m_resistanceCurve.Evaluate(ratio) * 5.0f);
    }
}

// Hands each wheel the radius stored by OnStart and not its current one, so repeated calls start
// from the same base. OnStart must have run first.
void QuaggerVehicle::SetWheelRadiusOffset(float offset)
{
    for (const auto& wheel : m_wheelControllers)
    {
        if (Platform::WheelController* live = wheel.Get())
        {
            live->SetRadiusOffset(offset);
            live->SetRadius(m_originalWheelRadius);
        }
    }
}
