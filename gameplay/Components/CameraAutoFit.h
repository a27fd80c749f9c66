#pragma once

#include "platform/engine/Component.h"
#include "platform/render/RenderTypes.h"

namespace QVGameplay
{

// Screen-shape helpers of the library.
class CameraUtils
{
public:
    CameraUtils() = delete;
    static constexpr float STANDARD_ASPECT = 1.8f;
    // Height over width above the standard aspect (a tall phone).
    static bool PlayingOnLargeDevice();
};

// Fits its camera to the reference aspect (width over height 0.56097174, about 1 : 1.78) before
// the first frame, with bars above and below on taller screens and left and right on wider ones.
// Main thread only.
class CameraAutoFit : public Platform::Component
{
public:
    static constexpr float REFERENCE_ASPECT = 0.56097174f;

    // The viewport that fits the reference aspect into a screen of this size in pixels.
    static Platform::ViewportRect FitViewport(float width, float height);
    void OnStart() override;
};

}
