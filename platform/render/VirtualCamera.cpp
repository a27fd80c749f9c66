/*
 * Moves a virtual camera's object after its follow target and turns it towards its look-at target,
 * once per UpdateCameraState call. Setting a target or enabling the camera raises m_snapNext,
 * which makes the next update skip the damping and is then cleared. Enabling and disabling also
 * register and unregister the camera with the render service.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/Rotation.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderService.h"

namespace Platform {
namespace {

constexpr float MIN_LOOK_DISTANCE = 1e-5f;

// Fraction of the remaining gap closed in one frame; frame-rate independent, so a camera settles the
// same way at 30 and at 60 frames per second.
float ApproachFactor(float deltaSeconds, float dampingSeconds)
{
    if (dampingSeconds <= 0.0f) {
        return 1.0f;
    }
    // With 0.1 s per frame and 0.5 s damping this is 1 - exp(-0.2), about 0.18 of the gap. A
    // negative frame time counts as 0 and closes nothing.
    return 1.0f - std::exp(-std::max(deltaSeconds, 0.0f) / dampingSeconds);
}

}

void VirtualCamera::SetFollow(Ref<SceneObject> target)
{
    m_follow = target;
    m_snapNext = true;
}

void VirtualCamera::SetLookAt(Ref<SceneObject> target)
{
    m_lookAt = target;
    m_snapNext = true;
}

void VirtualCamera::SetFollowDamping(float seconds)
{
    // NaN is tested first, since std::max would let it through.
    m_followDamping = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
}

void VirtualCamera::SetLookAtDamping(float seconds)
{
    m_lookAtDamping = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
}

void VirtualCamera::UpdateCameraState(float deltaSeconds)
{
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    bool moved = false;
    if (SceneObject* follow = m_follow.Get()) {
        const Transform& target = follow->GetTransform();
        const glm::vec3 offset =
            m_binding == FollowBinding::World ? m_followOffset : target.Rotation() * m_followOffset;
        const glm::vec3 wanted = target.Position() + offset;
        position = m_snapNext ? wanted : glm::mix(position, wanted, ApproachFactor(deltaSeconds, m_followDamping));
        moved = true;
    }
    if (SceneObject* lookAt = m_lookAt.Get()) {
        // Aims from the position just computed above, not the old one, so following has to come
        // first.
        const glm::vec3 direction = lookAt->GetTransform().Position() - position;
        // A target almost at the camera gives no usable direction; the rotation then stays as it
        // was.
        if (glm::length(direction) > MIN_LOOK_DISTANCE) {
            const glm::quat wanted = Rotation::LookRotation(direction);
            rotation =
                m_snapNext ? wanted : Rotation::Slerp(rotation, wanted, ApproachFactor(deltaSeconds, m_lookAtDamping));
            moved = true;
        }
    }
    if (moved) {
        transform.SetPositionAndRotation(position, rotation);
    }
    m_snapNext = false;
}

void VirtualCamera::OnEnabled()
{
    m_snapNext = true;
    if (RenderService* service = RenderService::Current()) {
        service->Register(*this);
    }
}

void VirtualCamera::OnDisabled()
{
    if (RenderService* service = RenderService::Existing()) {
        service->Unregister(*this);
    }
}

}
