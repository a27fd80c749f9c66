#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Application.h"

namespace QVCore::Utils::detail
{

// Calls a caller's callback of the web images or web resources (when it is set), so that one that
// throws is reported to the application, as a hook's would be, and stops nothing else.
template<class Callback, class... Arguments>
void InvokeReported(const char* what, const Callback& callback, Arguments&&... arguments)
{
    if (!callback)
    {
        return;
    }
    std::string failure;
    try
    {
        callback(std::forward<Arguments>(arguments)...);
        return;
    }
    catch (const std::exception& error)
    {
        failure = std::string(what) + " threw: " + error.what();
    }
    catch (...)
    {
        failure = std::string(what) + " threw";
    }
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->ReportError(failure);
    }
}

}
