#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Interface/CoreUIInterface.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::UI
{

// The framework UI service registered in `Zazoruze.Core`: it knows the framework canvas and the
// templates of the framework's own pop-ups through its delegate, the scene's `CoreUIInterface`
// (held by checked handle; a destroyed interface counts as none). Built once at start-up and kept
// for the whole run. Main thread only.
class CoreUI
{
public:
    void Initialise(Platform::Ref<Interface::CoreUIInterface> delegate) { m_delegate = delegate; }

    // Shows the information pop-up from the delegate's template, with the override text as its
    // body when one is given and not empty. Nothing without a delegate, a canvas or a template.
    void ShowInfoPopUp(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText);
    // The framework canvas's scene object; empty without a delegate.
    Platform::Ref<Platform::SceneObject> GetCanvas() const;
    // The delegate, or null.
    Interface::CoreUIInterface* GetDelegate() const { return m_delegate.Get(); }

private:
    Platform::Ref<Interface::CoreUIInterface> m_delegate;
};

}
