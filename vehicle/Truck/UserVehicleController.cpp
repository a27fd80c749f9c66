/*
 * The base class's frame update runs first, then the frame time, the object's position and the
 * fuel system's burning state go into the stuck detector. The detector keeps a sliding window of
 * speeds and sends a respawn event once their mean is low. Held input counts only after the base's
 * countdown subscription has called `RaceStarted`, and it paces its own haptic pulses with a
 * separate timer. `Setup` has to run before the rigid body handle refers to anything.
 */
#include "vehicle/Truck/UserVehicleController.h"

#include <numeric>

#include <glm/geometric.hpp>

#include "core/Quorvin.h"
#include "game/Config/AssetsConfig.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "gameplay/Tween/CoroutineUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/VehiclePresets.h"

void UserVehicleController::OnStart()
{
    SetupSurfaceSettings();
}

void UserVehicleController::SetupSurfaceSettings()
{
    Platform::VehicleController* vehicle = m_vehicleController.Get();
    const std::shared_ptr<AssetsConfig> config = AssetsConfig::Instance();
    if (vehicle == nullptr || !config)
    {
        return;
    }
    // Comes before the config is asked for a preset, so the resource paths it names are already
    // registered.
    VehiclePresets::Register();
    const std::shared_ptr<LevelThemeSO> theme =
        LevelManager::Exist() ? LevelManager::Instance()->CurrentLevelTheme() : nullptr;
    // Without a level manager or a theme the truck gets the all-grippy preset.
    const bool deforming = theme && theme->surfaceDeformationEnabled;
    vehicle->SetGroundDetectionPreset(deforming ? config->SurfaceDeformationPreset() : config->AllGrippyPreset());
}

void UserVehicleController::Setup(QuaggerVehicleInput* inputController)
{
    VehicleControllerBase::Setup(inputController);
    if (Platform::RigidBody* body = m_rb.Get())
    {
        body->SetKinematic(true);
    }
    // The routine holds a copy of the handle and resolves it again a frame later, so a body
    // destroyed in between is skipped. Until then the body stays kinematic and forces do not move
    // it.
    Platform::Ref<Platform::RigidBody> rb = m_rb;
    StartRoutine(QVGameplay::CoroutineUtils::WaitFrames(1, [rb] {
        if (Platform::RigidBody* body = rb.Get())
        {
            body->SetKinematic(false);
        }
    }));
}

float UserVehicleController::GetInput()
{
    if (!m_hasStarted || !Platform::Input::GetMouseButton(0))
    {
        return 0.0f;
    }
    m_hasMoved = true;
    // The timer advances only while the button is held and keeps its value across releases: 0.2 s
    // held, a pause, then 0.1 s more gives a pulse.
    m_hapticsTimer += Platform::Time::DeltaTime();
    if (m_hapticsTimer >= HAPTICS_TIMER)
    {
        const QuaggerVehicle* truck = m_vehicle.Get();
        const bool muddy = truck != nullptr && truck->m_mudResistance > MUD_THRESHOLD;
        Quorvin::TriggerHaptics(muddy ? QVHaptics::Haptics::HapticType::MEDIUM : QVHaptics::Haptics::HapticType::LIGHT);
        m_hapticsTimer = 0.0f;
    }
    return 1.0f;
}

void UserVehicleController::OnFrame()
{
    VehicleControllerBase::OnFrame();
    const bool consuming = FuelSystem::Exist() && FuelSystem::Instance()->IsConsumingFuel();
    StuckDetectorStep(Platform::Time::DeltaTime(), Owner().GetTransform().Position(), consuming);
}

bool UserVehicleController::StuckDetectorStep(float deltaSeconds, glm::vec3 position, bool consumingFuel)
{
    bool respawned = false;
    // The first call takes its own position as the previous one, so the first speed is 0 and not a
    // jump from the origin.
    if (!m_hasLastPos)
    {
        m_lastPos = position;
        m_hasLastPos = true;
    }
    if (consumingFuel && deltaSeconds > 0.0f)
    {
        const float speed = glm::length(position - m_lastPos) / deltaSeconds;
        m_resetTimer += deltaSeconds;
        // Seeds an empty window at once, so the mean below has at least one sample to divide by.
        if (m_distanceQueue.empty())
        {
            m_distanceQueue.push_back(speed);
        }
        m_timeSinceQueueAdd += deltaSeconds;
        // At 60 frames a second a sample is queued every fourth frame (4 x 0.0167 = 0.067 s), so a
        // full window covers about 2.1 s.
        if (m_timeSinceQueueAdd > SAMPLE_INTERVAL)
        {
            m_distanceQueue.push_back(speed);
            m_timeSinceQueueAdd = 0.0f;
            if (m_distanceQueue.size() > SAMPLE_COUNT)
            {
                m_distanceQueue.pop_front();
            }
        }
        const float mean = std::accumulate(m_distanceQueue.begin(), m_distanceQueue.end(), 0.0f) /
                           static_cast<float>(m_distanceQueue.size());
        // The timer protects a truck that has only just begun to burn fuel; later the mean alone
        // decides. A full window at 5 m/s needs 29 standing samples before its mean, 3 x 5 / 32 =
        // 0.47, is low enough.
        if (mean < RESPAWN_SPEED_THRESHOLD && m_resetTimer > RESPAWN_TIMER)
        {
            const QuaggerVehicle* truck = m_vehicle.Get();
            const InputManagerQuaggerVehicleInputProvider* input = truck != nullptr ? truck->inputProvider() : nullptr;
            GameplayEvents::SendRespawnEvent(input != nullptr ? input->m_distanceAlongSpline : 0.0f);
            m_resetTimer = 0.0f;
            m_distanceQueue.clear();
            respawned = true;
        }
    }
    else if (!consumingFuel)
    {
        m_distanceQueue.clear();
        m_resetTimer = 0.0f;
        m_timeSinceQueueAdd = 0.0f;
    }
    // Updated while no fuel burns too, so the first speed of the next burn covers one frame and
    // not the whole pause.
    m_lastPos = position;
    return respawned;
}

// Impulse over step time is the mean force: 50 over 0.02 s is 2500, a medium pulse, and 120 is
// 6000, a heavy one. Both limits are strict, and a step of 0 or less counts as no force.
int UserVehicleController::CollisionHapticFor(float impulse, float stepSeconds)
{
    const float strength = stepSeconds > 0.0f ? impulse / stepSeconds : 0.0f;
    if (strength > HEAVY_COLLISION_THRESHOLD)
    {
        return static_cast<int>(QVHaptics::Haptics::HapticType::HEAVY);
    }
    if (strength > MEDIUM_COLLISION_THRESHOLD)
    {
        return static_cast<int>(QVHaptics::Haptics::HapticType::MEDIUM);
    }
    return 0;
}

void UserVehicleController::OnCollisionEnter(const Platform::Collision& collision)
{
    if (const int type = CollisionHapticFor(glm::length(collision.impulse), Platform::Time::FixedDeltaTime()))
    {
        Quorvin::TriggerHaptics(static_cast<QVHaptics::Haptics::HapticType>(type));
    }
}
