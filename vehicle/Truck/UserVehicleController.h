#pragma once

#include <deque>

#include <glm/vec3.hpp>

#include "platform/engine/Contact.h"
#include "platform/engine/Ref.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "vehicle/Truck/VehicleControllerBase.h"

class QuaggerVehicle;

// The truck's companion controller: picks the ground-detection preset of the level's theme, runs
// the stuck detector (a truck that barely moves for more than 1 s of burning fuel is respawned at
// its path distance) and pulses haptics on hard collisions. Main thread only.
class UserVehicleController : public VehicleControllerBase
{
public:
    static constexpr float HAPTICS_TIMER = 0.25f;
    static constexpr float MUD_THRESHOLD = 0.45f;
    static constexpr float HEAVY_COLLISION_THRESHOLD = 5000.0f;
    static constexpr float MEDIUM_COLLISION_THRESHOLD = 2000.0f;
    static constexpr float RESPAWN_SPEED_THRESHOLD = 0.5f;  // m/s, mean of the samples
    static constexpr float RESPAWN_TIMER = 1.0f;            // seconds of burning
    static constexpr size_t SAMPLE_COUNT = 32;
    static constexpr float SAMPLE_INTERVAL = 1.0f / 16.0f;  // seconds between queued samples

    Platform::Ref<QuaggerVehicle> m_vehicle;
    Platform::Ref<Platform::VehicleController> m_vehicleController;

    void Setup(QuaggerVehicleInput* inputController) override;
    float GetInput() override;
    void HandleWinCondition() override {}
    void SendUpdateProgress(float) override {}
    void RaceStarted() override { m_hasStarted = true; }

    // The level theme's preset: surface deformation or all grippy.
    void SetupSurfaceSettings();
    // One frame of the stuck detector at `position`; true when it sent a respawn. A frame time of 0
    // takes no sample.
    bool StuckDetectorStep(float deltaSeconds, glm::vec3 position, bool consumingFuel);
    const std::deque<float>& DistanceQueue() const { return m_distanceQueue; }
    float ResetTimer() const { return m_resetTimer; }
    // The pulse for a collision impulse over a physics step; 0 for none, else the haptic type.
    static int CollisionHapticFor(float impulse, float stepSeconds);

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    float m_hapticsTimer = 0.0f;
    bool m_hasMoved = false;
    float m_resetTimer = 0.0f;
    float m_timeSinceQueueAdd = 0.0f;
    std::deque<float> m_distanceQueue;
    glm::vec3 m_lastPos{0.0f};
    bool m_hasLastPos = false;
};
