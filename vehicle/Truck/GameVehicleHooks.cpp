/*
 * Fills the vehicle package's hooks with the game's own rules for centre of mass, drag, downforce,
 * flipping and tyre friction. Make binds the functions into one set, and the flip timer lives in a
 * state object that the flip-over hook shares with its caller. The tuning comes from the gameplay
 * config, with defaults or no effect where there is none. The friction hook reads curves that the
 * friction manager has already built.
 */
#include "vehicle/Truck/GameVehicleHooks.h"

#include <glm/geometric.hpp>

#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/Truck/FrictionManager.h"

namespace
{

// Squared speed that opposes the motion: the sign goes against the speed, 0 at rest.
float OpposingSquare(float speed)
{
    // 20 gives -400 and -20 gives 400.
    return speed * speed * (speed > 0.0f ? -1.0f : 1.0f);
}

}

Platform::VehicleHooks GameVehicleHooks::Make(std::shared_ptr<FlipState> flipState)
{
    if (!flipState)
    {
        flipState = std::make_shared<FlipState>();
    }
    Platform::VehicleHooks hooks;
    hooks.created = &GameVehicleHooks::Created;
    hooks.aerodynamicsStep = &GameVehicleHooks::AerodynamicsStep;
    // The hook captures the shared pointer by value, so the timer lives as long as the hook does,
    // even if the caller keeps no reference.
    hooks.flipOverStep = [flipState](const Platform::VehicleFlipOver::FrameContext& context) {
        FlipOverStep(context, *flipState);
    };
    hooks.frictionFetch = [](const Platform::WheelController&,
                             const std::shared_ptr<const Platform::FrictionPreset>& preset) {
        return FrictionFetch(preset);
    };
    return hooks;
}

void GameVehicleHooks::Created(Platform::VehicleController& vehicle)
{
    if (const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance())
    {
        // Only the height is replaced; x and z stay as the vehicle had them.
        glm::vec3 center = vehicle.CenterOfMass();
        center.y = config->GetVehicleCenterOfMassHeight();
        vehicle.SetCenterOfMass(center);
    }
}

void GameVehicleHooks::AerodynamicsStep(const Platform::VehicleAerodynamics::StepContext& context)
{
    Platform::VehicleController& vehicle = context.Vehicle();
    Platform::VehicleAerodynamics& module = context.Module();
    const Platform::AerodynamicsDefinition& d = module.Definition();
    const float speed = vehicle.Speed();
    if (speed < MIN_SPEED_FOR_AERO)
    {
        // Zeros are recorded so that the module does not go on showing the forces of the last
        // faster step.
        module.RecordDragForces(0.0f, 0.0f);
        return;
    }
    if (d.simulateDrag)
    {
        const glm::vec3 dimensions = vehicle.Dimensions();
        const glm::vec3 local = vehicle.LocalVelocity();
        // A damage value of 0.5 with an effect of 0.4 gives 1.2, a fifth more drag. Only the
        // frontal drag is scaled by it.
        const float damage = vehicle.IsDamageEnabled() ? 1.0f + vehicle.DamageValue() * d.damageDragEffect : 1.0f;
        const float half = 0.5f * vehicle.AirResistance();
        const float longitudinal = half * Platform::VehicleAerodynamics::FrontalArea(dimensions) *
                                   d.frontalDragCoefficient * OpposingSquare(local.z) * damage;
        const float lateral = half * Platform::VehicleAerodynamics::SideArea(dimensions) * d.sideDragCoefficient *
                              OpposingSquare(local.x);
        module.RecordDragForces(longitudinal, lateral);
        context.AddRelativeForce(glm::vec3(lateral, 0.0f, longitudinal));
    }
    if (d.simulateDownforce && d.maxDownforceSpeed > 0.0f)
    {
        // Downforce grows with the square of the speed: at half of maxDownforceSpeed the ratio is
        // 0.5 and each point gets a quarter of its maxForce.
        const float ratio = speed / d.maxDownforceSpeed;
        const glm::vec3 down = -vehicle.Up();
        for (const Platform::DownforcePoint& point : d.downforcePoints)
        {
            context.AddForceAtPosition(down * (ratio * ratio * point.maxForce), vehicle.TransformPoint(point.position));
        }
    }
}

void GameVehicleHooks::FlipOverStep(const Platform::VehicleFlipOver::FrameContext& context, FlipState& state)
{
    Platform::VehicleController& vehicle = context.Vehicle();
    const float tilt = context.Module().TiltDegrees();
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    // Without a config the centre of mass is not lowered at all.
    const float pullDown = config ? config->GetPullDownStrength() : 0.0f;
    if (Platform::RigidBody* body = vehicle.Body())
    {
        // Starts from the vehicle's centre and not from the body's current one, so the lowering
        // does not add up over the frames. A tilt of 30 degrees at a strength of 0.01 puts the
        // centre 0.3 lower.
        body->SetCenterOfMass(vehicle.CenterOfMass() + glm::vec3(0.0f, -1.0f, 0.0f) * tilt * pullDown);
    }
    const float flipAngle = config ? config->minAngleForFlippedOver : GameplayConfig{}.minAngleForFlippedOver;
    const float timeOut = config ? config->truckFlippedTimeOut : GameplayConfig{}.truckFlippedTimeOut;
    // Both conditions must hold without a break: one frame of faster motion or smaller tilt sets
    // the timer back to 0.
    if (glm::length(vehicle.Velocity()) < MIN_VEL_FOR_FLIP && tilt > flipAngle)
    {
        state.m_flipTimer += context.DeltaSeconds();
        if (state.m_flipTimer > timeOut)
        {
            // The run loop is the game's; a truck in a scene without one reports to nobody.
            if (GameManager::Exist())
            {
                GameManager::Instance()->TruckFlipped(&vehicle.Owner());
            }
            ResetFlippedCentreOfMassValue(vehicle);
            // A truck that stays on its side is reported again only after another full time-out.
            state.m_flipTimer = 0.0f;
        }
    }
    else
    {
        state.m_flipTimer = 0.0f;
    }
}

Platform::WheelFrictionData
GameVehicleHooks::FrictionFetch(const std::shared_ptr<const Platform::FrictionPreset>& preset)
{
    // Empty data carries no curve, which means no friction forces for the wheel.
    if (!preset || !FrictionManager::Exist())
    {
        return {};
    }
    const FrictionManager::FrictionData data = FrictionManager::Instance()->GetFrictionDataFromKey(preset->name);
    Platform::WheelFrictionData wheel;
    if (data.animationCurve)
    {
        // The closure owns a share of the curve, so the wheel can go on evaluating it after the
        // table is rebuilt, until it fetches again.
        wheel.curve = [curve = data.animationCurve](float slip) { return curve->Evaluate(slip); };
    }
    wheel.peakCoefficient = data.frictionBaseValue;
    return wheel;
}

void GameVehicleHooks::ResetFlippedCentreOfMassValue(Platform::VehicleController& vehicle)
{
    vehicle.ApplyCenterOfMass();
}
