/*
 * Looks up the input service of the current application anew on every call and forwards to it, so
 * no pointer is kept between calls. The queries share one const lookup and test its result for
 * null before use.
 */
#include "platform/input/Input.h"

#include "platform/engine/Application.h"
#include "platform/input/InputService.h"

namespace Platform {

namespace {

// Either step can give null, so callers need to test only the one pointer returned.
const InputService* FindInput()
{
    const Application* app = Application::Current();
    return app != nullptr ? app->FindService<InputService>() : nullptr;
}

}

bool Input::GetMouseButtonDown(int32_t fingerIndex)
{
    const InputService* input = FindInput();
    return input != nullptr && input->GetFingerDown(fingerIndex);
}

bool Input::GetMouseButton(int32_t fingerIndex)
{
    const InputService* input = FindInput();
    return input != nullptr && input->GetFinger(fingerIndex);
}

bool Input::GetMouseButtonUp(int32_t fingerIndex)
{
    const InputService* input = FindInput();
    return input != nullptr && input->GetFingerUp(fingerIndex);
}

glm::vec3 Input::MousePosition()
{
    const InputService* input = FindInput();
    return input != nullptr ? input->PointerPosition() : glm::vec3(0.0f);
}

int32_t Input::TouchCount()
{
    const InputService* input = FindInput();
    return input != nullptr ? input->TouchCount() : 0;
}

// The index counts current touches and is not a finger id; the service maps one to the other.
Touch Input::GetTouch(int32_t index)
{
    const InputService* input = FindInput();
    return input != nullptr ? input->GetTouch(index) : Touch{};
}

bool Input::GetBackDown()
{
    const InputService* input = FindInput();
    return input != nullptr && input->GetBackDown();
}

// Does its own lookup because FindInput returns a const service and this call changes finger
// state.
void Input::ResetInputAxes()
{
    if (Application* app = Application::Current()) {
        if (InputService* input = app->FindService<InputService>()) {
            input->ResetInputAxes();
        }
    }
}

}
