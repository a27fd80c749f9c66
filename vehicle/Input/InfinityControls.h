#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

// Drag-to-push control of a free rigid body: while finger 0 is held, the body is pushed along the
// drag's direction on the ground plane (screen up drives world z), turning towards it when asked.
// Main thread only.
class InfinityControls : public Platform::Component
{
public:
    enum class Direction
    {
        NON_INVERT = 1,
        INVERT = -1,
    };

    float m_speed = 10.0f;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    Platform::Ref<Platform::RigidBody> m_body;
    glm::vec3 m_initialMousePress{0.0f};
    glm::vec3 m_directionVec{0.0f};
    Platform::Ref<Platform::Camera> m_camera;

    glm::vec3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    void MoveInDirection(glm::vec3 direction);

    void OnCreated() override;
    void OnFrame() override;
    void OnFixedStep() override;

private:
    glm::vec3 ViewportPoint() const;
};
