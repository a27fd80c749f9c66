/*
 * Keeps a replaceable render texture between the gameplay camera and the screen. `OnCreated` hooks
 * the camera on its own object, `SetNewRTSize` swaps the texture, and each post-render event runs
 * `CopyToScreen` on whichever texture `m_rt` holds. Until a size is set there is nothing to copy,
 * so the hook does nothing.
 */
#include "vehicle/Quality/RenderTextureSetup.h"

#include <string>

#include "core/Debugging/PlatformLog.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderService.h"

void RenderTextureSetup::OnCreated()
{
    MonoSingleton::OnCreated();
    if (Platform::Camera* camera = Owner().GetComponent<Platform::Camera>())
    {
        m_postRender = camera->PostRender().Connect([this](Platform::Camera&) { CopyToScreen(); });
    }
}

void RenderTextureSetup::OnDestroyed()
{
    // The handler captures `this`, so it must not outlive the object.
    m_postRender.Disconnect();
    if (m_rt)
    {
        m_rt->Release();
    }
}

void RenderTextureSetup::SetNewRTSize(const Platform::Resolution& resolution)
{
    if (m_rt && m_rt->Width() == resolution.width)
    {
        return;
    }
    if (m_rt)
    {
        m_rt->Release();
    }
    QVCore::Debugging::PlatformLog("creating new RT, size: width = " + std::to_string(resolution.width) +
                                   " height = " + std::to_string(resolution.height));
    m_rt = std::make_shared<Platform::RenderTexture>(resolution.width, resolution.height, 24);
    m_rt->Create();
    ++m_rebuilds;
    // Retargeting comes before the event, so a listener that reads `RT()` or the camera finds the
    // new texture.
    if (Platform::Camera* camera = m_gameCamera.Get())
    {
        camera->SetTargetTexture(m_rt);
    }
    GameplayEvents::SendScreenResChangedEvent();
}

void RenderTextureSetup::CopyToScreen()
{
    Platform::RenderService* render = Platform::RenderService::Current();
    if (render != nullptr && m_rt)
    {
        render->CopyToScreen(*m_rt, m_mat.get());
    }
}
