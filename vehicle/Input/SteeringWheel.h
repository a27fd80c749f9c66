#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "records/GameSettings/GorsedaleSettings.h"

// The on-screen steering wheel of the game screen: a horizontal drag of finger 0 turns it (a drag
// to the right gives a negative angle, which pushes the chase point right), a released wheel eases
// back, and every frame it sends its angle as `Steer`. Its children are its layouts, one per
// `UIMode` in mode order; the remote "steeringWheelSettings" block (its defaults when missing)
// picks the mode, the sensitivity, the angle limit and whether it shows. Main thread only.
class SteeringWheel : public Platform::Component
{
public:
    static constexpr float FTUE_TIME = 3.0f;

    enum class UIMode : std::int32_t
    {
        Wheel_Hidden = 0,
        Wheel_Small = 1,
        Wheel_Big = 2,
    };

    static inline Platform::Ref<SteeringWheel> Instance;

    UIMode m_uiMode = UIMode::Wheel_Small;
    Platform::Ref<Platform::SceneObject> m_wheelRTransform;
    Platform::Ref<Platform::Camera> m_camera;
    glm::vec3 m_startPos{0.0f};
    glm::vec3 m_mouseDown{0.0f};
    float m_wheelAngle = 0.0f;
    float m_steeringFTUEOffTimer = 0.0f;
    // The remote block's values, as read at the last new player.
    struct WheelSettings
    {
        bool enabled = true;
        float wheelSensitivity = 100.0f;
        float maxAngle = 30.0f;  // degrees
        std::int32_t uiMode = 1;
    };
    WheelSettings m_wheelSettings;

    static constexpr const char* OBJECT_NAME = "SteeringWheel";
    static constexpr const char* MODE_CHILD_NAMES[3] = {"Wheel_Hidden", "Wheel_Small", "Wheel_Big"};

    // A wheel object under `parent` with one child per mode, in mode order.
    static SteeringWheel* Create(Platform::SceneObject* parent);

    void HandleNewPlayer();
    void UpdateUIMode(std::int32_t mode);
    // The wheel's angle for a drag from `startViewport` to `currentViewport` (viewport units),
    // within +-maxAngle.
    float DragAngle(glm::vec3 startViewport, glm::vec3 currentViewport) const;
    // One frame of the wheel: `held` finger 0 at a screen point, `pressed` this frame.
    void StepWheel(float deltaSeconds, bool pressed, bool held, glm::vec3 screenPoint, bool consumingFuel);

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    glm::vec3 ViewportOf(glm::vec3 screenPoint) const;

    std::vector<Platform::EventConnection> m_subscriptions;
};
