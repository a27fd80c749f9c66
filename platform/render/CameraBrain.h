#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {

class Camera;

// Sits on the object of a real Camera and drives it, each frame after every late hook, from the live
// virtual camera: the active and enabled one with the highest priority, ties going to the one enabled
// most recently. The camera's object takes the virtual camera's world position and rotation and the
// camera takes its lens. When the live virtual camera changes, the brain cuts to the new one, or with a
// blend time above 0 eases from the camera's pose at the moment of the switch to the new camera's
// (moving) pose over that time. With no live virtual camera the camera stays where it is.
// Main thread only.
class CameraBrain : public Component {
public:
    // Seconds of the ease between virtual cameras; 0 cuts.
    float DefaultBlendSeconds() const { return m_blendSeconds; }
    void SetDefaultBlendSeconds(float seconds);
    bool IsBlending() const { return m_blending; }

    // The virtual camera now driving the camera; empty when none.
    const Ref<VirtualCamera>& ActiveVirtualCamera() const { return m_live; }
    // Sent when the live virtual camera changes, with the new one and the previous one (either may be
    // null).
    Event<VirtualCamera*, VirtualCamera*>& CameraActivated() { return m_activated; }

    // Picks the live virtual camera and moves the camera for a frame of `deltaSeconds` (scaled). The
    // render service calls it every frame; call it directly to apply a change at once.
    void UpdateBrain(float deltaSeconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        LensSettings lens;
    };

    static Pose PoseOf(const VirtualCamera& virtualCamera);
    Pose PoseOf(const Camera& camera) const;
    void Apply(Camera& camera, const Pose& pose);
    void SetLive(VirtualCamera* next);

    float m_blendSeconds = 0.0f;
    bool m_blending = false;
    float m_blendElapsed = 0.0f;
    Pose m_blendFrom;
    Ref<VirtualCamera> m_live;
    Event<VirtualCamera*, VirtualCamera*> m_activated;
};

}
