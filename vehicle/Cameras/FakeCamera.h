#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"

// A virtual camera told to look at the run loop's truck at its first frame. Main thread only.
class FakeCamera : public Platform::Component
{
public:
    Platform::VirtualCamera* Cam() const { return m_cam.Get(); }

    void OnCreated() override;
    void OnStart() override;

private:
    Platform::Ref<Platform::VirtualCamera> m_cam;
};
