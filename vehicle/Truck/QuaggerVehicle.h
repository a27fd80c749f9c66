#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/Flow/PathDistanceSource.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/WheelController.h"

class InputManagerQuaggerVehicleInputProvider;
class MudIndenter;

// The game's component on the player's truck, around the vehicle package's simulation: it holds
// the truck still once it rests on the ground before the countdown and releases it at the end of
// the countdown, slows it to a stop at a stage's end, puts it back at the path's start on a
// restart and along the path on a recovery, caps its spin, keeps it from rolling back behind the
// start line, spins it on the customisation screen and turns the mud and water under its wheels
// into the package's drag value each frame. It also answers the run loop's path distance (its input
// provider's).
//
// States: settling (falls, freezes once every wheel's ray hits "terrain" within 0.9 x the wheel
// radius), held (kinematic before the countdown), driving, stopped (after a stage's end). A restart
// leads from any state to settling. Main thread only.
class QuaggerVehicle : public PathDistanceSource
{
public:
    static constexpr float MAX_ANGULAR_VEL = 2.5f;
    static constexpr float RESPAWN_CAST_HEIGHT = 10.0f;
    static constexpr float RESPAWN_CAST_DIST = 100.0f;
    static constexpr float DECELERATION_DURATION = 1.0f;
    static constexpr float MAX_ALLOWED_UP_ANGLE = 30.0f;
    static constexpr float BACK_TO_ORIGINAL_ROTATION_DURATION = 1.0f;
    static constexpr float SHOP_ROTATION_SPEED = 20.0f;
    static constexpr float WHEEL_SIZE_REDUCTION = 0.9f;
    // How far along the stage path the truck stands at the start of an attempt: the stage before
    // may not be loaded, so its rear wheels must be over this stage's own land to settle.
    static constexpr float START_CLEARANCE = 2.5f;
    static constexpr const char* NO_TERRAIN_ERROR = "No terrain found - cannot recover vehicle";

    // Scene references and tuning.
    Platform::Ref<Platform::VehicleController> m_vehicleController;
    std::vector<Platform::Ref<MudIndenter>> m_mudIndenters;
    float m_maxMudResistanceDepth = 1.0f;
    Platform::AnimationCurve m_resistanceCurve;
    std::vector<Platform::Ref<Platform::WheelController>> m_wheelControllers;
    Platform::Ref<Platform::RigidBody> m_rb;
    Platform::Ref<InputManagerQuaggerVehicleInputProvider> m_input;
    float m_resistanceMultiplierInMud = 1000.0f;
    float m_resistanceMultiplierInWater = 1000.0f;
    float m_featheringMinDepth = 0.3f;
    float m_featheringBuoyancy = 1.0f;
    float m_speedBuoyancy = 0.1f;
    float m_noSinkSpeed = 1000.0f;
    float m_speedBuoyancyInWater = 0.1f;
    float m_noSinkSpeedInWater = 4.0f;

    float DistanceAlongSpline() const override;

    float signedSpeed() const;
    bool isAccelerating() const;
    bool IsStarterActive() const;
    InputManagerQuaggerVehicleInputProvider* inputProvider() const;
    float AverageMudDepth() const;
    float AverageMudResistance();
    float MudResistance() const { return m_mudResistance; }
    float m_mudResistance = 0.0f;
    float CurrentDepthInMud() const { return m_currentDepthInMud; }
    bool IsFrozen() const { return m_frozen; }
    bool CountdownFinished() const { return m_countdownFinished; }
    // The end-of-stage slow-down is under way.
    bool IsDecelerating() const { return m_decelerate.IsRunning(); }

    void Freeze(bool clearVelocities);
    void Unfreeze();
    void ClearVelocities();
    void DisableVehicle();
    // Puts the truck back `respawnDist` along the current stage's path (below 0 taken as 0).
    void RecoverVehicle(float respawnDist);
    void RespawnVehicle();

    // Grounded positions (see the class note); the point itself when the rays find no terrain.
    glm::vec3 GetAllWheelsGrounded(glm::vec3 point, bool& allGrounded) const;
    glm::vec3 GetGroundedPositionAt(glm::vec3 point, bool& foundTerrain) const;
    glm::vec3 TerrainNormal(glm::vec3 point) const;
    void SetDirectionToSplineTangent(float distance);

    // The drag value from the indenters' resistance (each frame while held or driving).
    void SetFrictionForMud(float mudResistance, float deltaSeconds);
    float SinkinessOverMud(float speed, float depth) const;
    float SinkinessOverWater(float speed, float depth) const;
    float Buoyancy(float wheelsAngularVelocity, float depth) const;
    void SetWheelRadiusOffset(float offset);

    // The spin cap: an angular velocity no faster than MAX_ANGULAR_VEL, direction kept.
    static glm::vec3 CapAngularVelocity(glm::vec3 angularVelocity);

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDestroyed() override;

private:
    struct WheelProbe
    {
        glm::vec3 offset;  // the wheel visual's position in the truck's frame
        float radius;
    };

    std::vector<WheelProbe> WheelProbes() const;
    Platform::Routine DecelerateCO();
    Platform::Routine RespawnVehicleCO();
    Platform::Routine BackToOriginalRotationRoutine();
    void SavePositionAndRotation();
    void WatchFrictionGeneration();
    uint32_t TerrainMask() const;
    Platform::RigidBody* Body() const;

    float m_originalWheelRadius = 0.0f;
    bool m_hasOriginalRadius = false;
    float m_currentDepthInMud = 0.0f;
    glm::vec3 m_savedPosition{0.0f};
    glm::quat m_savedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_storedVelocity{0.0f};
    glm::vec3 m_storedAngularVelocity{0.0f};
    bool m_frozen = false;
    bool m_countdownFinished = false;
    bool m_inCosmeticShop = false;
    glm::quat m_shopRotationSave{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t m_frictionGeneration = 0;
    Platform::RoutineHandle m_decelerate;
    std::vector<Platform::EventConnection> m_subscriptions;
};
