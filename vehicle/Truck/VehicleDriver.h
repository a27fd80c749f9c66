#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Turns a driver figure's steering wheel: the animator's float "wheelRotation" follows the steering.
class VehicleDriver : public Platform::Component
{
public:
    static constexpr const char* WHEEL_ROTATION = "wheelRotation";

    Platform::Ref<Platform::Animator> m_animator;
    // 0 (full left) .. 1 (full right).
    float m_steeringDirection = 0.5f;

    // `dir` in -1..1, positive right.
    void SetSteeringDirection(float dir);
};
