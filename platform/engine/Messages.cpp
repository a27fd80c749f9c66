#include "platform/engine/Messages.h"

#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

void Messages::Send(std::string objectName, std::string handlerName, std::string text)
{
    if (Application* app = Application::Current()) {
        app->PostMessage(std::move(objectName), std::move(handlerName), std::move(text));
    }
}

bool Messages::Deliver(const std::string& objectName, const std::string& handlerName, const std::string& text)
{
    SceneObject* target = SceneObject::Find(objectName);
    if (target == nullptr) {
        return false;
    }
    // Handlers may add or destroy components of the object.
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        components.emplace_back(target->ComponentAt(i));
    }
    bool received = false;
    for (const Ref<Component>& handle : components) {
        if (Component* component = handle.Get()) {
            received = component->ReceiveMessage(handlerName, text) || received;
        }
    }
    return received;
}

}
