#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

// A world-space UI that turns with the camera: each frame its forward direction becomes the main
// camera's. The camera is cached when the component is created; while there is none, it is looked
// up again each frame and nothing turns that frame. Main thread only.
class FaceCameraUI : public Platform::Component
{
public:
    void OnCreated() override { m_mainCam = Platform::Camera::Main(); }
    void OnFrame() override;

private:
    Platform::Ref<Platform::Camera> m_mainCam;
};
