#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// Indicators pinned to the screen edge for off-screen targets, placed after each frame through the
// main camera inside the parent UI rectangle of this object (expected at its centre). With
// `m_projectDirection` an off-screen target is replaced by the first point along its forward ray
// that is on screen, searched in `m_projectionStep` steps up to `MAX_ITERATIONS` and reused while
// found. Each target's enter callback fires at most once, its exit callback at most once and only
// after the enter. The most recently created instance takes the static `AddTarget` calls; showing
// is one switch for all (per application). With no targets a frame does nothing. Main thread only.
class OnScreenIndicators : public Platform::Component
{
public:
    static constexpr std::int32_t MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr float DOUBLE_SCREEN_SIZE = 2.0f;

    struct TargetData
    {
        Platform::Ref<Platform::SceneObject> indicator;
        bool projectionCalculated = false;
        bool onceOnScreen = false;
        glm::vec3 projectedPosition{0.0f};
        bool onScreenNotified = false;
        bool outOfScreenNotified = false;
        std::function<void()> enterScreenCallback;
        std::function<void()> exitScreenCallback;
    };

    // Editor-set fields. The indicator model is the template path each indicator is made from.
    struct Settings
    {
        std::string indicatorModel;
        bool rotate = false;
        bool forceShowOnScreen = false;
        bool clearOnScreenExit = false;
        bool projectDirection = false;
        bool scaleWithDistance = false;
        float edgeBuffer = 50.0f;     // canvas units kept clear of the rectangle's edge
        float projectionStep = 1.0f;  // world units per projection step
        float maxScale = 2.0f;
        float minScale = 1.0f;
    };
    void SetSettings(Settings settings) { m_settings = std::move(settings); }

    // Nothing without a current instance.
    static void AddTarget(Platform::SceneObject* target, std::function<void()> enterScreenCallback = {},
                          std::function<void()> exitScreenCallback = {});
    // Nothing for a target not added.
    static void RemoveTarget(Platform::SceneObject* target);
    static void Show();
    static void Hide();

    void SetIndicatorPosition(Platform::SceneObject& obj, std::size_t index);
    static void NotificationsCallbacks(bool outOfScreen, TargetData& targetData);
    // The vector divided by the largest of 0, x, y and z; unchanged when that is 0.
    static glm::vec3 Vector3Maximize(const glm::vec3& vector);

    float MoveSpeedScaled() const { return m_moveSpeedScaled; }
    const std::vector<TargetData>& Targets() const { return m_targetData; }

    void OnCreated() override;
    void OnLateFrame() override;

private:
    Settings m_settings;
    float m_moveSpeedScaled = 0.0f;
    bool m_wasOnScreen = false;
    std::vector<Platform::Ref<Platform::SceneObject>> m_targets;
    std::vector<TargetData> m_targetData;
};
