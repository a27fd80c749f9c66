#include "gameplay/Controls/TouchControl.h"

#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace QVGameplay
{

glm::vec3 FingerPosition()
{
    return Platform::Input::MousePosition();
}

float ScreenWidthPixels()
{
    Platform::Application* app = Platform::Application::Current();
    const float width = app != nullptr ? static_cast<float>(app->Service<Platform::Screen>().Width()) : 0.0f;
    // A screen without width would turn every offset into infinities; one pixel keeps them finite.
    return width > 0.0f ? width : 1.0f;
}

glm::vec3 FingerOffsetInScreenWidths(const glm::vec3& base)
{
    return (FingerPosition() - base) / ScreenWidthPixels();
}

}
