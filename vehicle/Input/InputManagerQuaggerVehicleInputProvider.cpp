/*
 * Steers the truck by chasing a point on the stage's path and watches how far the truck strays
 * from it. Each Steering call walks m_distanceAlongSpline forward until its point is far enough
 * ahead, shifts that point sideways by the last Steer amount and turns the angle to it into a
 * steering value. OnFrame separately measures the distance to the path and passes it to
 * CheckCorridor, which remembers the last good position or starts a respawn there. m_respawning
 * spans the fade, so one departure starts one respawn.
 */
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/Input/QVInput.h"
#include "core/Quorvin.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/PopUps/PopUpRespawnTransition.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};

// Without a loaded config, the default member value of GameplayConfig is used, so the limit has a
// single source.
float MaxDistFromSpline()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    return config ? config->maxDistFromSpline : GameplayConfig{}.maxDistFromSpline;
}

float MinDistFromSpline()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    return config ? config->minDistFromSpline : GameplayConfig{}.minDistFromSpline;
}

bool GameplayStarted()
{
    return GameManager::Exist() && GameManager::Instance()->gameplayStarted();
}

// The pop-ups under which the truck is not respawned.
bool BlockingPopUpShows()
{
    return PopUpLastChance::IsShowing() || PopUpOutOfFuel::IsShowing();
}

// The direction on the ground plane, at unit length. A purely vertical or zero vector gives zero
// rather than NaN.
glm::vec3 Flat(glm::vec3 v)
{
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}

void InputManagerQuaggerVehicleInputProvider::OnStart()
{
    // The handlers capture a bare `this`, so their connections are kept in m_subscriptions and
    // dropped in OnDestroyed.
    m_subscriptions.push_back(
        GameplayEvents::StageComplete.Connect([this] { ResetDistanceToClosestSplitePosition(); }));
    m_subscriptions.push_back(GameplayEvents::Steer.Connect([this](float amount) { m_steerAmount = amount; }));
    m_subscriptions.push_back(GameplayEvents::CountdownStartedEvent.Connect([this] { m_doingCountdown = true; }));
    m_subscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] { m_doingCountdown = false; }));
    // Sets the starting distance from where the truck stands, without waiting for the first
    // StageComplete.
    ResetDistanceToClosestSplitePosition();
}

