/*
 * Passes the cursor switch on to the input service: setting goes through Service, while the query
 * uses FindService and answers true when application or service is null.
 */
#include "platform/input/Cursor.h"

#include "platform/engine/Application.h"
#include "platform/input/InputService.h"

namespace Platform {

void Cursor::SetVisible(bool visible)
{
    if (Application* app = Application::Current()) {
        app->Service<InputService>().SetCursorVisible(visible);
    }
}

bool Cursor::IsVisible()
{
    const Application* app = Application::Current();
    const InputService* input = app != nullptr ? app->FindService<InputService>() : nullptr;
    return input == nullptr || input->IsCursorVisible();
}

}
