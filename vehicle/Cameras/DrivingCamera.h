#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
class SplineComponent;
class Transform;
}
class InputManagerQuaggerVehicleInputProvider;

// The truck's follow camera: it places its object (the driving virtual camera's) behind the truck
// each frame. `FIXED` orbits the truck under a one-finger drag, with capped acceleration and speed,
// and stops on release; `DRIFT` swings behind the truck's heading (or towards a point ahead on the
// stage path) once the truck turns more than `angleRange` away, and keeps `minHeightAboveTerrain`
// over the terrain found by a downward sphere cast. After a completed stage or level, and after a
// game over, the look point rises to the settings' height offset.
//
// Each frame (idle until `Setup` gave a target and while the stage is not ready): the height
// animation, the look-ahead point, then the mode's placement; in the late phase the object turns to
// look at `TargetPosition()`. Angles in degrees, distances in world units. Main thread only.
class DrivingCamera : public Platform::Component
{
public:
    enum class CameraMode : std::int32_t
    {
        FIXED = 0,
        DRIFT = 1,
    };

    struct Settings
    {
        std::string description;
        float lookAheadOffset = 0.0f;  // metres along the path; 0 follows the truck's heading
        float yaw = 0.0f;              // degrees about the target
        float pitch = 0.0f;            // degrees
        float distance = 0.0f;         // scale of the offset direction
        CameraMode cameraMode = CameraMode::FIXED;
        float limitDamp = 0.0f;              // seconds, smoothing of the yaw limit (DRIFT)
        float angleRange = 0.0f;             // degrees of yaw freedom before the limit (DRIFT)
        float directionOffset = 0.0f;        // degrees added to the wanted direction (DRIFT)
        float maxAcceleration = 1000.0f;     // degrees per second squared (FIXED)
        float maxSpeed = 1000.0f;            // degrees per second (FIXED)
        float controlSensitivity = 80.0f;    // drag (screen widths) to degrees (FIXED)
        float maxHeightOffset = 0.0f;        // metres reached after a completion
        float minHeightAboveTerrain = 5.0f;  // metres (DRIFT)
        float maxFailHeightOffset = 0.0f;    // metres reached after a game over
    };

    static constexpr float MAX_RAY_DIST = 100.0f;
    static constexpr float RAY_CAST_HEIGHT = 80.0f;
    static constexpr float CAST_RADIUS = 1.0f;

    // The last driving camera created; null when it is gone.
    static DrivingCamera* Instance() { return s_instance.Get(); }

    float m_additionalHeightLerpSpeed = 5.0f;
    // Index 0 while the steering wheel is off, 1 while it is on.
    std::vector<Settings> m_settings = {Settings{}, Settings{}};

    // Whether the stage can be filmed this frame (the stage's surfaces exist). Without a check the
    // stage counts as ready. Kept per camera; the game scene sets it.
    void SetStageReadyCheck(std::function<bool()> check) { m_stageReady = std::move(check); }

    // Target = the run loop's truck, `input` gives its distance along the stage path.
    void Setup(InputManagerQuaggerVehicleInputProvider* input);
    // Sets the target directly (the run loop's truck is what `Setup` takes).
    void SetTarget(Platform::SceneObject* target);
    // Settings 1 when the remote steering wheel block is enabled (or missing), else 0.
    void HandleNewPlayer();
    void DebugSwapSettings();

    Settings& CurrentSettings() { return m_settings[m_currentIndex]; }
    const Settings& CurrentSettings() const { return m_settings[m_currentIndex]; }
    std::size_t CurrentSettingsIndex() const { return m_currentIndex; }

    glm::vec3 TargetPosition() const;
    // The yaw limit of DRIFT: `direction` brought back towards `trainDirection` when it is more
    // than `angleRange` away, by the frame's smooth damping.
    float KeepCameraDirectionCloseToTrainDirection(float direction, float trainDirection);
    // Into [-180, 180] by whole turns.
    static float UnwrapAngle(float angle);
    static glm::vec3 GetInterpolatedSourcePosition(const Platform::SplineComponent& spline, float tf);

    float HeightOffset() const { return m_heightOffset; }
    float AdditionalHeight() const { return m_additionalHeight; }
    bool DoingCompleteAnim() const { return m_doingCompleteAnim; }
    bool DoingFailAnim() const { return m_doingFailAnim; }
    const glm::vec3& Velocity() const { return m_velocity; }
    const glm::vec3& LookAheadTarget() const { return m_lookAheadTarget; }

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    static inline Platform::Ref<DrivingCamera> s_instance;

    glm::vec3 Offset() const;
    void AnimateHeight(float deltaSeconds);
    // One frame of the rise; true when it has arrived.
    bool RiseTowards(float height, float deltaSeconds);
    void UpdateLookAhead();
    void UpdateFixed(float deltaSeconds);
    void UpdateDrift(float deltaSeconds);
    void ResetHeight(bool complete, bool fail);

    std::size_t m_currentIndex = 0;
    std::function<bool()> m_stageReady;
    glm::vec3 m_downPos{0.0f};
    bool m_pressing = false;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_targetPosition{0.0f};
    glm::vec3 m_lookAheadTarget{0.0f};
    float m_limitAngleVelocity = 0.0f;
    float m_heightOffset = 0.0f;
    float m_additionalHeight = 0.0f;
    Platform::Ref<Platform::SceneObject> m_target;
    Platform::Ref<InputManagerQuaggerVehicleInputProvider> m_vehicleInput;
    bool m_doingCompleteAnim = false;
    bool m_doingFailAnim = false;
    std::vector<Platform::EventConnection> m_subscriptions;
};
