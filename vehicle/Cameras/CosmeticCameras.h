#pragma once

#include <vector>

#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"

namespace Platform
{
class SceneObject;
}

// The shop's camera rig: one virtual camera per cosmetic category, on an object that follows the
// truck (after each frame, without the yaw offset) and is lined up with it, turned by m_yRotOffset
// about its own up, when the shop opens from the driving camera. Main thread only.
class CosmeticCameras : public Platform::Component
{
public:
    struct CosmeticCamera
    {
        Platform::Ref<Platform::VirtualCamera> camera;
        ObjectCustomisationCategory category = ObjectCustomisationCategory::BODIES;
    };

    std::vector<CosmeticCamera> m_cameras;
    bool m_matchVehicleRotation = true;
    float m_yRotOffset = 90.0f;  // degrees

    // Every shop camera to priority 0, then the first camera of the category; null when the
    // category has none (the priorities are then left alone).
    Platform::VirtualCamera* UseCamera(ObjectCustomisationCategory category);
    bool HasCamera(ObjectCustomisationCategory category) const;
    void DisableCameras();
    void SetupPositionAndRotation();

    void OnStart() override;
    void OnLateFrame() override;

private:
    Platform::Ref<Platform::SceneObject> m_followTransform;
};
