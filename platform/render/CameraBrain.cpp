/*
 * Chooses the live virtual camera each update and writes its pose and lens, eased during a blend,
 * to the real camera on the same object. UpdateBrain detects a change of live camera, captures the
 * starting pose, then has SetLive move the count of driving brains and announce the switch. The
 * target pose is read afresh each update, so a blend follows a moving virtual camera.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/Rotation.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"

namespace Platform {

void CameraBrain::SetDefaultBlendSeconds(float seconds)
{
    m_blendSeconds = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& virtualCamera)
{
    const Transform& transform = virtualCamera.GetTransform();
    return Pose{transform.Position(), transform.Rotation(), virtualCamera.Lens()};
}

// Position and rotation come from the brain's own transform, which is also the camera's because
// UpdateBrain finds the camera on this object.
CameraBrain::Pose CameraBrain::PoseOf(const Camera& camera) const
{
    const Transform& transform = GetTransform();
    return Pose{transform.Position(), transform.Rotation(),
        LensSettings{camera.FieldOfView(), camera.OrthographicSize(), camera.NearClipPlane(), camera.FarClipPlane()}};
}

void CameraBrain::Apply(Camera& camera, const Pose& pose)
{
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    camera.SetFieldOfView(pose.lens.fieldOfView);
    camera.SetOrthographicSize(pose.lens.orthographicSize);
    // Far first when it grows and near first when it shrinks would both be needed to avoid the
    // near-beyond-far guard; setting far, near, far covers both orders.
    camera.SetFarClipPlane(pose.lens.farClipPlane);
    camera.SetNearClipPlane(pose.lens.nearClipPlane);
    // Going from near 100, far 1000 to near 1, far 50, the first call can only bring far down to
    // about 100; once near is 1, this one reaches 50.
    camera.SetFarClipPlane(pose.lens.farClipPlane);
}

void CameraBrain::SetLive(VirtualCamera* next)
{
    VirtualCamera* previous = m_live.Get();
    if (previous != nullptr) {
        --previous->m_liveBrains;
    }
    // Set before the event goes out, so handlers that ask for the active virtual camera already
    // get the new one.
    m_live = Ref<VirtualCamera>(next);
    if (next != nullptr) {
        ++next->m_liveBrains;
    }
    m_activated.Send(next, previous);
}

void CameraBrain::UpdateBrain(float deltaSeconds)
{
    Camera* camera = GetComponent<Camera>();
    RenderService* service = RenderService::Existing();
    if (camera == nullptr || service == nullptr) {
        return;
    }
    VirtualCamera* best = service->HighestPriorityVirtualCamera();
    if (best != m_live.Get()) {
        // A live camera that was destroyed still counts as one to blend away from: the camera stands
        // where it left it.
        const bool hadLive = !m_live.Id().IsNull();
        m_blending = hadLive && best != nullptr && m_blendSeconds > 0.0f;
        if (m_blending) {
            // Taken from the real camera, so a switch in the middle of a blend continues from the
            // eased pose without a jump.
            m_blendFrom = PoseOf(*camera);
            m_blendElapsed = 0.0f;
        }
        SetLive(best);
    }
    if (best == nullptr) {
        return;
    }
    Pose target = PoseOf(*best);
    if (m_blending) {
        m_blendElapsed += std::max(deltaSeconds, 0.0f);
        const float linear = std::clamp(m_blendElapsed / m_blendSeconds, 0.0f, 1.0f);
        // Smoothstep, which starts and ends with zero speed. After 0.5 s of a 2 s blend, linear is
        // 0.25 and t is about 0.156.
        const float t = linear * linear * (3.0f - 2.0f * linear);
        target.position = glm::mix(m_blendFrom.position, target.position, t);
        target.rotation = Rotation::Slerp(m_blendFrom.rotation, target.rotation, t);
        target.lens.fieldOfView = glm::mix(m_blendFrom.lens.fieldOfView, target.lens.fieldOfView, t);
        target.lens.orthographicSize = glm::mix(m_blendFrom.lens.orthographicSize, target.lens.orthographicSize, t);
        target.lens.nearClipPlane = glm::mix(m_blendFrom.lens.nearClipPlane, target.lens.nearClipPlane, t);
        target.lens.farClipPlane = glm::mix(m_blendFrom.lens.farClipPlane, target.lens.farClipPlane, t);
        // The update that reaches 1 still applies the full target pose before blending ends.
        m_blending = linear < 1.0f;
    }
    Apply(*camera, target);
}

void CameraBrain::OnEnabled()
{
    if (RenderService* service = RenderService::Current()) {
        service->Register(*this);
    }
}

void CameraBrain::OnDisabled()
{
    // Gives up the count directly instead of through SetLive, so disabling sends no
    // CameraActivated event.
    if (VirtualCamera* live = m_live.Get()) {
        --live->m_liveBrains;
    }
    m_live.Reset();
    m_blending = false;
    if (RenderService* service = RenderService::Existing()) {
        service->Unregister(*this);
    }
}

}
