/*
 * Copies the cached camera's forward every frame; a camera looked up again here is first used next
 * frame.
 */
#include "game/HUD/FaceCameraUI.h"

#include "platform/engine/Transform.h"

void FaceCameraUI::OnFrame()
{
    const Platform::Camera* camera = m_mainCam.Get();
    if (camera == nullptr)
    {
        m_mainCam = Platform::Camera::Main();
        return;
    }
    GetTransform().SetForward(camera->GetTransform().Forward());
}
