/*
 * Letterboxes or pillarboxes the camera once at start, from the application's current screen size,
 * and tells tall screens from standard ones.
 */
#include "gameplay/Components/CameraAutoFit.h"

#include "platform/engine/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace QVGameplay
{

namespace
{

// False without a running application or with an empty screen, so callers divide only by positive
// sizes.
bool ScreenSize(float& width, float& height)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return false;
    }
    const Platform::Screen& screen = app->Service<Platform::Screen>();
    width = static_cast<float>(screen.Width());
    height = static_cast<float>(screen.Height());
    return width > 0.0f && height > 0.0f;
}

}

bool CameraUtils::PlayingOnLargeDevice()
{
    float width = 0.0f;
    float height = 0.0f;
    return ScreenSize(width, height) && height / width > STANDARD_ASPECT;
}

Platform::ViewportRect CameraAutoFit::FitViewport(float width, float height)
{
    // The negated tests also catch NaN.
    if (!(width > 0.0f) || !(height > 0.0f))
    {
        return {};
    }
    const float ratio = (width / height) / REFERENCE_ASPECT;
    // A 1080 by 2400 screen gives 0.45 / 0.561, about 0.80: the view keeps its full width, with a
    // margin of about 0.10 at each end.
    if (ratio < 1.0f)
    {
        return {0.0f, (1.0f - ratio) / 2.0f, 1.0f, ratio};
    }
    return {(1.0f - 1.0f / ratio) / 2.0f, 0.0f, 1.0f / ratio, 1.0f};
}

void CameraAutoFit::OnStart()
{
    float width = 0.0f;
    float height = 0.0f;
    Platform::Camera* camera = GetComponent<Platform::Camera>();
    if (camera != nullptr && ScreenSize(width, height))
    {
        camera->SetRect(FitViewport(width, height));
    }
}

}
