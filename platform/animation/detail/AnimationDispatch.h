#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace Platform::detail {

// Runs a callback into user code (an event handler, an animation-event or signal handler) so that
// a throw is reported to the application's error sink instead of cutting the animation step short
// for every object after this one.
template<class Call>
void GuardedCall(const char* what, Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        if (Application* app = Application::Current()) {
            app->ReportError(std::string(what) + " threw: " + error.what());
        }
    } catch (...) {
        if (Application* app = Application::Current()) {
            app->ReportError(std::string(what) + " threw");
        }
    }
}

// Calls the `handlerName` message handler of every component of the object, in component order,
// as animation events and timeline signals reach their object. Components added or destroyed by a
// handler are not visited by this send.
inline void SendToComponents(SceneObject& object, const std::string& handlerName, const std::string& text)
{
    std::vector<Ref<Component>> targets;
    targets.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        targets.emplace_back(object.ComponentAt(i));
    }
    for (const Ref<Component>& target : targets) {
        if (Component* component = target.Get()) {
            GuardedCall("Animation message handler", [&] { component->ReceiveMessage(handlerName, text); });
        }
    }
}

}
