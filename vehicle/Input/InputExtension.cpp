/*
 * Scales both pointer axes by the same factor, so distances in the result do not depend on
 * direction: on a 1080 by 1920 screen the point (540, 1920) becomes about (0.5, 1.78).
 */
#include "vehicle/Input/InputExtension.h"

#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

glm::vec2 InputExtension::unescaledMousePosition()
{
    const Platform::Application* app = Platform::Application::Current();
    const Platform::Screen* screen = app != nullptr ? app->FindService<Platform::Screen>() : nullptr;
    if (screen == nullptr || screen->Width() <= 0)
    {
        return glm::vec2(0.0f);
    }
    const glm::vec3 pointer = Platform::Input::MousePosition();
    const float width = static_cast<float>(screen->Width());
    return glm::vec2(pointer.x / width, pointer.y / width);
}
