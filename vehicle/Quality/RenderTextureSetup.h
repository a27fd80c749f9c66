#pragma once

#include <memory>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"

// Owns the off-screen image that the gameplay camera renders the 3D scene into, smaller than the
// screen on slow devices, and copies it to the screen through `m_mat` each time the camera on this
// object has rendered. Lives on the object of that copying camera (scene data). Main thread only.
class RenderTextureSetup : public QVCore::Utils::MonoSingleton<RenderTextureSetup>
{
public:
    void SetMaterial(std::shared_ptr<Platform::Material> material) { m_mat = std::move(material); }
    void SetGameCamera(Platform::Ref<Platform::Camera> camera) { m_gameCamera = camera; }

    // The current off-screen image; null until the first size is set.
    const std::shared_ptr<Platform::RenderTexture>& RT() const { return m_rt; }

    // Makes an image of that width and height (depth buffer, default colour format), points the
    // gameplay camera at it, logs "creating new RT, size: width = <w> height = <h>" and raises
    // `ScreenResChanged`. Nothing happens when the current image already has that width: a change of
    // height alone does not rebuild it.
    void SetNewRTSize(const Platform::Resolution& resolution);
    // Images made so far.
    int RebuildCount() const { return m_rebuilds; }

    void OnCreated() override;
    void OnDestroyed() override;

protected:
    void Init() override {}

private:
    void CopyToScreen();

    std::shared_ptr<Platform::Material> m_mat;
    Platform::Ref<Platform::Camera> m_gameCamera;
    std::shared_ptr<Platform::RenderTexture> m_rt;
    Platform::EventConnection m_postRender;
    int m_rebuilds = 0;
};
