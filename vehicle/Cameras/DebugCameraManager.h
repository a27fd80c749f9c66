#pragma once

#include <cstdint>

#include "core/Utils/MonoSingleton.h"

// Cycles through the debug cameras, the children of its object: each call switches the current
// one off and the next on, and after the last leaves all off, so the next call starts again at
// the first. Main thread only.
class DebugCameraManager : public QVCore::Utils::MonoSingleton<DebugCameraManager>
{
public:
    void CycleDebugCamera();
    std::int32_t CameraIndex() const { return m_cameraIdx; }

protected:
    void Init() override {}

private:
    std::int32_t m_cameraIdx = 0;
};
