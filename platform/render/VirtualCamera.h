#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {

class SceneObject;

// Lens of a virtual camera, copied to the real camera while it is live. Degrees and metres.
struct LensSettings {
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half height, metres
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
};

// Where the follow offset is measured.
enum class FollowBinding {
    World,       // world axes: the camera keeps its compass bearing whatever the target does
    TargetLocal, // the target's axes: the camera turns with the target (its scale is ignored)
};

// A camera pose that a camera brain may put the real camera on. The brain drives its camera from the
// live virtual camera with the highest priority; on equal priority the one enabled most recently wins.
//
// Each frame, in the render service's late step, a virtual camera with a follow target moves its
// object towards the target's position plus the follow offset, and one with a look-at target turns
// its object to face it. Damping is the time constant of an exponential approach, in seconds: after
// that time about 63% of the remaining gap is closed; 0 snaps. The first update after the camera is
// enabled or a target is set always snaps. Without targets the object stays where other code puts it.
//
// Targets are checked handles: a destroyed target simply stops being followed. Main thread only.
class VirtualCamera : public Component {
public:
    static constexpr int32_t DEFAULT_PRIORITY = 10;

    int32_t Priority() const { return m_priority; }
    void SetPriority(int32_t priority) { m_priority = priority; }

    const Ref<SceneObject>& Follow() const { return m_follow; }
    void SetFollow(Ref<SceneObject> target);
    const Ref<SceneObject>& LookAt() const { return m_lookAt; }
    void SetLookAt(Ref<SceneObject> target);

    const glm::vec3& FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { m_followOffset = offset; }
    FollowBinding GetFollowBinding() const { return m_binding; }
    void SetFollowBinding(FollowBinding binding) { m_binding = binding; }
    // Seconds, 0 or more.
    float FollowDamping() const { return m_followDamping; }
    void SetFollowDamping(float seconds);
    float LookAtDamping() const { return m_lookAtDamping; }
    void SetLookAtDamping(float seconds);

    const LensSettings& Lens() const { return m_lens; }
    void SetLens(const LensSettings& lens) { m_lens = lens; }

    // A brain is driving its camera from this one.
    bool IsLive() const { return m_liveBrains > 0; }
    // Grows each time the camera is enabled; the larger stamp wins a tie of priorities.
    uint64_t ActivationStamp() const { return m_activationStamp; }

    // Follows and aims for one frame of `deltaSeconds` (scaled). Called by the render service.
    void UpdateCameraState(float deltaSeconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class CameraBrain;
    friend class RenderService;

    int32_t m_priority = DEFAULT_PRIORITY;
    Ref<SceneObject> m_follow;
    Ref<SceneObject> m_lookAt;
    glm::vec3 m_followOffset{0.0f, 0.0f, -10.0f};
    FollowBinding m_binding = FollowBinding::World;
    float m_followDamping = 0.0f;
    float m_lookAtDamping = 0.0f;
    LensSettings m_lens;
    bool m_snapNext = true;
    int32_t m_liveBrains = 0;
    uint64_t m_activationStamp = 0;
};

}
