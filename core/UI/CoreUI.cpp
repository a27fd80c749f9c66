/*
 * Passes requests for the information pop-up and the canvas on to the delegate, which is fetched
 * from its handle at each call.
 */
#include "core/UI/CoreUI.h"

#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"

namespace QVCore::UI
{

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText)
{
    Interface::CoreUIInterface* delegate = m_delegate.Get();
    if (delegate == nullptr)
    {
        return;
    }
    // ShowPopup takes over the callback; a null result skips Init, so no body text is set.
    if (PopUpInfo* popUp = PopUpBase::ShowPopup<PopUpInfo>(delegate->GetInfoPopUp(), std::move(closedCallback)))
    {
        popUp->Init(overrideBodyText);
    }
}

Platform::Ref<Platform::SceneObject> CoreUI::GetCanvas() const
{
    Interface::CoreUIInterface* delegate = m_delegate.Get();
    return delegate != nullptr ? delegate->GetCanvas() : Platform::Ref<Platform::SceneObject>();
}

}
