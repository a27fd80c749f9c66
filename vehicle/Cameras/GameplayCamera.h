#pragma once

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

// The scene singleton that hands out the real gameplay camera, for projections between the world
// and the screen (the steering wheel, the fuel gauge). `Cam` is the camera on the same object,
// taken when the component is created; null when it has none. Main thread only.
class GameplayCamera : public QVCore::Utils::MonoSingleton<GameplayCamera>
{
public:
    Platform::Camera* Cam() const { return m_cam.Get(); }

    void OnCreated() override;

protected:
    void Init() override {}

private:
    Platform::Ref<Platform::Camera> m_cam;
};