void InputManagerQuaggerVehicleInputProvider::OnDestroyed()
{
    m_subscriptions.clear();
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::TruckPosition() const
{
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr ? vehicle->Position() : Owner().GetTransform().Position();
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::TruckForward() const
{
    const Platform::VehicleController* vehicle = m_vehicleController.Get();
    return vehicle != nullptr ? vehicle->Forward() : Owner().GetTransform().Forward();
}

Platform::SplineComponent* InputManagerQuaggerVehicleInputProvider::Spline() const
{
    ::LevelStage* stage = LevelManager::LevelStage();
    return stage != nullptr ? stage->Spline() : nullptr;
}

float InputManagerQuaggerVehicleInputProvider::AbsoluteToRelativePosition(float absPos) const
{
    const Platform::SplineComponent* path = Spline();
    if (path == nullptr || path->Length() <= 0.0f)
    {
        return 0.0f;
    }
    // Clamped because the look-ahead walk can end up to one CHASE_STEP past the path's length.
    return std::clamp(absPos / path->Length(), 0.0f, 1.0f);
}

void InputManagerQuaggerVehicleInputProvider::ResetDistanceAlongSpline()
{
    // Both values go back together: one is the progress, the other the place a respawn would use.
    m_lastNearestSplinePos = 0.0f;
    m_distanceAlongSpline = 0.0f;
}

void InputManagerQuaggerVehicleInputProvider::ResetDistanceToClosestSplitePosition()
{
    // Without a path the old distance is kept. With one, the result may lie behind the current
    // distance, unlike the walk, which only moves forward.
    if (const Platform::SplineComponent* path = Spline())
    {
        m_distanceAlongSpline = path->NearestDistanceToWorldPoint(TruckPosition());
    }
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::GetLocalOffset(glm::vec3, float distance) const
{
    const Platform::SplineComponent* path = Spline();
    if (path == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec3 from = path->WorldPointAtDistance(distance);
    const glm::vec3 to = path->WorldPointAtDistance(distance + SPLINE_FORWARD_POS_TO_CHECK);
    // Two equal points, as can happen at the end of a path, have no direction; normalising their
    // difference would give NaN.
    const glm::vec3 direction = glm::length(to - from) > 0.0f ? glm::normalize(to - from) : glm::vec3(0.0f);
    // -90 degrees about the vertical axis: (x, z) to (-z, x), the left of the direction.
    return glm::vec3(-direction.z, direction.y, direction.x);
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::SidePush(glm::vec3 from, glm::vec3 to, float steerAmount)
{
    // The push grows with both the distance walked and the wheel amount. A walk of 4 along +z with
    // an amount of 0.5 gives (-2, 0, 0), so a positive amount pushes to the left.
    return glm::cross(to - from, WORLD_UP) * steerAmount;
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::SplineTargetPosition()
{
    const Platform::SplineComponent* path = Spline();
    if (path == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec3 start = path->WorldPointAtDistance(m_distanceAlongSpline);
    // m_distanceAlongSpline is passed by reference and moves forward here, so asking for the
    // target also advances the progress. If the point is already far enough ahead, the walk does
    // not move, `chase` equals `start` and the side push is zero.
    const glm::vec3 chase = WalkToLookAhead(*path, TruckPosition(), MaxDistFromSpline(), start, m_distanceAlongSpline);
    return chase + SidePush(start, chase, m_steerAmount);
}

glm::vec3 InputManagerQuaggerVehicleInputProvider::WalkToLookAhead(const Platform::SplineComponent& path,
                                                                   glm::vec3 truck, float lookAhead, glm::vec3 start,
                                                                   float& distance)
{
    // Points of the steps before the last are never used, so a step is only evaluated when it may be
    // the last: a step `d` further along than the last evaluated point lies at most stretch * d
    // farther from the truck, and while that stays short of lookAhead (with room for float rounding)
    // the step cannot end the walk. Every step is still added, so the distance is the same float sum.
    const float length = path.Length();
    const double stretch = path.WorldStretch();
    const auto magnitude = [](glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    const double rounding = CHASE_ROUNDING_ROOM + 1e-5 * (magnitude(truck) + magnitude(start) +
                                                          magnitude(path.LocalToWorld({})) + std::abs(lookAhead));
    glm::vec3 chase = start;
    while (distance < length)
    {
        // Distance on the ground plane is at most the full distance, so the bound on world
        // movement holds for it too.
        const glm::vec2 apart(chase.x - truck.x, chase.z - truck.z);
        const float reach = glm::length(apart);
        if (reach >= lookAhead)
        {
            break;
        }
        const double evaluatedAt = distance;
        const double shortBy = static_cast<double>(lookAhead) - static_cast<double>(reach) - rounding;
        // At least one step is taken, even when shortBy is negative, so the outer loop always
        // moves on. With lookAhead 10, reach 4, rounding 0.02 and stretch 1, shortBy is 5.98:
        // about 598 steps are added before the path is evaluated again.
        do
        {
            distance += CHASE_STEP;
        } while (distance < length && stretch * (static_cast<double>(distance) - evaluatedAt) < shortBy);
        chase = path.WorldPointAtDistance(distance);
    }
    return chase;
}

float InputManagerQuaggerVehicleInputProvider::SteeringTowards(glm::vec3 position, glm::vec3 forward, glm::vec3 target)
{
    const glm::vec3 toTarget = Flat(target - position);
    const glm::vec3 ahead = Flat(forward);
    // The dot product tells front from behind, which the arcsine below cannot: it gives the same
    // angle for both.
    const float d = glm::dot(toTarget, ahead);
    // The arcsine's argument can leave [-1, 1] by rounding.
    float a = std::asin(std::clamp(glm::cross(ahead, toTarget).y, -1.0f, 1.0f));
    if (d < 0.0f)
    {
        // Unfolds the angle for a target behind. At 150 degrees to the right the sine is 0.5 and
        // the arcsine 30 degrees, so 180 - 30 restores 150; on the left the signs are mirrored.
        a = a >= 0.0f ? std::numbers::pi_v<float> - a : -std::numbers::pi_v<float> - a;
    }
    // Full lock is reached at 0.2 radians, about 11.5 degrees; 0.1 radians gives half steering.
    return std::clamp(5.0f * a, -1.0f, 1.0f);
}

float InputManagerQuaggerVehicleInputProvider::Steering()
{
    const glm::vec3 target = SplineTargetPosition();
    if (Platform::SceneObject* marker = m_chasePointSphere.Get())
    {
        marker->GetTransform().SetPosition(target);
    }
    return SteeringTowards(TruckPosition(), TruckForward(), target);
}

float InputManagerQuaggerVehicleInputProvider::Throttle()
{
    // Runs before the fuel and game checks, so the pulses follow the finger even when the throttle
    // returned is 0.
    UpdateThrottleHaptics();
    const bool held = QVCore::Input::QVInput::GetMouseButton(0);
    // Without a fuel system the tank counts as empty and the throttle stays closed.
    const float tank = FuelSystem::Exist() ? FuelSystem::Instance()->GetFuelDelta() : 0.0f;
    return held && tank > 0.0f && GameplayStarted() ? 1.0f : 0.0f;
}

void InputManagerQuaggerVehicleInputProvider::UpdateThrottleHaptics()
{
    if (Platform::Input::GetMouseButtonUp(0))
    {
        // Releasing fills the timer, so the next press pulses on its first poll instead of after a
        // full interval.
        m_hapticsTimer = HAPTICS_TIMER;
    }
    if (Platform::Input::GetMouseButton(0))
    {
        m_hapticsTimer += Platform::Time::DeltaTime();
        if (m_hapticsTimer >= HAPTICS_TIMER)
        {
            Quorvin::TriggerHaptics(QVHaptics::Haptics::HapticType::LIGHT);
            // Subtracting keeps the overshoot: at 0.26 the timer falls to 0.01, so the pulses hold
            // their average rate.
            m_hapticsTimer -= HAPTICS_TIMER;
        }
    }
}

void InputManagerQuaggerVehicleInputProvider::CheckCorridor(float distanceFromPath, float nearestDistance)
{
    if (!GameplayStarted() || BlockingPopUpShows() || m_respawning)
    {
        return;
    }
    // Between the two limits nothing is recorded, so a respawn goes back to where the truck was
    // still close to the path, not to where it was drifting off.
    if (distanceFromPath < MinDistFromSpline())
    {
        m_lastNearestSplinePos = nearestDistance;
    }
    if (distanceFromPath > MaxDistFromSpline())
    {
        // Set before the fade is requested, because OnFrame keeps calling this method while the
        // truck is still outside.
        m_respawning = true;
        auto* fade = Platform::Resources::HasTemplate(RESPAWN_TRANSITION_PATH)
                         ? QVCore::UI::PopUpBase::ShowPopup<PopUpRespawnTransition>(RESPAWN_TRANSITION_PATH, {})
                         : nullptr;
        if (fade == nullptr)
        {
            // Without the fade the truck is put back at once, so the flag never stays set.
            FinishRespawn();
            return;
        }
        // The fade can outlive this component, so its callback holds a Ref and does nothing once
        // that is empty.
        Platform::Ref<InputManagerQuaggerVehicleInputProvider> self(this);
        fade->Config(
            [self] {
                if (InputManagerQuaggerVehicleInputProvider* live = self.Get())
                {
                    live->FinishRespawn();
                }
            },
            {});
    }
}

void InputManagerQuaggerVehicleInputProvider::FinishRespawn()
{
    // The events go out while m_respawning is still set, so a corridor check made from one of
    // their handlers returns early.
    GameplayEvents::SendRespawnEvent(m_lastNearestSplinePos);
    GameplayEvents::SendRecoveredVehicleEvent();
    m_respawning = false;
}

void InputManagerQuaggerVehicleInputProvider::OnFrame()
{
    // Done before the path check, so the surfaces follow the truck even without a path.
    if (SurfaceManager* surfaces = LevelManager::SurfaceManager())
    {
        surfaces->SetFocusPosition(TruckPosition());
    }
    const Platform::SplineComponent* path = Spline();
    if (path == nullptr)
    {
        return;
    }
    const glm::vec3 truck = TruckPosition();
    const float nearest = path->NearestDistanceToWorldPoint(truck, m_lastNearestSplinePos);
    // This distance includes height, unlike the look-ahead's, so a truck that falls below the path
    // also leaves the corridor.
    CheckCorridor(glm::length(path->WorldPointAtDistance(nearest) - truck), nearest);
}
