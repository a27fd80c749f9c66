/*
 * Turns a pointer drag into a push on a rigid body. OnFrame samples the pointer and leaves a
 * ground-plane direction in m_directionVec, and OnFixedStep passes that to MoveInDirection, which
 * applies the force. Input is thus read at frame rate while the body is driven at the physics
 * rate, with m_directionVec as the only link between them.
 */
#include "vehicle/Input/InfinityControls.h"

#include <glm/geometric.hpp>

#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

void InfinityControls::OnCreated()
{
    m_body = Owner().GetComponent<Platform::RigidBody>();
    m_camera = Platform::Camera::Main();
}

glm::vec3 InfinityControls::ViewportPoint() const
{
    const glm::vec3 pointer = Platform::Input::MousePosition();
    const Platform::Camera* camera = m_camera.Get();
    // Without a camera the raw screen position is used. Both ends of a drag go through here, so
    // they are in the same units as long as the camera does not change in between.
    return camera != nullptr ? camera->ScreenToViewportPoint(pointer) : pointer;
}

void InfinityControls::OnFrame()
{
    if (Platform::Input::GetMouseButtonDown(0))
    {
        m_initialMousePress = ViewportPoint();
    }
    if (Platform::Input::GetMouseButton(0))
    {
        const glm::vec3 drag = ViewportPoint() - m_initialMousePress;
        const float length = glm::length(glm::vec2(drag.x, drag.y));
        // Only the direction of the drag counts, not its length: (0.3, 0.4) has length 0.5 and
        // gives (0.6, 0.8). The zero check avoids a division by zero on the frame of the press.
        const glm::vec2 n = length > 0.0f ? glm::vec2(drag.x, drag.y) / length : glm::vec2(0.0f);
        m_directionVec = glm::vec3(n.x, 0.0f, n.y);
    }
    else
    {
        m_directionVec = glm::vec3(0.0f);
    }
}

void InfinityControls::OnFixedStep()
{
    MoveInDirection(m_directionVec);
}

void InfinityControls::MoveInDirection(glm::vec3 direction)
{
    Platform::RigidBody* body = m_body.Get();
    if (body == nullptr || glm::length(direction) == 0.0f)
    {
        return;
    }
    // The enum's values are 1 and -1, so the cast gives the sign directly.
    const float sign = static_cast<float>(static_cast<int>(m_direction));
    body->AddForce(direction * m_speed * sign * Platform::Time::FixedDeltaTime());
    if (m_setLookAt)
    {
        glm::vec3 facing = direction * sign;
        facing.y = 0.0f;
        if (glm::length(facing) > 0.0f)
        {
            Platform::Transform& transform = Owner().GetTransform();
            const glm::quat target = Platform::Rotation::LookRotation(glm::normalize(facing));
            // The lerp is a fraction of the remaining turn per call: at 0.5, a 90 degree error
            // shrinks to 45, then 22.5.
            transform.SetRotation(Platform::Rotation::Slerp(transform.Rotation(), target, m_rotationLerp));
        }
    }
}
